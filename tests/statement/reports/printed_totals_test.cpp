#include "statement/reports/totals/printed_totals.h"

#include "platform/report/pipeline.h"
#include "statement/reports/analitico_report.h"
#include "statement/reports/totals/totals_accumulator.h"

#include <gtest/gtest.h>

namespace statement {
namespace {

core::Decimal dec(const char* text)
{
    return *core::Decimal::fromText(QString::fromLatin1(text));
}

std::string text(const core::Variant& value)
{
    return value.toDecimal().toText().toStdString();
}

// Rows as the analytic statement gives them: unit, quantity, weight, gross
// sale, net sale, cost and profit.
struct Row {
    const char* unit;
    const char* quantity;
    const char* weight;
    const char* gross;
    const char* net;
    const char* cost;
    const char* profit;
};

PrintedTotals totalsOf(std::initializer_list<Row> rows)
{
    report::MemoryPipeline pipeline({"UNIDADE", "QUANTIDADE", "PESO", "VENDA_BRUTA", "TOTAL_VENDA_LIQUIDA",
                                     "CUSTO_TOTAL", "LUCRO_TOTAL"});
    for (const Row& row : rows)
        pipeline.appendRow({QString::fromLatin1(row.unit), dec(row.quantity), dec(row.weight), dec(row.gross),
                            dec(row.net), dec(row.cost), dec(row.profit)});
    TotalsAccumulator totals(analiticoColumns());
    for (pipeline.first(); !pipeline.eof(); pipeline.next())
        totals.accumulate(pipeline);
    return totals.totals();
}

TEST(PrintedTotals, UnitFiguresArePerUnitOfOneUnitAndPerKilogramOfMixedUnits)
{
    struct Case {
        std::initializer_list<Row> rows;
        const char *price, *netUnit, *unitCost, *unitProfit, *margin;
    };
    const Case cases[] = {
        // Units alone: per unit.
        {{{"UN", "10", "12", "150", "120", "45", "75"}, {"UN", "4", "4.8", "66", "50", "18", "32"}},
         "15.428571428571428571",
         "12.142857142857142857",
         "4.5",
         "7.642857142857142857",
         "49.537037037037037037"},
        // Kilograms alone: per kilogram.
        {{{"KG", "3", "25.5", "382.5", "300", "200", "100"}},
         "15",
         "11.764705882352941176",
         "7.843137254901960784",
         "3.921568627450980392",
         "26.143790849673202614"},
        // Mixed: per kilogram of every row's weight.
        {{{"KG", "3", "25.5", "382.5", "300", "200", "100"}, {"UN", "10", "12", "150", "120", "45", "75"}},
         "14.2",
         "11.2",
         "6.533333333333333333",
         "4.666666666666666666",
         "32.863849765258215962"},
        // Nothing to divide by: 0.
        {{{"UN", "0", "0", "0", "0", "0", "0"}}, "0", "0", "0", "0", "0"},
    };
    for (const Case& c : cases) {
        const PrintedTotals totals = totalsOf(c.rows);
        EXPECT_EQ(text(totals.value(Figure::Price)), c.price);
        EXPECT_EQ(text(totals.value(Figure::NetUnit)), c.netUnit);
        EXPECT_EQ(text(totals.value(Figure::UnitCost)), c.unitCost);
        EXPECT_EQ(text(totals.value(Figure::UnitProfit)), c.unitProfit);
        EXPECT_EQ(text(totals.value(Figure::Margin)), c.margin);
    }
}

TEST(PrintedTotals, AmountsAddTheFiguresAsPrinted)
{
    // Freight of three decimals and more: each row adds what it prints.
    report::MemoryPipeline pipeline({"UNIDADE", "FRETE", "CUSTO_TOTAL"});
    pipeline.appendRow({QStringLiteral("UN"), dec("1.0004"), dec("2.12345")});
    pipeline.appendRow({QStringLiteral("UN"), dec("1.0004"), dec("2.12345")});
    pipeline.appendRow({QStringLiteral("UN"), core::Variant::null(), dec("1")});
    TotalsAccumulator totals(analiticoColumns());
    for (pipeline.first(); !pipeline.eof(); pipeline.next())
        totals.accumulate(pipeline);
    EXPECT_EQ(totals.totals().amount(Figure::Freight), dec("2"));
    // The cost, which the table does not print, adds as the statement gives it.
    EXPECT_EQ(totals.totals().amount(Figure::Cost), dec("5.2469"));
}

TEST(PrintedTotals, NetRowIsSalesLessReturnsAndBonusColumnByColumnWithTheBonusCostLine)
{
    const PrintedTotals sales = totalsOf({{"UN", "10", "12", "150", "120", "45", "75"}});
    // A return, and a bonus shipment: gross sale at its value, no net sale,
    // its cost, no profit of its own.
    const PrintedTotals returnsAndBonus =
        totalsOf({{"UN", "2", "2.4", "30", "24", "9", "15"}, {"UN", "3", "3.6", "45", "0", "13.5", "0"}});
    const PrintedTotals net = PrintedTotals::net(sales, returnsAndBonus, dec("-13.5"));
    EXPECT_EQ(net.amount(Figure::Quantity), dec("5"));
    EXPECT_EQ(net.amount(Figure::Gross), dec("75"));
    EXPECT_EQ(net.amount(Figure::NetSale), dec("96"));
    // 75 - 15 - 13,5: the goods given away are a cost of the period.
    EXPECT_EQ(net.amount(Figure::Profit), dec("46.5"));
    // The cost the row's figures leave: 45 - 9 + 13,5.
    EXPECT_EQ(net.amount(Figure::Cost), dec("49.5"));
    EXPECT_EQ(text(net.value(Figure::UnitProfit)), "9.3");
    EXPECT_EQ(text(net.value(Figure::Margin)), "62");

    // Without a bonus-cost line the profit is the sales' less the returns'.
    EXPECT_EQ(PrintedTotals::net(sales, returnsAndBonus, {}).amount(Figure::Profit), dec("60"));
    // Returns in kilograms against sales in units: per kilogram.
    const PrintedTotals kilos = totalsOf({{"KG", "1", "8.5", "127.5", "100", "80", "20"}});
    EXPECT_TRUE(PrintedTotals::net(sales, kilos, {}).mixesUnits());
}

TEST(PrintedTotals, TheBonusCostLineIsMinusTheCostOfTheBonusRowsAsPrinted)
{
    report::MemoryPipeline pipeline(
        {"TIPO_DEVOLUCAO", "UNIDADE", "QUANTIDADE", "CUSTO_TOTAL", "LUCRO_TOTAL"});
    pipeline.appendRow({QStringLiteral("D"), QStringLiteral("UN"), dec("2"), dec("9"), dec("15")});
    pipeline.appendRow({QStringLiteral("99"), QStringLiteral("UN"), dec("3"), dec("13.5004"), dec("0")});
    pipeline.appendRow({QStringLiteral("98"), QStringLiteral("KG"), dec("1"), dec("2.25"), dec("0")});
    TotalsAccumulator totals(analiticoColumns());
    for (pipeline.first(); !pipeline.eof(); pipeline.next())
        totals.accumulate(pipeline);
    // Every bonus category, the returns' cost left out, to the three decimals
    // Lucro Total prints.
    EXPECT_EQ(totals.bonusCostLine(), dec("-15.75"));
    EXPECT_EQ(totals.totals().amount(Figure::Profit), dec("15"));
    totals.reset();
    EXPECT_TRUE(totals.bonusCostLine().isZero());
}

} // namespace
} // namespace statement
