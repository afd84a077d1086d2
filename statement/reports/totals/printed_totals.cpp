/*
 * Keeps the sums of a total row and derives its ratios on request, so a ratio always reflects the
 * amounts held at that moment. The unit of measure travels with the sums, because it decides
 * whether unit values divide by quantity or by weight.
 */
#include "statement/reports/totals/printed_totals.h"

namespace statement {
namespace {

// The enum lists the amounts first, so an amount's value is its index; a ratio has no slot, and
// amount() throws for one.
std::size_t slot(Figure amount)
{
    return static_cast<std::size_t>(amount);
}

// part / whole, 0 when whole is 0.
core::Decimal ratio(const core::Decimal& part, const core::Decimal& whole)
{
    return whole.isZero() ? core::Decimal() : part.dividedBy(whole);
}

} // namespace

void PrintedTotals::add(Figure amount, const core::Decimal& value)
{
    amounts_[slot(amount)] += value;
}

void PrintedTotals::addUnit(const QString& unit)
{
    if (unit.isEmpty() || mixed_)
        return;
    if (unit_.isEmpty())
        unit_ = unit;
    else if (unit_ != unit)
        mixed_ = true;
}

PrintedTotals& PrintedTotals::operator+=(const PrintedTotals& other)
{
    for (std::size_t i = 0; i < amounts_.size(); ++i)
        amounts_[i] += other.amounts_[i];
    // The other side's unit_ holds only the first unit it met, so its mixed flag must be carried
    // over separately: KG rows plus a KG-and-UN total would otherwise pass for pure KG.
    if (other.mixed_)
        mixed_ = true;
    addUnit(other.unit_);
    return *this;
}

const core::Decimal& PrintedTotals::amount(Figure figure) const
{
    return amounts_.at(slot(figure));
}

core::Decimal PrintedTotals::basis() const
{
    const bool byWeight = mixed_ || unit_ == QLatin1String("KG");
    return amount(byWeight ? Figure::Weight : Figure::Quantity);
}

core::Variant PrintedTotals::value(Figure figure) const
{
    switch (figure) {
    case Figure::AverageWeight:
        return ratio(amount(Figure::Weight), amount(Figure::Quantity));
    case Figure::Price:
        return ratio(amount(Figure::Gross), basis());
    case Figure::NetUnit:
        return ratio(amount(Figure::NetSale), basis());
    case Figure::UnitCost:
        return ratio(amount(Figure::Cost), basis());
    case Figure::UnitProfit:
        return ratio(amount(Figure::Profit), basis());
    case Figure::Margin:
        // Profit 25 on gross 200 gives 2500 / 200 = 12.5.
        return ratio(amount(Figure::Profit).shiftedLeft(2), amount(Figure::Gross));
    default:
        return amount(figure);
    }
}

PrintedTotals PrintedTotals::net(const PrintedTotals& sales, const PrintedTotals& returnsAndBonus,
                                 const core::Decimal& bonusCostLine)
{
    PrintedTotals net = sales;
    for (std::size_t i = 0; i < net.amounts_.size(); ++i)
        net.amounts_[i] = sales.amounts_[i] - returnsAndBonus.amounts_[i];
    net.amounts_[slot(Figure::Profit)] += bonusCostLine;
    // Must follow the profit adjustment, and replaces the cost the loop subtracted: net sale 900
    // and profit 300 - 40 - 25 = 235 leave a cost of 665.
    net.amounts_[slot(Figure::Cost)] = net.amount(Figure::NetSale) - net.amount(Figure::Profit);
    // The units of everything netted decide the basis of the unit values.
    if (returnsAndBonus.mixed_)
        net.mixed_ = true;
    net.addUnit(returnsAndBonus.unit_);
    return net;
}

} // namespace statement
