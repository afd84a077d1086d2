#include "platform/report/document.h"
#include "platform/report/generator.h"
#include "platform/report/report.h"
#include "statement/reports/statement_reports.h"
#include "tests/statement/reports/document_dump.h"
#include "tests/statement/reports/test_inputs.h"
#include "tests/statement/reports/totals_fixture.h"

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
    testing::TestInputs inputs;
    StatementReports reports(inputs);

    const struct {
        const char* name;
        StatementFilters filters;
    } periods[] = {{"totals cases", SalesFixture::filters()}, {"demo month", testing::currentMonth(session)}};
    for (const auto& period : periods) {
        for (const int byDate : {0, 1}) {
            for (const Form& form : forms) {
                SCOPED_TRACE(std::string(period.name) + ", " + form.name + (byDate ? ", by date" : ""));
                StatementFilters filters = period.filters;
                filters.agruparFaturamento = byDate;
                if (!form.sales)
                    filters.vendas = filters.transferencia = QStringLiteral(" ");
                inputs.setFilters(filters);
                ASSERT_EQ(inputs.run(form.type), form.sales);
                report::Report& report =
                    form.sales ? reports.salesReport(form.type) : reports.returnsReport(form.type);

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
