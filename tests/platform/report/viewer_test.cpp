#include "platform/report/viewer.h"

#include "platform/report/document.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"

#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace report {
namespace {

struct ViewerFixture {
    MemoryPipeline rows{{"N"}};
    Report report{"ppViewer"};
    ReportViewer viewer;

    explicit ViewerFixture(int count = 200)
    {
        for (int i = 1; i <= count; ++i)
            rows.appendRow({i});
        report.setPipeline(&rows);
        report.addDetail("ppDetailBand1", 5).add<DBText>("ppDBText1", "N").setGeometry(0, 0, 20, 4);
        viewer.setReport(&report);
        viewer.resize(800, 600);
        viewer.show();
    }
};

TEST(ReportViewer, GeneratesAndNavigatesWithPageAndStatusSignals)
{
    ViewerFixture f;
    QSignalSpy pages(&f.viewer, &ReportViewer::pageChanged);
    QSignalSpy status(&f.viewer, &ReportViewer::statusChanged);
    f.viewer.generate();
    ASSERT_EQ(f.viewer.pageCount(), 4);
    EXPECT_EQ(f.viewer.absolutePageNo(), 1);
    EXPECT_EQ(f.viewer.status(), "Página 1 de 4");
    EXPECT_GE(status.count(), 2); // progress, then the page

    struct Step {
        std::function<void(ReportViewer&)> action;
        int page;
    };
    const std::vector<Step> steps{
        {[](ReportViewer& v) { v.nextPage(); }, 2},  {[](ReportViewer& v) { v.lastPage(); }, 4},
        {[](ReportViewer& v) { v.nextPage(); }, 4},  {[](ReportViewer& v) { v.priorPage(); }, 3},
        {[](ReportViewer& v) { v.firstPage(); }, 1}, {[](ReportViewer& v) { v.priorPage(); }, 1},
        {[](ReportViewer& v) { v.gotoPage(3); }, 3}, {[](ReportViewer& v) { v.gotoPage(99); }, 4},
        {[](ReportViewer& v) { v.gotoPage(-5); }, 1}};
    for (const Step& step : steps) {
        step.action(f.viewer);
        EXPECT_EQ(f.viewer.absolutePageNo(), step.page);
    }
    EXPECT_EQ(pages.last().at(0).toInt(), 1);
    EXPECT_EQ(f.viewer.status(), "Página 1 de 4");
}

TEST(ReportViewer, ZoomSettingsScaleThePage)
{
    ViewerFixture f;
    f.viewer.generate();
    f.viewer.setZoomSetting(ReportViewer::ZoomSetting::PageWidth);
    const double width = f.viewer.pixelsPerMm();
    f.viewer.setZoomSetting(ReportViewer::ZoomSetting::WholePage);
    const double whole = f.viewer.pixelsPerMm();
    EXPECT_LT(whole, width); // a portrait page is taller than the view is wide
    EXPECT_EQ(f.viewer.scrollBottom(), 0);
    f.viewer.setZoomPercentage(100);
    const double hundred = f.viewer.pixelsPerMm();
    EXPECT_NEAR(hundred, f.viewer.logicalDpiX() / 25.4, 1e-9);
    f.viewer.setZoomPercentage(50);
    EXPECT_NEAR(f.viewer.pixelsPerMm(), hundred / 2, 1e-9);
    // At page width the page is taller than the view: it scrolls.
    f.viewer.setZoomSetting(ReportViewer::ZoomSetting::PageWidth);
    EXPECT_GT(f.viewer.scrollBottom(), 0);
    EXPECT_GT(f.viewer.verticalScrollBar()->singleStep(), 0);
}

TEST(ReportViewer, ErrorsOfTheReportReachTheCallerAndCancelStopsQuietly)
{
    ViewerFixture f;
    f.report.detail()->beforePrint = [](Band&) { throw std::runtime_error("falha no evento"); };
    EXPECT_THROW(f.viewer.generate(), std::runtime_error);
    EXPECT_FALSE(f.viewer.isGenerating());

    ViewerFixture g(5000);
    QObject::connect(&g.viewer, &ReportViewer::statusChanged, [&] { g.viewer.cancelGeneration(); });
    g.viewer.generate();
    EXPECT_EQ(g.viewer.pageCount(), 0);
    EXPECT_EQ(g.viewer.status(), "Geração do relatório cancelada");
}

} // namespace
} // namespace report
