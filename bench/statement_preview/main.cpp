// The analytic statement's preview for the last month of the data (or, with
// --year, for the whole year the data covers), as the run and the viewer
// reach it: the run opens the sales and returns statements, the viewer lays
// the pages out and shows page 1 as soon as it is placed, the rest following.
// Then a search for a text of every page, to its last match, in the viewer
// over the finished document; and, for comparison, the plain two-pass
// generation that printing uses (a counting pass, then the layout pass) and
// the painting of every page.
//
// Prints name=value lines: each stage's wall time (the layouts' CPU time
// too) and, as ratios, statement_analitico_<period>_first_page_ratio (time
// to page 1 over the time to open the statements) and
// ..._find_last_match_ratio (time to find the last match over the time to
// lay the document out).

#include "bench/bench_database.h"
#include "platform/db/pending_open.h"
#include "platform/db/query.h"
#include "platform/report/document.h"
#include "platform/report/generator.h"
#include "platform/report/page_painter.h"
#include "platform/report/units.h"
#include "platform/report/viewer.h"
#include "statement/reports/run_reports.h"
#include "statement/run/statement_filters.h"
#include "statement/run/statement_run.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

double secondsSince(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// The process's CPU time: the layouts' own work, which neither the database
// their events query nor other work on a shared machine blurs.
double cpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// Figures named after the statement and its period.
class Figures {
public:
    explicit Figures(const char* period) : prefix_(std::string("statement_analitico_") + period + "_") {}

    void print(const char* name, double value) const
    {
        std::printf("%s%s=%.3f\n", prefix_.c_str(), name, value);
        std::fflush(stdout);
    }
    void count(const char* name, long long value) const
    {
        std::printf("%s%s=%lld\n", prefix_.c_str(), name, value);
        std::fflush(stdout);
    }

private:
    std::string prefix_;
};

// A page as the viewer paints it at 100 % zoom on a 96 dpi screen.
QImage paintPage(const report::Document& document, int index)
{
    const report::Page page = document.readPage(index, report::PageParts::Drawing);
    const double scale = report::scaleForResolution(96);
    QImage image(static_cast<int>(page.width * scale) + 1, static_cast<int>(page.height * scale) + 1,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    report::PagePainter(document).draw(painter, page, scale);
    return image;
}

// The first day the data covers.
core::DateTime firstDay()
{
    db::Query bounds;
    bounds.setSql(
        "SELECT date_trunc('day', min(data_faturamento)) AS primeiro FROM norva_ven.v_relacao_faturamento");
    bounds.open();
    return bounds.field("primeiro").asDateTime();
}

void run(const statement::Request& request, const Figures& figures)
{
    QElapsedTimer timer;
    timer.start();
    statement::Run::Result result =
        statement::Run::execute(request, [](db::PendingOpen& open) { open.wait(); });
    if (const auto* refusal = std::get_if<statement::Refusal>(&result))
        throw std::runtime_error(refusal->text.toStdString());
    statement::RunReports run(std::get<std::shared_ptr<statement::RunSnapshot>>(std::move(result)));
    statement::StatementQueries& queries = run.snapshot().queries();
    report::Report& report = run.chosen();
    const double open = secondsSince(timer);

    // As the viewer lays the pages out: page 1 painted as soon as it is placed.
    auto document = std::make_unique<report::Document>();
    double firstPage = 0.0;
    const double layoutCpuStart = cpuSeconds();
    {
        report::Generator generator(report);
        const report::Document& growing = *document;
        generator.setProgressHandler([&](const report::Progress&) {
            if (firstPage == 0.0 && growing.pageCount() > 0) {
                paintPage(growing, 0);
                firstPage = secondsSince(timer);
            }
        });
        generator.generateProgressively(*document);
    }
    const double layout = secondsSince(timer) - open;
    const double layoutCpu = cpuSeconds() - layoutCpuStart;

    // A text of every page ("Total" of the groups' footers and the summary),
    // searched for in the viewer and its last match brought into sight.
    report::ReportViewer viewer;
    viewer.resize(1280, 800);
    viewer.show();
    const int pages = document->pageCount();
    viewer.setDocument(std::move(document));
    QApplication::processEvents();
    timer.restart();
    viewer.find({QStringLiteral("Total"), false, false});
    viewer.findPrevious();
    viewer.pageArea()->viewport()->repaint();
    const double find = secondsSince(timer);
    const int matches = viewer.matchCount();
    const bool onLastPage = viewer.absolutePageNo() == pages;
    viewer.setDocument(nullptr);

    // The plain generation, as printing and PDF make it: counting pass first.
    timer.restart();
    const double plainCpuStart = cpuSeconds();
    double countPass = 0.0;
    report::Generator generator(report);
    generator.setProgressHandler([&](const report::Progress& progress) {
        if (progress.pass < progress.passes)
            countPass = secondsSince(timer);
    });
    const std::unique_ptr<report::Document> plain = generator.generate();
    const double plainGeneration = secondsSince(timer);
    const double plainCpu = cpuSeconds() - plainCpuStart;

    // Every page painted, as paging through the preview does.
    timer.restart();
    for (int i = 0; i < plain->pageCount(); ++i)
        paintPage(*plain, i);
    const double paintAll = secondsSince(timer);

    figures.count("rows", queries.Q_Relatorio.recordCount());
    figures.count("pages", pages);
    figures.print("open_seconds", open);
    figures.print("first_page_seconds", firstPage);
    figures.print("first_page_ratio", firstPage / open);
    figures.print("progressive_layout_seconds", layout);
    figures.print("progressive_layout_cpu_seconds", layoutCpu);
    figures.count("find_matches", matches);
    figures.count("find_last_match_on_last_page", onLastPage ? 1 : 0);
    figures.print("find_last_match_seconds", find);
    figures.print("find_last_match_ratio", find / layout);
    figures.print("count_pass_seconds", countPass);
    figures.print("layout_pass_seconds", plainGeneration - countPass);
    figures.print("two_pass_cpu_seconds", plainCpu);
    figures.print("two_pass_first_page_seconds", open + plainGeneration);
    figures.print("paint_pages_per_second", plain->pageCount() / paintAll);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const bool year = argc == 2 && std::strcmp(argv[1], "--year") == 0;
    if (argc > 1 && !year) {
        std::fprintf(stderr, "usage: bench_statement_preview [--year]\n");
        return 2;
    }
    try {
        const bench::BenchDatabase database;
        StatementFilters filters;
        filters.dataInicial = year ? firstDay() : database.monthStart();
        filters.dataFinal = database.last();
        run(filters.request(), Figures(year ? "year" : "month"));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_statement_preview: %s\n", error.what());
        return 1;
    }
}
