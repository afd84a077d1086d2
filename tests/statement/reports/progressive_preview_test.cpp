#include "platform/report/document.h"
#include "platform/report/generator.h"
#include "platform/report/report.h"
#include "tests/sql/sql_test_session.h"
#include "tests/statement/reports/document_dump.h"
#include "tests/statement/reports/totals_fixture.h"
#include "tests/statement/support/test_run.h"

#include <gtest/gtest.h>

// The preview lays a statement out page by page, without the counting pass
// that printing runs first: each of the six reports must come out of it as
// printing makes it, page for page, over the totals cases and over the demo
// data's month, grouped by date and not.
namespace statement {
namespace {

struct Form {
    ReportType type;
    bool sales;
    const char* name;
};

const Form forms[] = {
    {ReportType::Analitico, true, "PPR_ResultadoVenda"},
    {ReportType::Sintetico, true, "PPR_ResultadoVendaSintetico"},
    {ReportType::SinteticoCliente, true, "PPR_ResultadoVendaSinteticoCliente"},
    {ReportType::Analitico, false, "ppReportDevAnalitico"},
    {ReportType::Sintetico, false, "ppReportDevSintetico"},
    {ReportType::SinteticoCliente, false, "ppReportDevSinteticoCliente"},
};

TEST(ProgressivePreview, EachReportLaidOutPageByPageIsThePrintedOne)
{
    SqlTestSession session;
    SalesFixture fixture(session);
    testing::addTotalsCases(fixture);

    const struct {
        const char* name;
        Request request;
    } periods[] = {{"totals cases", testing::fixtureMonth()}, {"demo month", testing::dataMonth(session)}};
    for (const auto& period : periods) {
        for (const bool byDate : {false, true}) {
            for (const Form& form : forms) {
                SCOPED_TRACE(std::string(period.name) + ", " + form.name + (byDate ? ", by date" : ""));
                Request request = period.request;
                request.groupByDate = byDate;
                request.form = static_cast<int>(form.type);
                if (!form.sales)
                    request.sales = -1;
                const auto run = testing::runRequest(request);
                ASSERT_TRUE(run);
                ASSERT_EQ(run->snapshot().chosen().sales, form.sales);
                report::Report& report = run->chosen();

                const QString printed = testing::dumpDocument(*report::Generator(report).generate());
                report::Document shown;
                const int pages = report::Generator(report).generateProgressively(shown);
                EXPECT_EQ(pages, shown.pageCount());
                EXPECT_EQ(testing::dumpDocument(shown).toStdString(), printed.toStdString());
            }
        }
    }
}

} // namespace
} // namespace statement
