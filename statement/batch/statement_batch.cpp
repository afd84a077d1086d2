#include "statement/batch/statement_batch.h"

#include "framework/export/query_sheet.h"
#include "framework/forms/field_exit.h"
#include "framework/numedit/num_edit.h"
#include "platform/core/abort.h"
#include "platform/db/query.h"
#include "platform/files/staged_file.h"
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

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>

#include <memory>
#include <vector>

namespace statement {
namespace {

// Types a field's text, as typed text (a field that takes capitals
// upper-cases it), and leaves it, so that its exit rule runs (the
// description label, the warehouse's refusal). An empty text leaves the
// panel's default.
void type(QWidget* field, const QString& text)
{
    if (text.isEmpty())
        return;
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) {
        memo->setPlainText(text);
    } else {
        auto* edit = static_cast<QLineEdit*>(field);
        edit->clear();
        edit->insert(text);
    }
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

// The report as printed, to a PDF file, with a progress line every 50
// pages; returns the page count.
int writePdf(report::Report& report, QIODevice& file)
{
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
    return report::exportPdf(report, file, &generator);
}

// The files a run writes, each staged under a temporary name from before
// the statement runs (a target that cannot take a file is refused at once).
// They are put in place together once all are written, so that a failure
// on the way (a database error while the report is generated, a full disk)
// leaves every target as it was; what each holds is told only then.
class RunOutputs {
public:
    explicit RunOutputs(const StatementRequest& request)
        : xlsx_(staged(request.xlsx)), csv_(staged(request.csv)), pdf_(staged(request.pdf))
    {}

    void write(TF_RDemonstrativoResultadoVendaNovo& form, report::Report& report)
    {
        db::Query& sales = form.salesStatement();
        const QString rows = QStringLiteral("%1 rows").arg(sales.recordCount());
        if (xlsx_) {
            framework::writeQuerySheet(sales, xlsx_->path(), framework::typedSheetRules());
            written(*xlsx_, rows);
        }
        if (csv_) {
            writeQueryCsv(sales, csv_->device());
            written(*csv_, rows);
        }
        if (pdf_) {
            QElapsedTimer clock;
            clock.start();
            const int pages = writePdf(report, pdf_->device());
            written(*pdf_, QStringLiteral("%1 pages (%2 s)").arg(pages).arg(seconds(clock)));
        }
        files::commitTogether(files_);
        for (const QString& line : summary_)
            sayOnConsole(line);
    }

private:
    static std::unique_ptr<files::StagedFile> staged(const QString& name)
    {
        return name.isEmpty() ? nullptr : std::make_unique<files::StagedFile>(name);
    }

    void written(files::StagedFile& file, const QString& contents)
    {
        files_.push_back(&file);
        summary_ << file.shownName() + QStringLiteral(": ") + contents;
    }

    std::unique_ptr<files::StagedFile> xlsx_, csv_, pdf_;
    std::vector<files::StagedFile*> files_;
    QStringList summary_;
};

} // namespace

int runStatementBatch(const StatementRequest& request)
{
    // Errors of code run from the event loop meanwhile (none is expected)
    // fail the run; they reach the handler in place (the console's).
    bool eventError = false;
    const ui::ErrorHandler previous = ui::setErrorHandler([&eventError](const std::exception& error) {
        eventError = true;
        sayOnConsole(QString::fromUtf8(error.what()));
    });
    const auto restore = qScopeGuard([&previous] { ui::setErrorHandler(previous); });
    int status = 1;
    try {
        TF_RDemonstrativoResultadoVendaNovo form;
        form.show();
        RunOutputs outputs(request);
        fillPanel(*form.panel, request);
        QElapsedTimer clock;
        clock.start();
        sayOnConsole(QStringLiteral("running the statement..."));
        report::Report& report = form.runStatement();
        sayOnConsole(QStringLiteral("statement open: %1 sales rows (%2 s)")
                         .arg(form.salesStatement().recordCount())
                         .arg(seconds(clock)));
        outputs.write(form, report);
        status = eventError ? 1 : 0;
    } catch (const core::Abort&) {
        // A refusal: its message is already on the console.
    } catch (const std::exception& error) {
        sayOnConsole(QString::fromUtf8(error.what()));
    }
    return status;
}

} // namespace statement
