#include "platform/report/document.h"
#include "platform/report/generator.h"
#include "platform/report/page_painter.h"
#include "platform/report/report.h"
#include "tests/sql/sql_test_session.h"
#include "tests/statement/support/test_run.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace statement {
namespace {

// Writes a page as a PNG picture at the given resolution (96 dpi: the
// preview at 100 %).
void savePage(const report::Document& document, int page, double dpi, const QString& fileName)
{
    const report::Page& source = document.pages().at(static_cast<std::size_t>(page));
    const double scale = report::scaleForResolution(dpi);
    QImage image(static_cast<int>(source.width * scale), static_cast<int>(source.height * scale),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    report::PagePainter(document).draw(painter, source, scale);
    painter.end();
    ASSERT_TRUE(image.save(fileName)) << fileName.toStdString();
}

// The comparison's and the chart page's pictures of docs/screenshots, from
// the tiny demo data, when STATEMENT_SCREENSHOTS names the folder.
TEST(ComparisonScreenshots, ComparisonAndChartPages)
{
    const QString folder = qEnvironmentVariable("STATEMENT_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "STATEMENT_SCREENSHOTS not set";
    QDir().mkpath(folder);
    SqlTestSession session;
    Request request = testing::currentMonth(session);
    request.form = static_cast<int>(ReportType::Sintetico);
    request.compare = static_cast<int>(Comparison::PreviousPeriod);
    request.charts = true;
    const auto run = testing::runRequest(request);
    ASSERT_TRUE(run);
    const auto document = report::Generator(run->chosen()).generate();
    savePage(*document, 0, 110, folder + "/comparison_report.png");
    savePage(*document, document->pageCount() - 1, 96, folder + "/chart_page.png");
    savePage(*document, document->pageCount() - 1, 144, folder + "/chart_page_150.png");
}

} // namespace
} // namespace statement
