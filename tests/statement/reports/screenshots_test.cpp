#include "platform/db/query.h"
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

// The pictures of docs/screenshots, made from the tiny demo data when
// STATEMENT_SCREENSHOTS names the folder to write them to (scripts/test
// leaves it unset).
TEST(StatementReportScreenshots, FirstAndLastPages)
{
    const QString folder = qEnvironmentVariable("STATEMENT_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "STATEMENT_SCREENSHOTS not set";
    QDir().mkpath(folder);
    SqlTestSession session;
    // The analytic form's first and last pages, then the first page of
    // each other report; no sale admitted for the returns reports.
    const auto save = [&](Request request, ReportType type, bool sales, const QString& name, bool last) {
        request.form = static_cast<int>(type);
        if (!sales)
            request.sales = -1;
        const auto run = testing::runRequest(request);
        ASSERT_TRUE(run);
        const auto document = report::Generator(run->chosen()).generate();
        ASSERT_TRUE(testing::savePagePicture(*document, 0, 110,
                                             folder + "/" + name + (last ? "-primeira-pagina.png" : ".png")));
        if (last) {
            ASSERT_TRUE(testing::savePagePicture(*document, document->pageCount() - 1, 110,
                                                 folder + "/" + name + "-ultima-pagina.png"));
        }
    };
    const Request month = testing::dataMonth(session);
    save(month, ReportType::Analitico, true, "analitico", true);
    save(month, ReportType::Sintetico, true, "sintetico", false);
    save(month, ReportType::SinteticoCliente, true, "sintetico-cliente", false);
    save(month, ReportType::Sintetico, false, "devolucoes-sintetico", false);
    save(month, ReportType::SinteticoCliente, false, "devolucoes-sintetico-cliente", false);
    save(month, ReportType::Analitico, false, "devolucoes-analitico", false);
}

} // namespace
} // namespace statement
