#pragma once

#include "platform/core/decimal_value.h"
#include "statement/request.h"

#include <QString>

#include <optional>
#include <vector>

namespace statement {

class ReportInputs;

// A bar of a ranking: a product's or a customer's profit, and its margin.
struct ChartBar {
    QString label;
    core::Decimal profit;
    std::optional<core::Decimal> margin; // empty over a zero gross sale
};

// A bar of the Pareto of net sale: a product's net sale and the share of the
// whole net sale that it and the products before it make, in %.
struct ParetoBar {
    QString label;
    core::Decimal netSale;
    core::Decimal cumulativePercent;
};

// What the chart page draws (our addition to the statement), from the rows
// of the run's sales statement as its report prints them: each product's
// and each customer's figures are the totals of their rows, worked out as
// the report's total rows are (PrintedTotals: amounts summed as printed,
// margin = profit / gross sale x 100). Returns are not deducted: these are
// the sales the report's detail rows show.
struct ChartData {
    static constexpr std::size_t rankingSize = 15;
    static constexpr std::size_t paretoSize = 30;

    std::vector<ChartBar> products;  // the 15 of largest profit, largest first
    std::vector<ChartBar> customers; // likewise; none where the rows name no customer
    bool namesCustomers = false;     // the by-customer form, the analytic form broken by customer
    std::vector<ParetoBar> pareto;   // the 30 products of largest net sale, largest first
    int productCount = 0;            // products in the statement
    core::Decimal netSale;           // of every product

    // The run's figures for a sales report of that form.
    static ChartData read(ReportInputs& run, ReportType form);
};

} // namespace statement
