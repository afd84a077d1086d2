#include "statement/reports/sintetico_reports.h"

#include "platform/report/generator.h"
#include "platform/report/report.h"
#include "statement/reports/report_style.h"
#include "statement/reports/returns_reports.h"
#include "statement/reports/statement_reports.h"
#include "tests/platform/report/document_queries.h"
#include "tests/sql/sales_fixture.h"
#include "tests/statement/support/printed_rows.h"
#include "tests/statement/support/test_run.h"

#include "platform/db/query.h"

#include <gtest/gtest.h>

namespace statement {
namespace {

using testing::PrintedRow;
using testing::rowsCaptioned;


// One synthetic form as the tests see it.
struct SyntheticCase {
    SinteticoForm form;
    ReportType type;
    const char* returns;
};

const SyntheticCase syntheticCases[] = {
    {SinteticoForm::Produto, ReportType::Sintetico, "Q_DevolucaoSintetico"},
    {SinteticoForm::Cliente, ReportType::SinteticoCliente, "Q_DevolucaoSinteticoCliente"},
};

class SinteticoReports : public ::testing::Test {
protected:
    SqlTestSession session;
    std::unique_ptr<RunReports> run;

    // The request run for the form; its report generated.
    std::unique_ptr<report::Document> generate(Request request, ReportType type)
    {
        request.form = static_cast<int>(type);
        run = testing::runRequest(request);
        EXPECT_TRUE(run);
        return report::Generator(run->chosen()).generate();
    }
};

TEST_F(SinteticoReports, PeriodWithoutReturnsAndWithoutWeight)
{
    // Units sold without weight, no returns: the net is the sales, and its
    // unit values are per unit.
    SalesFixture fixture(session);
    fixture.invoice({.id = 970601});
    fixture.item(
        {.id = 970060101, .invoice = 970601, .quantity = "10", .productValue = "100", .freight = "5"});
    fixture.cost("970001", "2031-01-01", "4.5");
    for (const SyntheticCase& c : syntheticCases) {
        const auto document = generate(testing::fixtureMonth(), c.type);
        const report::ColumnTable columns = sinteticoColumns(c.form);
        EXPECT_TRUE(report::testing::findText(*document, "Devoluções / Bonificações").empty());
        const auto sales = rowsCaptioned(*document, "Total Geral:", columns);
        const auto net = rowsCaptioned(*document, "Total Líquido:", columns);
        ASSERT_EQ(sales.size(), 1u);
        ASSERT_EQ(net.size(), 1u);
        for (int column : {3, 4, 5, 7, 8, 15, 16, 17, 18, 19, 20})
            EXPECT_EQ(net[0].at(column), sales[0].at(column)) << column;
        EXPECT_EQ(net[0].at(5), "10,00");   // 100,00 for 10 units
        EXPECT_EQ(net[0].at(16), "9,500");  // 100,00 less 5,00 of freight
        EXPECT_EQ(net[0].at(17), "4,500");
        EXPECT_EQ(net[0].at(18), "5,000");
    }
}

TEST_F(SinteticoReports, EachRunReadsTheReturnsOnce)
{
    for (const SyntheticCase& c : syntheticCases) {
        generate(testing::dataMonth(session), c.type);
        db::Query& returns = run->snapshot().queries().named(QLatin1String(c.returns));
        int opens = 0;
        returns.subscribe([&opens](const db::QueryEvent& event) {
            opens += event.type == db::QueryEvent::Type::Opened ? 1 : 0;
        });
        report::Generator(run->chosen()).generate(); // two passes
        report::Generator(run->chosen()).generate();
        EXPECT_EQ(opens, 2);
    }
}

// A period with returns and no sales admitted: the run prints the returns
// report of the form, with a footer each time the type changes.
TEST_F(SinteticoReports, ReturnsReportsWhenThereAreNoSales)
{
    Request request = testing::dataMonth(session);
    request.sales = -1;
    const struct {
        ReportType type;
        const char* returns;
    } forms[] = {{ReportType::Analitico, "Q_Devolucoes"},
                 {ReportType::Sintetico, "Q_DevolucaoSintetico"},
                 {ReportType::SinteticoCliente, "Q_DevolucaoSinteticoCliente"}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.returns);
        const auto document = generate(request, form.type);
        EXPECT_FALSE(run->snapshot().chosen().sales);
        EXPECT_FALSE(run->chosen().twoPass);
        const report::ColumnTable columns = devolucaoReportColumns(form.type);
        db::Query* returns = &run->snapshot().queries().named(QLatin1String(form.returns));
        returns->setFiltered(false);
        ASSERT_GT(returns->recordCount(), 0);

        // A type footer each time the type changes in the statement's order.
        QStringList types;
        QString last;
        for (returns->first(); !returns->eof(); returns->next()) {
            const QString type = returns->field("DESCRICAO_TIPO").asString();
            if (type != last)
                types << "Total " + type + ":";
            last = type;
        }
        QStringList printed;
        for (const auto& item : report::testing::printedTexts(*document))
            if (item.startsWith("Total ") && item.endsWith(":"))
                printed << item;
        EXPECT_EQ(printed, types);

        EXPECT_EQ(rowsCaptioned(*document, "Total Devoluções/Bonificações", columns).size(), 1u);
        // The outline: a node per page and one per group instance.
        int pages = 0, groups = 0;
        for (const auto& node : document->outline())
            (node.level == 0 ? pages : groups) += 1;
        EXPECT_EQ(pages, document->pageCount());
        EXPECT_GE(groups, types.size());
        // The product-line caption of the run stands in the filter block.
        EXPECT_FALSE(report::testing::findText(*document, run->snapshot().headerTexts().lines).empty());
    }
}

TEST_F(SinteticoReports, CustomerWithReturnsOfTwoTypes)
{
    // Customer 97001 returns part of a sale and receives a bonus shipment:
    // the returns report by customer lists it under each type, with a
    // customer total under each.
    SalesFixture fixture(session);
    fixture.invoice({.id = 970701});
    fixture.item({.id = 970070101, .invoice = 970701, .quantity = "10", .productValue = "100"});
    fixture.returned({.id = 701, .item = 970070101, .quantity = "2", .productValue = "20"});
    fixture.order(970702, 97001, 970001, "10", "0");
    fixture.invoice({.id = 970702, .date = "2031-03-15 00:00", .category = 9703, .order = "970702"});
    fixture.item({.id = 970070201, .invoice = 970702, .quantity = "3", .productValue = "30", .cfop = "5910"});
    Request request = testing::fixtureMonth();
    request.sales = -1;
    const auto document = generate(request, ReportType::SinteticoCliente);
    EXPECT_FALSE(run->snapshot().chosen().sales);
    const report::ColumnTable columns = devolucaoReportColumns(ReportType::SinteticoCliente);
    EXPECT_EQ(report::testing::findText(*document, "97001 - CLIENTE MATRIZ LTDA").size(), 2u);
    const auto customerTotals = rowsCaptioned(*document, "Total Cliente", columns);
    ASSERT_EQ(customerTotals.size(), 2u);
    EXPECT_EQ(customerTotals[0].at(3), "3"); // the bonus type sorts first
    EXPECT_EQ(customerTotals[1].at(3), "2");
    EXPECT_EQ(rowsCaptioned(*document, "Total DEVOLUÇÃO:", columns).size(), 1u);
}

} // namespace
} // namespace statement
