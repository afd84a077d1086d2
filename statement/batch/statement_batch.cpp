#include "statement/batch/statement_batch.h"

#include "framework/export/query_sheet.h"
#include "framework/export/staged_file.h"
#include "framework/forms/field_exit.h"
#include "framework/numedit/num_edit.h"
#include "module/error_handler.h"
#include "platform/core/abort.h"
#include "platform/db/query.h"
#include "platform/report/generator.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/ui/error_dispatch.h"
#include "statement/batch/console.h"
#include "statement/batch/csv_file.h"
#include "statement/batch/statement_options.h"
#include "statement/form/date_mask_edit.h"
#include "statement/form/filter_panel.h"
#include "statement/form/radio_group.h"
#include "statement/form/statement_form.h"
#include "statement/reports/run_reports.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>

#include <optional>

namespace statement {
namespace {

// Types a field's text and leaves it, so that its exit rule runs (the
// description label, the warehouse's refusal). An empty text leaves the
// panel's default.
void type(QWidget* field, const QString& text)
{
    if (text.isEmpty())
        return;
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
        memo->setPlainText(text);
    else
        static_cast<QLineEdit*>(field)->setText(text);
    framework::runExitHandler(field);
}

void fillPanel(FilterPanel& panel, const StatementRequest& request)
{
    const QString lineBreak = QStringLiteral("\n");
    panel.rdgTipoRel->setItemIndex(request.form);
    type(panel.dbeEmpresa, request.companies.join(lineBreak));
    type(panel.dbeAgente, request.agent);
    type(panel.dbeCliente, request.customer);
    type(panel.dbePedido, request.order);
    type(panel.mmLinha, request.lines.join(lineBreak));
    type(panel.dbeProduto, request.product);
    type(panel.dbeAlmoxarifado, request.warehouse);
    type(panel.edtCFOP, request.cfop);
    type(panel.edtUF, request.state);
    type(panel.mmCatSaida, request.outputCategories.join(lineBreak));
    type(panel.mmCatEntrada, request.inputCategories.join(lineBreak));
    type(panel.cxDataInicial, request.from);
    type(panel.cxDataFinal, request.to);
    panel.cbAgruparDataFaturramento->setChecked(request.groupByDate);
    panel.rdgOpcaoValor->setItemIndex(request.value);
    panel.rdjVendas->setItemIndex(request.sales);
    panel.rdgFormatoQuebra->setItemIndex(request.breakBy);
    panel.CHK_RecuperaICMS->setChecked(request.recoverIcms);
    // Enabled only for a chosen customer, as on the screen.
    if (request.network && !panel.ckbListarClienteRede->isEnabled()) {
        sayOnConsole(QStringLiteral("--network needs --customer"));
        core::abort();
    }
    panel.ckbListarClienteRede->setChecked(request.network);
}

QString seconds(const QElapsedTimer& clock)
{
    return QString::number(static_cast<double>(clock.elapsed()) / 1000.0, 'f', 1);
}

// The report as printed, to a PDF file that appears only once complete,
// with a progress line every 50 pages.
void writePdf(report::Report& report, const QString& fileName)
{
    QElapsedTimer clock;
    clock.start();
    report::Generator generator(report);
    int reported = 0;
    generator.setProgressHandler([&reported](const report::Progress& progress) {
        if (progress.page >= reported + 50) {
            reported = progress.page;
            sayOnConsole(QStringLiteral("pass %1 of %2: %3 pages")
                             .arg(progress.pass)
                             .arg(progress.passes)
                             .arg(progress.page));
        }
        if (progress.page == 0)
            reported = 0;
    });
    framework::StagedFile file(fileName);
    const int pages = report::exportPdf(report, file.path(), &generator);
    file.commit();
    sayOnConsole(QStringLiteral("%1: %2 pages (%3 s)").arg(fileName).arg(pages).arg(seconds(clock)));
}

void writeOutputs(TF_RDemonstrativoResultadoVendaNovo& form, report::Report& report,
                  const StatementRequest& request)
{
    db::Query& sales = form.lastRun()->snapshot().salesStatement();
    if (!request.xlsx.isEmpty()) {
        framework::writeQuerySheet(sales, request.xlsx, framework::typedSheetRules());
        sayOnConsole(QStringLiteral("%1: %2 rows").arg(request.xlsx).arg(sales.recordCount()));
    }
    if (!request.csv.isEmpty()) {
        writeQueryCsv(sales, request.csv);
        sayOnConsole(QStringLiteral("%1: %2 rows").arg(request.csv).arg(sales.recordCount()));
    }
    if (!request.pdf.isEmpty())
        writePdf(report, request.pdf);
}

} // namespace

int runStatementBatch(const StatementRequest& request)
{
    ConsoleDialogs dialogs;
    ConsoleModalRunner modalRunner;
    // Errors of code run from the event loop meanwhile (none is expected)
    // are printed and fail the run instead of opening the error form.
    std::optional<QString> eventError;
    ui::setErrorHandler([&eventError](const std::exception& error) {
        eventError = QString::fromUtf8(error.what());
        sayOnConsole(*eventError);
    });
    const auto restore = qScopeGuard([] { ui::setErrorHandler(module::synchronisedErrorHandler()); });
    int status = 1;
    try {
        TF_RDemonstrativoResultadoVendaNovo form;
        form.show();
        fillPanel(*form.panel, request);
        QElapsedTimer clock;
        clock.start();
        sayOnConsole(QStringLiteral("running the statement..."));
        report::Report& report = form.runStatement();
        sayOnConsole(QStringLiteral("statement open: %1 sales rows (%2 s)")
                         .arg(form.lastRun()->snapshot().salesStatement().recordCount())
                         .arg(seconds(clock)));
        writeOutputs(form, report, request);
        status = eventError ? 1 : 0;
    } catch (const core::Abort&) {
        // A refusal: its message is already on the console.
    } catch (const std::exception& error) {
        sayOnConsole(QString::fromUtf8(error.what()));
    }
    return status;
}

} // namespace statement
