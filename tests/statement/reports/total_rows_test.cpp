#include "platform/report/generator.h"
#include "platform/report/report.h"
#include "statement/reports/analitico_report.h"
#include "statement/reports/returns_reports.h"
#include "statement/reports/sintetico_reports.h"
#include "statement/reports/statement_reports.h"
#include "tests/platform/report/document_queries.h"
#include "tests/sql/sql_test_session.h"
#include "tests/statement/reports/total_rows_check.h"
#include "tests/statement/reports/totals_fixture.h"
#include "tests/statement/support/printed_rows.h"
#include "tests/statement/support/test_run.h"

#include <gtest/gtest.h>

#include <map>

namespace statement {
namespace {

using testing::PrintedRow;
using testing::rowsCaptioned;
using testing::TotalsLayout;

// One of the six reports as the check reads it.
struct Form {
    ReportType type;
    bool sales;
    TotalsLayout layout;
    const char* name;
};

const Form forms[] = {
    {ReportType::Analitico, true, TotalsLayout::Analitico, "PPR_ResultadoVenda"},
    {ReportType::Sintetico, true, TotalsLayout::Sintetico, "PPR_ResultadoVendaSintetico"},
    {ReportType::SinteticoCliente, true, TotalsLayout::SinteticoCliente,
     "PPR_ResultadoVendaSinteticoCliente"},
    {ReportType::Analitico, false, TotalsLayout::Returns, "ppReportDevAnalitico"},
    {ReportType::Sintetico, false, TotalsLayout::Returns, "ppReportDevSintetico"},
    {ReportType::SinteticoCliente, false, TotalsLayout::Returns, "ppReportDevSinteticoCliente"},
};

report::ColumnTable tableOf(const Form& form)
{
    if (!form.sales)
        return devolucaoReportColumns(form.type);
    switch (form.type) {
    case ReportType::Analitico:
        return analiticoColumns();
    case ReportType::Sintetico:
        return sinteticoColumns(SinteticoForm::Produto);
    case ReportType::SinteticoCliente:
        break;
    }
    return sinteticoColumns(SinteticoForm::Cliente);
}

class TotalRows : public ::testing::Test {
protected:
    SqlTestSession session;
    std::unique_ptr<RunReports> run;

    // Every product's unit of measure, as the invoices give it.
    QString unitOf(const QString& code)
    {
        if (units_.empty()) {
            db::Query query;
            query.setSql("SELECT DISTINCT codigo_produto, codigo_unidade_medida FROM "
                         "norva_ven.v_relacao_faturamento");
            query.open();
            for (query.first(); !query.eof(); query.next()) {
                const QString product = query.fieldAt(0).asString();
                EXPECT_EQ(units_.count(product), 0u) << "two units for " << product.toStdString();
                units_[product] = query.fieldAt(1).asString();
            }
        }
        return units_[code];
    }

    // The report of the form for the request, as the run chooses it; no
    // sale admitted for a returns report.
    std::unique_ptr<report::Document> generate(const Form& form, Request request)
    {
        request.form = static_cast<int>(form.type);
        if (!form.sales)
            request.sales = -1;
        run = testing::runRequest(request);
        EXPECT_TRUE(run);
        EXPECT_EQ(run->snapshot().chosen().sales, form.sales) << form.name;
        return report::Generator(run->chosen()).generate();
    }

