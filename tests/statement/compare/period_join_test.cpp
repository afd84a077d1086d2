/*
 * Checks how two periods are joined into compared rows and how the changes follow from them, with
 * figures built in memory instead of read from a database. PeriodComparison::join pairs the rows
 * by key, Changes::of works out the differences of one pair, and comparisonRows and
 * comparedFigureValues lay the result out as values. The amounts are decimals, so the tests
 * compare for equality. The rule behind most cases is that a period without a row gives an empty
 * side, which is not the same as zero.
 */
#include "statement/compare/comparison_table.h"
#include "statement/compare/period_comparison.h"

#include <gtest/gtest.h>

namespace statement {
namespace {

core::Decimal dec(const char* text)
{
    // The text must be a number, as the result is dereferenced without a check.
    return *core::Decimal::fromText(QString::fromLatin1(text));
}

std::optional<core::Decimal> opt(const char* text)
{
    // A null pointer means no value and must not reach dec, which builds a string from it.
    return text ? std::optional(dec(text)) : std::nullopt;
}

PeriodRow row(const char* product, const char* net, const char* profit, const char* margin)
{
    // The key's first field and its unit are the same in each row, so the product number alone
    // decides which rows are paired.
    return {{QString(), dec(product), QStringLiteral("UN")},
            QStringLiteral("PRODUTO ") + QLatin1String(product),
            {dec(net), dec(profit), opt(margin)}};
}

// A period's sales totals with the given amounts.
PeriodFigures period(std::vector<PeriodRow> rows, const char* gross = "0")
{
    PeriodFigures figures;
    // The totals are summed from the rows and so agree with them. Gross is not part of a row and
    // is given apart.
    for (const PeriodRow& each : rows) {
        figures.sales.add(Figure::NetSale, each.figures.netSale);
        figures.sales.add(Figure::Profit, each.figures.profit);
    }
    figures.sales.add(Figure::Gross, dec(gross));
    // Without returns the net is the sales. It is copied after the last add, or it would lack the
    // gross.
    figures.net = figures.sales;
    // Moved only now, because the loop above still reads the rows.
    figures.rows = std::move(rows);
    return figures;
}

TEST(PeriodJoin, ProductsOfEitherPeriodWithTheirChanges)
{
    const PeriodComparison comparison = PeriodComparison::join(
        period({row("2", "50.000", "5.000", "10.00"), row("1", "100.000", "20.000", "20.00")}),
        period({row("1", "80.000", "20.000", "25.00"), row("3", "30.000", "-4.000", "-13.33")}));
    // Products 2 and 1 joined with 1 and 3 give three rows, ordered by product although the first
    // period lists 2 before 1.
    ASSERT_EQ(comparison.rows.size(), 3u);
    EXPECT_EQ(comparison.rows[0].key.product, dec("1"));
    EXPECT_EQ(comparison.rows[1].key.product, dec("2"));
    EXPECT_EQ(comparison.rows[2].key.product, dec("3"));

    // In both periods: every change, exact.
    const Changes both = Changes::of(comparison.rows[0].figures);
    // Net sale 100 against 80 is 20 more, and 20 / 80 is 25%. The profit stays at 20, so its
    // change is 0 and not empty. The margin goes from 20 to 25 points read backwards in time,
    // hence -5.
    EXPECT_EQ(both.netSale, dec("20"));
    EXPECT_EQ(both.netSalePercent, dec("25"));
    EXPECT_EQ(both.profit, dec("0"));
    EXPECT_EQ(both.profitPercent, dec("0"));
    EXPECT_EQ(both.marginPoints, dec("-5"));

    // Sold in one period only: the other side and every change are empty,
    // not zero.
    for (std::size_t index : {1u, 2u}) {
        const ComparedRow& single = comparison.rows[index];
        // Exactly one side is present: two booleans that differ.
        EXPECT_NE(single.figures.current.has_value(), single.figures.other.has_value());
        const Changes none = Changes::of(single.figures);
        EXPECT_FALSE(none.netSale || none.netSalePercent || none.profit || none.profitPercent ||
                     none.marginPoints);
    }
    const std::vector<std::vector<core::Variant>> rows = comparisonRows(comparison);
    // The column is found by name, so the order of the fields may change. An unknown name gives
    // -1, which at() rejects after the cast.
    const auto other = comparisonFields(false).indexOf(QStringLiteral("VENDA_LIQUIDA_COMPARADA"));
    EXPECT_TRUE(rows[1].at(static_cast<std::size_t>(other)).isNull());
    EXPECT_EQ(rows[2].at(static_cast<std::size_t>(other)).toDecimal(), dec("30"));
    const auto current = comparisonFields(false).indexOf(QStringLiteral("VENDA_LIQUIDA"));
    EXPECT_TRUE(rows[2].at(static_cast<std::size_t>(current)).isNull());
}

TEST(PeriodJoin, PercentagesOverZeroAndNegativeBases)
{
    const struct {
        const char* currentProfit;
        const char* otherNet;
        const char* otherProfit;
        const char* otherMargin; // nullptr: no margin (zero net sale)
        std::optional<core::Decimal> netPercent;
        std::optional<core::Decimal> profitPercent;
        std::optional<core::Decimal> marginPoints;
    } cases[] = {
        // Nothing sold before: no percentage of nothing, no margin.
        {"20.000", "0.000", "0.000", nullptr, std::nullopt, std::nullopt, std::nullopt},
        // A loss before: the change over its size.
        {"2.000", "50.000", "-4.000", "-8.00", dec("100"), dec("150"), dec("28")},
    };
    for (const auto& c : cases) {
        const PeriodComparison comparison =
            PeriodComparison::join(period({row("1", "100.000", c.currentProfit, "20.00")}),
                                   period({row("1", c.otherNet, c.otherProfit, c.otherMargin)}));
        const Changes changes = Changes::of(comparison.rows.at(0).figures);
        // The change itself exists even where its percentage does not: 100 - 0 is 100, but nothing
        // can be divided by 0.
        EXPECT_EQ(changes.netSale, dec("100") - dec(c.otherNet));
        EXPECT_EQ(changes.netSalePercent, c.netPercent);
        // The second case: the profit goes from -4 to 2, a change of 6, and 6 over the size of the
        // loss, 4, is 150%. Dividing by -4 would show an improvement as -150%. The margin gains 20
        // - (-8) = 28 points.
        EXPECT_EQ(changes.profitPercent, c.profitPercent);
        EXPECT_EQ(changes.marginPoints, c.marginPoints);
    }
}

TEST(PeriodJoin, APeriodWithoutSales)
{
    const PeriodComparison comparison =
        PeriodComparison::join(period({row("1", "100.000", "20.000", "20.00")}, "125.000"), PeriodFigures{});
    ASSERT_EQ(comparison.rows.size(), 1u);
    EXPECT_FALSE(comparison.rows[0].figures.other);
    ASSERT_TRUE(comparison.sales.current);
    // The totals' margin is taken over the gross: 20 / 125 is 16%, where the net sale of 100 would
    // give 20%.
    EXPECT_EQ(comparison.sales.current->margin, dec("16"));
    EXPECT_FALSE(comparison.sales.other);
    // No returns were added to either period, so both sides are empty.
    EXPECT_FALSE(comparison.returns.current || comparison.returns.other);
    EXPECT_FALSE(comparison.net.other);
    // The period's own figures, then an empty side and empty changes.
    const std::vector<core::Variant> values = comparedFigureValues(comparison.sales);
    // The first three values are the current period's, so from index 3 on each one must be null.
    for (std::size_t index = 0; index < values.size(); ++index)
        EXPECT_EQ(values[index].isNull(), index >= 3) << index;
}

} // namespace
} // namespace statement
