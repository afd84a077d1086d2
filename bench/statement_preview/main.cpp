// Time to the first preview page of the analytic statement for the last
// month of the data: the run opens the sales and returns statements, the
// viewer generates the report (a first pass counts the pages, the second
// lays them out) and paints page 1 on the screen. Prints name=value lines
// with each stage's wall time, the sum as ..._first_page_seconds, and the
// pages per second of the second pass plus painting every page.

#include "bench/bench_database.h"
#include "platform/db/query.h"
#include "platform/report/document.h"
#include "platform/report/generator.h"
#include "platform/report/page_painter.h"
#include "platform/report/units.h"
#include "statement/report_inputs.h"
#include "statement/reports/statement_reports.h"
#include "statement/statement_queries.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <exception>

namespace {

// The statement form as the reports read it, over the month's filters.
class BenchInputs : public statement::ReportInputs {
public:
    explicit BenchInputs(StatementFilters filters) : filters_(std::move(filters)) {}

    statement::StatementQueries& queries() override { return queries_; }
    const statement::HeaderTexts& headerTexts() const override { return texts_; }
    statement::PanelOptions panelOptions() const override { return {}; }
    StatementFilters filters() const override { return filters_; }
    db::Query& AbrirConsulta(db::Query& query) override
    {
        query.close();
        filters_.bind(query);
        query.open();
        return query;
    }
    QImage companyLogo() override { return {}; }

private:
    statement::StatementQueries queries_;
    statement::HeaderTexts texts_{QStringLiteral("(01) EMPRESA"), QStringLiteral("<Todas>"),
                                  QStringLiteral("<Todas>"), QStringLiteral("<Todas>")};
    StatementFilters filters_;
};

double secondsSince(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

void print(const char* name, double value)
{
    std::printf("statement_analitico_month_%s=%.3f\n", name, value);
    std::fflush(stdout);
}

// Page 1 as the viewer paints it at 100 % zoom on a 96 dpi screen.
QImage paintPage(const report::Document& document, int index)
{
    const report::Page& page = document.pages()[static_cast<std::size_t>(index)];
    const double scale = report::scaleForResolution(96);
    QImage image(static_cast<int>(page.width * scale) + 1, static_cast<int>(page.height * scale) + 1,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    report::PagePainter(document).draw(painter, page, scale);
    return image;
}

void run(const StatementFilters& filters)
{
    BenchInputs inputs(filters);
    statement::StatementReports reports(inputs);
    statement::StatementQueries& queries = inputs.queries();

    QElapsedTimer timer;
    timer.start();
    inputs.AbrirConsulta(queries.Q_Relatorio);
    inputs.AbrirConsulta(queries.Q_Devolucoes);
    const double open = secondsSince(timer);

    report::Generator generator(reports.salesReport(statement::ReportType::Analitico));
    double firstPass = 0.0;
    generator.setProgressHandler([&](const report::Progress& progress) {
        if (progress.pass < progress.passes)
            firstPass = secondsSince(timer) - open;
    });
    const std::unique_ptr<report::Document> document = generator.generate();
    const double generate = secondsSince(timer) - open;
    paintPage(*document, 0);
    const double firstPage = secondsSince(timer);

    // Every page painted, as paging through the preview does.
    timer.restart();
    for (int i = 0; i < document->pageCount(); ++i)
        paintPage(*document, i);
    const double paintAll = secondsSince(timer);

    std::printf("statement_analitico_month_rows=%d\n", queries.Q_Relatorio.recordCount());
    std::printf("statement_analitico_month_pages=%d\n", document->pageCount());
    print("open_seconds", open);
    print("count_pass_seconds", firstPass);
    print("layout_pass_seconds", generate - firstPass);
    print("first_paint_seconds", firstPage - open - generate);
    print("first_page_seconds", firstPage);
    print("paint_pages_per_second", document->pageCount() / paintAll);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    try {
        const bench::BenchDatabase database;
        StatementFilters filters;
        filters.dataInicial = database.monthStart();
        filters.dataFinal = database.last();
        run(filters);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_statement_preview: %s\n", error.what());
        return 1;
    }
}
