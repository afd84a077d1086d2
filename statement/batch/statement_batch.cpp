#include "statement/batch/statement_batch.h"

#include "erp/routines.h"
#include "framework/export/query_sheet.h"
#include "platform/db/query.h"
#include "platform/files/staged_file.h"
#include "platform/report/generator.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "statement/batch/comparison_csv.h"
#include "statement/batch/console.h"
#include "statement/batch/csv_file.h"
#include "statement/batch/statement_options.h"
#include "statement/compare/comparison_report.h"
#include "statement/compare/comparison_sheet.h"
#include "statement/reports/run_reports.h"
#include "statement/reports/sales_sheet_guide.h"
#include "statement/request_file.h"
#include "statement/run/statement_run.h"

#include <QElapsedTimer>

#include <memory>
#include <utility>
#include <vector>

namespace statement {
namespace {

QString seconds(const QElapsedTimer& clock)
{
    return QString::number(static_cast<double>(clock.elapsed()) / 1000.0, 'f', 1);
}

// The request as the screen opens with it: the session's company and the
// server's date where the command gave none.
Request withScreenDefaults(const StatementCommand& command)
{
    Request request = command.request;
    if (!command.given.contains(QStringLiteral("company"))) {
        const core::Variant company = GetCurrentCompany();
        if (!company.isNull())
            request.companies = {QString::number(company.toInt())};
    }
    const QString today = GetServerDateTime().toQDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (!command.given.contains(QStringLiteral("from")))
        request.from = today;
    if (!command.given.contains(QStringLiteral("to")))
        request.to = today;
    return request;
}

// The request the command gave (its file's fields and the options), as a
// request file.
void writeRequest(files::StagedFile& file, const StatementCommand& command)
{
    file.device().write(requestJson(command.request, command.given));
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
    explicit RunOutputs(const StatementCommand& command)
        : command_(command)
        , xlsx_(staged(command.xlsx))
        , csv_(staged(command.csv))
        , csvExcel_(staged(command.csvExcel))
        , pdf_(staged(command.pdf))
        , request_(staged(command.saveRequest))
    {}

    void write(RunReports& run)
    {
        if (request_) {
            writeRequest(*request_, command_);
            written(*request_, QStringLiteral("the request"));
        }
        db::Query& sales = run.snapshot().salesStatement();
        // A comparison writes its joined rows instead of one period's.
        const ComparisonReport* comparison = run.comparison();
        const QString rows = QStringLiteral("%1 rows").arg(
            comparison ? static_cast<int>(comparison->comparison().rows.size()) : sales.recordCount());
        if (xlsx_) {
            if (comparison)
                writeComparisonXlsx(comparison->comparison(), xlsx_->path());
            else
                framework::writeQuerySheet(
                    sales, xlsx_->path(),
                    framework::typedSheetRules(salesSheetGuide(run.snapshot().chosen().type)));
            written(*xlsx_, rows);
        }
        const std::pair<files::StagedFile*, CsvFormat> csvFiles[] = {
            {csv_.get(), machineCsv()}, {csvExcel_.get(), brazilianSpreadsheetCsv()}};
        for (const auto& [file, format] : csvFiles) {
            if (!file)
                continue;
            if (comparison)
                writeComparisonCsv(comparison->comparison(), file->device(), format);
            else
                writeQueryCsv(sales, file->device(), format);
            written(*file, rows);
        }
        if (pdf_) {
            QElapsedTimer clock;
            clock.start();
            const int pages = writePdf(run.chosen(), pdf_->device());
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

    const StatementCommand& command_;
    std::unique_ptr<files::StagedFile> xlsx_, csv_, csvExcel_, pdf_, request_;
    std::vector<files::StagedFile*> files_;
    QStringList summary_;
};

} // namespace

int saveStatementRequest(const StatementCommand& command)
{
    files::StagedFile file(command.saveRequest);
    writeRequest(file, command);
    file.commit();
    sayOnConsole(file.shownName() + QStringLiteral(": the request"));
    return 0;
}

int runStatementBatch(const StatementCommand& command)
{
    // The panel refuses a zero cost warehouse as its field is left, before
    // any run can start.
    if (command.request.warehouse == 0) {
        sayOnConsole(QStringLiteral("Informe o Almoxarifado de Custo!"));
        return 1;
    }
    RunOutputs outputs(command);
    QElapsedTimer clock;
    clock.start();
    sayOnConsole(QStringLiteral("running the statement..."));
    Run::Result result = Run::execute(withScreenDefaults(command), waitOnConsole);
    if (const auto* refusal = std::get_if<Refusal>(&result)) {
        sayOnConsole(refusal->text);
        return 1;
    }
    std::shared_ptr<RunSnapshot> snapshot = std::get<std::shared_ptr<RunSnapshot>>(std::move(result));
    // No file at all: a scheduled job tells "nothing to report" (3) from a
    // failure (1) by the status alone.
    if (snapshot->nothingToReport()) {
        sayOnConsole(nothingToReportText());
        return 3;
    }
    std::unique_ptr<RunReports> run = RunReports::make(std::move(snapshot), waitOnConsole);
    sayOnConsole(QStringLiteral("statement open: %1 sales rows (%2 s)")
                     .arg(run->snapshot().salesStatement().recordCount())
                     .arg(seconds(clock)));
    outputs.write(*run);
    return 0;
}

} // namespace statement