    // Every total row of the document adds up; returns how many there were.
    int expectTotalsAddUp(const report::Document& document, const Form& form, const Request& request)
    {
        const testing::TotalsCheck check = testing::checkTotals(
            document, tableOf(form), form.layout, [this](const QString& code) { return unitOf(code); });
        EXPECT_TRUE(check.failures.isEmpty())
            << form.name << " form " << request.form << " break " << request.breakBy << " by date "
            << request.groupByDate << " sales " << request.sales << "\n"
            << check.failures.mid(0, 20).join("\n").toStdString();
        return check.checkedRows;
    }

private:
    std::map<QString, QString> units_;
};

TEST_F(TotalRows, EveryTotalRowOfTheCasesAddsUpInEveryForm)
{
    SalesFixture fixture(session);
    testing::addTotalsCases(fixture);
    Request request = testing::fixtureMonth();
    for (const Form& form : forms) {
        for (bool grouped : {false, true}) {
            request.groupByDate = grouped;
            const auto document = generate(form, request);
            EXPECT_GT(expectTotalsAddUp(*document, form, request), 2) << form.name;
        }
    }
}

TEST_F(TotalRows, EveryTotalRowOfTheMonthAddsUpForEveryBreakGroupingAndSale)
{
    const Request month = testing::dataMonth(session);
    for (const Form& form : forms) {
        for (bool grouped : {false, true}) {
            for (int breakBy = 0; breakBy < (form.type == ReportType::Analitico && form.sales ? 4 : 1);
                 ++breakBy) {
                Request request = month;
                request.groupByDate = grouped;
                request.breakBy = breakBy;
                const auto document = generate(form, request);
                EXPECT_GT(expectTotalsAddUp(*document, form, request), 3) << form.name;
            }
        }
    }
}

TEST_F(TotalRows, PeriodRowsAddEveryUnitAndAreTheSameWithOrWithoutDates)
{
    SalesFixture fixture(session);
    testing::addTotalsCases(fixture);
    Request request = testing::fixtureMonth();
    const report::ColumnTable columns = analiticoColumns();
    std::map<bool, std::vector<PrintedRow>> period;
    for (bool grouped : {false, true}) {
        request.groupByDate = grouped;
        const auto document = generate(forms[0], request);
        for (const char* caption : {"Total Dev./Bonificações Período:", "Total Líquido Período:"}) {
            const auto rows = rowsCaptioned(*document, caption, columns);
            ASSERT_EQ(rows.size(), 1u) << caption;
            period[grouped].push_back(rows[0]);
        }
    }
    EXPECT_EQ(period[false], period[true]);
    // Returns of 2 units and 1 unit of 8,5 kg, and 3 units of 3,6 kg given
    // away: every unit of measure.
    EXPECT_EQ(period[true][0].at(3), "6");
    EXPECT_EQ(period[true][0].at(4), "12,100");
}

TEST_F(TotalRows, ReturnsOfADayWithoutSalesPrintUnderTheirDate)
{
    SalesFixture fixture(session);
    testing::addTotalsCases(fixture);
    const auto document = generate(forms[0], testing::fixtureMonth());
    const QStringList texts = report::testing::printedTexts(*document);
    // 10/03, 11/03 (returns alone) and 12/03, in date order.
    const qsizetype tenth = texts.indexOf("10/03/2031"), eleventh = texts.indexOf("11/03/2031"),
                    twelfth = texts.indexOf("12/03/2031");
    ASSERT_GE(tenth, 0);
    ASSERT_GT(eleventh, tenth);
    ASSERT_GT(twelfth, eleventh);
    // The day without sales prints its zero sales, its returns and its net.
    const QStringList day = texts.mid(eleventh, twelfth - eleventh);
    EXPECT_TRUE(day.contains("Total Data:"));
    EXPECT_TRUE(day.contains("Total DEVOLUÇÃO:"));
    EXPECT_TRUE(day.contains("Total Líquido:"));
    EXPECT_FALSE(day.contains("Total:"));
    const auto nets = rowsCaptioned(*document, "Total Líquido:", analiticoColumns());
    ASSERT_EQ(nets.size(), 3u);
    EXPECT_EQ(nets[1].at(4), "-8,500");
}

TEST_F(TotalRows, UnitFiguresFollowTheRowsUnitsAndABonusLowersTheProfitByItsCost)
{
    SalesFixture fixture(session);
    testing::addTotalsCases(fixture);
    const auto document = generate(forms[2], testing::fixtureMonth());
    const report::ColumnTable columns = sinteticoColumns(SinteticoForm::Cliente);
    const auto customers = rowsCaptioned(*document, "Total Cliente:", columns);
    ASSERT_EQ(customers.size(), 4u); // two in the sales, two in the returns
    // 97001 mixes kilograms and units: 639,30 gross (383,30 + 154,50 +
    // 101,50) per kilogram of 44,75 kg.
    EXPECT_EQ(customers[0].at(5), "14,29");
    // 97002 bought units alone: per unit, 66,00 for 4.
    EXPECT_EQ(customers[1].at(5), "16,50");

    // The three units given away cost 3 x 4,50, on a line of their own; the
    // net profit is the sales' less the returns' plus that line.
    const auto sales = rowsCaptioned(*document, "Total Geral:", columns);
    const auto returns = rowsCaptioned(*document, "Total Devoluções/Bonificações:", columns);
    const auto bonusCost = rowsCaptioned(*document, "Custo das Bonificações:", columns);
    const auto net = rowsCaptioned(*document, "Total Líquido:", columns);
    ASSERT_EQ(sales.size(), 1u);
    ASSERT_EQ(returns.size(), 1u);
    ASSERT_EQ(bonusCost.size(), 1u);
    ASSERT_EQ(net.size(), 1u);
    EXPECT_EQ(bonusCost[0], (PrintedRow{{1, "Custo das Bonificações:"}, {19, "-13,500"}}));
    const auto value = [](const QString& text) {
        return QString(text).remove('.').replace(',', '.').toDouble();
    };
    EXPECT_NEAR(value(net[0].at(19)), value(sales[0].at(19)) - value(returns[0].at(19)) - 13.5, 1e-9);
    // The bonus row prints no profit of its own, so the returns total's is
    // the return's alone.
    const auto returned = rowsCaptioned(*document, "Total DEVOLUÇÃO:", columns);
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_EQ(returns[0].at(19), returned[0].at(19));
}

TEST_F(TotalRows, EveryTotalRowOfTheYearAddsUpInEveryForm)
{
    // The whole year of the tiny data: many dates with returns and bonus
    // shipments, and their bonus-cost lines.
    Request year = testing::dataMonth(session);
    year.from = QStringLiteral("01/01/2026");
    year.to = QStringLiteral("31/12/2026");
    for (const Form& form : forms) {
        for (bool grouped : {false, true}) {
            year.groupByDate = grouped;
            const auto document = generate(form, year);
            EXPECT_GT(expectTotalsAddUp(*document, form, year), 3) << form.name;
        }
    }
}

} // namespace
} // namespace statement
