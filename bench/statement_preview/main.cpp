// Time to the first preview page of the analytic statement for the last
// month of the data: the run opens the sales and returns statements, the
// viewer generates the report (a first pass counts the pages, the second
// lays them out) and paints page 1 on the screen. Prints name=value lines
// with each stage's wall time, the sum as ..._first_page_seconds, and the
// pages per second of the second pass plus painting every page.

#include "bench/bench_database.h"
#include "platform/db/pending_open.h"
#include "platform/db/query.h"
#include "platform/report/document.h"
#include "platform/report/generator.h"
#include "platform/report/page_painter.h"
#include "platform/report/units.h"
#include "statement/reports/run_reports.h"
#include "statement/run/statement_filters.h"
#include "statement/run/statement_run.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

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

void run(const statement::Request& request)
{
    QElapsedTimer timer;
    timer.start();
    statement::Run::Result result = statement::Run::execute(request, [](db::PendingOpen& open) { open.wait(); });
    if (const auto* refusal = std::get_if<statement::Refusal>(&result))
        throw std::runtime_error(refusal->text.toStdString());
    statement::RunReports run(std::get<std::shared_ptr<statement::RunSnapshot>>(std::move(result)));
    statement::StatementQueries& queries = run.snapshot().queries();
    const double open = secondsSince(timer);

    report::Generator generator(run.chosen());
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
        // The analytic form of the month, sales and transfers, by billing date.
        StatementFilters filters;
        filters.dataInicial = database.monthStart();
        filters.dataFinal = database.last();
        run(filters.request());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_statement_preview: %s\n", error.what());
        return 1;
    }
}
