/*
 * Saves pictures of a comparison report's first page and of its chart page as PNG files, and is
 * skipped unless an environment variable names the folder. One run with both comparison and charts
 * on supplies all the pictures.
 */
#include "platform/report/document.h"
#include "platform/report/generator.h"
#include "platform/report/report.h"
#include "tests/sql/sql_test_session.h"
#include "tests/statement/support/page_picture.h"
#include "tests/statement/support/test_run.h"

#include <QDir>

#include <gtest/gtest.h>

namespace statement {
namespace {

// The comparison's and the chart page's pictures of docs/screenshots, from
// the tiny demo data, when STATEMENT_SCREENSHOTS names the folder.
TEST(ComparisonScreenshots, ComparisonAndChartPages)
{
    const QString folder = qEnvironmentVariable("STATEMENT_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "STATEMENT_SCREENSHOTS not set";
    // Creates missing parent folders too, and an existing folder is no error.
    QDir().mkpath(folder);
    SqlTestSession session;
    Request request = testing::dataMonth(session);
    request.form = static_cast<int>(ReportType::Sintetico);
    request.compare = static_cast<int>(Comparison::PreviousPeriod);
    request.charts = true;
    const auto run = testing::runRequest(request);
    ASSERT_TRUE(run);
    const auto document = report::Generator(run->chosen()).generate();
    ASSERT_TRUE(testing::savePagePicture(*document, 0, 110, folder + "/comparison_report.png"));
    // The charts stand on the document's last page, hence the index. That page is saved at 96 and
    // again at 144, which is 1.5 times as much.
    ASSERT_TRUE(
        testing::savePagePicture(*document, document->pageCount() - 1, 96, folder + "/chart_page.png"));
    ASSERT_TRUE(
        testing::savePagePicture(*document, document->pageCount() - 1, 144, folder + "/chart_page_150.png"));
}

} // namespace
} // namespace statement
