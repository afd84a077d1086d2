/*
 * Joins two periods' figures into one set of rows and totals, and works out the changes between
 * their sides. PeriodComparison::of reads both runs, hands the figures to join and then adds what
 * it takes from the requests: the periods, the kind of comparison and the form. Changes::of is
 * separate and runs on a finished pair, so join stores no changes.
 */
#include "statement/compare/period_comparison.h"

#include "statement/run/statement_run.h"

#include <map>

namespace statement {
namespace {

std::optional<core::Decimal> difference(const std::optional<core::Decimal>& current,
                                        const std::optional<core::Decimal>& other)
{
    if (!current || !other)
        return std::nullopt;
    return *current - *other;
}

// change / |base| x 100; empty over a zero base.
std::optional<core::Decimal> percentOf(const std::optional<core::Decimal>& change, const core::Decimal& base)
{
    if (!change || base.isZero())
        return std::nullopt;
    // Shifting by two places multiplies by 100. Dividing by the base's absolute value keeps the
    // sign of the change: a profit going from -200 to -150 changes by 50, giving 50 x 100 / 200 =
    // 25, where the signed base would give -25.
    return change->shiftedLeft(2).dividedBy(base.isNegative() ? -base : base);
}

// A period's totals: empty where it has no row they total.
std::optional<Figures> totalsIf(bool present, const PrintedTotals& totals)
{
    return present ? std::optional<Figures>(Figures::ofTotals(totals)) : std::nullopt;
}

} // namespace

Changes Changes::of(const ComparedFigures& figures)
{
    if (!figures.current || !figures.other)
        return {};
    const Figures& current = *figures.current;
    const Figures& other = *figures.other;
    Changes changes;
    changes.netSale = current.netSale - other.netSale;
    changes.netSalePercent = percentOf(changes.netSale, other.netSale);
    changes.profit = current.profit - other.profit;
    changes.profitPercent = percentOf(changes.profit, other.profit);
    changes.marginPoints = difference(current.margin, other.margin);
    return changes;
}

PeriodComparison PeriodComparison::join(const PeriodFigures& current, const PeriodFigures& other)
{
    PeriodComparison comparison;
    // The map merges rows with equal keys and, through FigureKey's operator<, yields them by
    // customer, product and unit, whatever order the statements came in.
    std::map<FigureKey, ComparedRow> rows;
    for (const PeriodRow& row : current.rows) {
        ComparedRow& joined = rows[row.key];
        joined.key = row.key;
        joined.description = row.description;
        joined.figures.current = row.figures;
    }
    for (const PeriodRow& row : other.rows) {
        ComparedRow& joined = rows[row.key];
        joined.key = row.key;
        // The current period's description wins; the other's serves products missing there or
        // without a text.
        if (joined.description.isEmpty())
            joined.description = row.description;
        joined.figures.other = row.figures;
    }
    for (auto& [key, row] : rows) {
        // Rows of one customer are adjacent in the map, so comparing with the last customer added
        // is enough to add each once. An empty customer, as outside the by-customer form, gets no
        // totals.
        if (!key.customer.isEmpty() &&
            (comparison.customers.empty() || comparison.customers.back().customer != key.customer)) {
            const auto inCurrent = current.customers.find(key.customer);
            const auto inOther = other.customers.find(key.customer);
            comparison.customers.push_back(
                {key.customer,
                 {inCurrent == current.customers.end() ? std::nullopt
                                                       : std::optional(Figures::ofTotals(inCurrent->second)),
                  inOther == other.customers.end() ? std::nullopt
                                                   : std::optional(Figures::ofTotals(inOther->second))}});
        }
        comparison.rows.push_back(std::move(row));
    }
    comparison.sales = {totalsIf(!current.rows.empty(), current.sales),
                        totalsIf(!other.rows.empty(), other.sales)};
    comparison.returns = {totalsIf(current.hasReturns, current.returns),
                          totalsIf(other.hasReturns, other.returns)};
    // One nonzero line fills both sides, so the period without bonuses shows a zero profit rather
    // than a blank and the difference can still be worked out.
    if (!current.bonusCostLine.isZero() || !other.bonusCostLine.isZero())
        comparison.bonusCost = {Figures::ofBonusCostLine(current.bonusCostLine),
                                Figures::ofBonusCostLine(other.bonusCostLine)};
    // Returns alone are enough for a period to have a net total.
    comparison.net = {totalsIf(!current.rows.empty() || current.hasReturns, current.net),
                      totalsIf(!other.rows.empty() || other.hasReturns, other.net)};
    return comparison;
}

} // namespace statement

namespace statement {

PeriodComparison PeriodComparison::of(RunSnapshot& current, RunSnapshot& other)
{
    PeriodComparison comparison = join(PeriodFigures::read(current), PeriodFigures::read(other));
    comparison.current = periodOf(current.request()).value_or(Period{});
    comparison.other = periodOf(other.request()).value_or(Period{});
    comparison.comparison = current.request().comparison();
    comparison.byCustomer = current.request().reportType() == ReportType::SinteticoCliente;
    return comparison;
}

} // namespace statement
