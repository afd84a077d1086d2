#pragma once

#include "platform/core/decimal_value.h"
#include "platform/core/variant.h"

#include <QString>

#include <array>

namespace statement {

// A figure of a statement row. Amounts add up over the rows a total row
// totals; ratios are worked out from the total row's own amounts.
enum class Figure {
    // Amounts.
    Quantity,
    Weight,
    Gross,
    Freight,
    Commission,
    Icms,
    PisCofins,
    StIpi,
    Discount,
    Expenses,
    NetSale,
    Cost,
    Profit,
    // Ratios.
    AverageWeight,
    Price,
    NetUnit,
    UnitCost,
    UnitProfit,
    Margin,
};

constexpr int amountFigures = static_cast<int>(Figure::Profit) + 1;

inline bool isAmount(Figure figure)
{
    return static_cast<int>(figure) < amountFigures;
}

// What a total row prints, gathered from the rows it totals as they are
// printed: each amount is the sum of the rows' figures rounded to the
// decimals they print with, so a reader adding up the column finds the total
// to the last digit. The ratios come from those sums:
//  - price, net unit value, unit cost and unit profit divide gross sale, net
//    sale, cost and profit by the quantity when every row is of one unit
//    other than KG, by the weight when every row is in KG, and by the weight
//    too when the rows mix units (then they are values per kilogram);
//  - the average weight is weight / quantity;
//  - the margin is profit / gross sale x 100.
// A ratio over a zero divisor is 0, as the statements' own ratios are.
class PrintedTotals {
public:
    void add(Figure amount, const core::Decimal& value);
    // A row's unit of measure ("KG", "UN", ...).
    void addUnit(const QString& unit);

    PrintedTotals& operator+=(const PrintedTotals& other);

    const core::Decimal& amount(Figure figure) const;
    // An amount or a ratio, exact (a mask rounds it half away from zero).
    core::Variant value(Figure figure) const;
    bool mixesUnits() const { return mixed_; }

    // The net row under a sales total, the returns-and-bonus total printed
    // below it and the bonus-cost line between them (minus the cost of the
    // goods given away; 0 when nothing was): every amount is the sales' less
    // the returns and bonus shipments', column by column, and the profit is
    // the sales' less the returns and bonus shipments' plus the bonus-cost
    // line, so the goods given away are a cost of the period, counted once
    // (a bonus row prints no profit of its own). The cost is what those
    // figures leave: net sale less profit.
    static PrintedTotals net(const PrintedTotals& sales, const PrintedTotals& returnsAndBonus,
                             const core::Decimal& bonusCostLine);

private:
    core::Decimal basis() const;

    std::array<core::Decimal, amountFigures> amounts_{};
    QString unit_;
    bool mixed_ = false;
};

} // namespace statement
