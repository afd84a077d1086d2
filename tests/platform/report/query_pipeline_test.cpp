/*
 * Feeds reports from a live database query and compares the printed texts, in order, with figures
 * worked out by hand. The fixture opens a six-row query and lays out a report grouped by date, and
 * its tests print it whole, filtered or with the query closed. A separate test checks that totals
 * of NUMERIC columns stay exact up to the final rounding.
 */
#include "platform/report/query_pipeline.h"

#include "platform/db/query.h"
#include "platform/report/generator.h"
#include "platform/report/report.h"
#include "tests/platform/report/document_queries.h"
#include "tests/support/test_session.h"

#include <gtest/gtest.h>

namespace report {
namespace {

using testing::printedTexts;

// Rows computed by the server (nothing is written): three dates, two rows
// each, with a numeric value.
class QueryPipelineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Integer division pairs the rows: g = 0 and 1 give 1 December, 2 and 3 the 2nd, 4 and 5
        // the 3rd. The ordering keeps equal dates adjacent, which a group that breaks on a change
        // of value relies on.
        query.setSql("SELECT DATE '2026-12-01' + (g / 2) AS data_faturamento, g AS item,"
                     "       (g * 1000.5)::numeric(12,2) AS valor"
                     "  FROM generate_series(0, 5) g ORDER BY g");
        query.open();
        report.setPipeline(&pipeline);
        Group& date =
            report.addGroup("ppGroup2", "DATA_FATURAMENTO", "ppGroupHeaderBand2", "ppGroupFooterBand2");
        date.header().setHeightMm(5);
        date.header().add<DBText>("ppDBText1", "DATA_FATURAMENTO").setGeometry(0, 0, 30, 4);
        date.footer().setHeightMm(5);
        // Printed in the footer, this shows the group's last row (1, 3 and 5), not the first row
        // of the next group that caused the break.
        date.footer().add<DBText>("ppDBText2", "ITEM").setGeometry(0, 0, 30, 4);
        auto& sum = date.footer().add<DBCalc>("ppDBCalc1", "VALOR", DBCalc::Kind::Sum, "#,0.00");
        sum.setGeometry(40, 0, 30, 4);
        // The sum starts again with each date: 0 + 1000.50, then 2001.00 + 3001.50 = 5002.50, then
        // 4002.00 + 5002.50 = 9004.50.
        sum.setResetGroup(&date);
        report.addDetail("ppDetailBand1", 5)
            .add<DBText>("ppDBText3", "VALOR", "#,0.000")
            .setGeometry(0, 0, 30, 4);
    }

    // Order matters here: each later member uses an earlier one, and destruction runs in reverse,
    // so the report goes first and the session last.
    testsupport::DataBaseSession session;
    db::Query query{QStringLiteral("Data_Base")};
    QueryPipeline pipeline{query};
    Report report{"ppQuery"};
};

TEST_F(QueryPipelineTest, GroupsReadTheQueryAndFootersSeeTheLastRowOfTheirGroup)
{
    const QStringList expected{"01/12/2026", "0,000",     "1.000,500", "1", "1.000,50",
                               "02/12/2026", "2.001,000", "3.001,500", "3", "5.002,50",
                               "03/12/2026", "4.002,000", "5.002,500", "5", "9.004,50"};
    EXPECT_EQ(printedTexts(*Generator(report).generate()), expected);
}

TEST_F(QueryPipelineTest, OnlyTheRowsOfTheQueryFilterArePrinted)
{
    // Set on a query SetUp has already opened. Only items 2 and 3 remain, and the footer's sum
    // covers just those two.
    query.setFilter("DATA_FATURAMENTO", core::Variant(core::DateTime::fromDate(2026, 12, 2)));
    query.setFiltered(true);
    const QStringList expected{"02/12/2026", "2.001,000", "3.001,500", "3", "5.002,50"};
    EXPECT_EQ(printedTexts(*Generator(report).generate()), expected);
}

// NUMERIC values reach the report exact: 4.88 + 1.73 + 1.135 is 7.745, which
// prints as 7,75, while the same sum in doubles is 7.744999999999999 and
// would print 7,74. The average of 2.947 and 1.9 (the null counts in no
// average) is 2.4235, 2,424 at three decimals; in doubles 2.4234999999999998.
TEST(QueryPipelineExactness, TotalsOfNumericColumnsPrintTheDecimalFigures)
{
    testsupport::DataBaseSession session;
    db::Query query{QStringLiteral("Data_Base")};
    query.setSql("SELECT v::numeric(12,3) AS valor, p::numeric(12,3) AS preco"
                 "  FROM (VALUES (1, 4.88, 2.947), (2, 1.73, 1.9), (3, 1.135, NULL)) t(n, v, p) ORDER BY n");
    query.open();
    QueryPipeline pipeline{query};
    Report report{"ppExato"};
    report.setPipeline(&pipeline);
    // The detail band has no elements, so the rows feed the totals without adding texts of their
    // own.
    report.addDetail("ppDetailBand1", 5);
    Band& summary = report.addSummary("ppSummaryBand1", 5);
    summary.add<DBCalc>("ppDBCalc1", "VALOR", DBCalc::Kind::Sum, "#,0.00").setGeometry(0, 0, 30, 4);
    summary.add<DBCalc>("ppDBCalc2", "PRECO", DBCalc::Kind::Average, "#,0.000").setGeometry(40, 0, 30, 4);
    // Without a mask the sum shows its full three decimals, 7,745, which tells a rounded display
    // from a rounded value.
    summary.add<DBCalc>("ppDBCalc3", "VALOR", DBCalc::Kind::Sum).setGeometry(80, 0, 30, 4);

    EXPECT_EQ(printedTexts(*Generator(report).generate()), (QStringList{"7,75", "2,424", "7,745"}));
    // 24235 scaled by four decimals is 2.4235: the stored average keeps the digit that the printed
    // 2,424 rounds away.
    EXPECT_EQ(report.find<DBCalc>("ppDBCalc2")->value(), core::Decimal::fromScaled(24235, 4));
}

// SetUp opened the query, so it is closed again here. With no rows, not even the group's header
// and footer may print.
TEST_F(QueryPipelineTest, ClosedQueryPrintsNoRows)
{
    query.close();
    EXPECT_TRUE(printedTexts(*Generator(report).generate()).isEmpty());
}

} // namespace
} // namespace report
