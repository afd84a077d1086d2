#pragma once

#include "statement/reports/drill_lines.h"
#include "statement/reports/totals/printed_totals.h"

namespace db {
class Query;
}

namespace statement {

// The sums of a line's items, put together as the report puts its totals
// together: the items summed into the statement rows they belong to
// (LINHA_DEMONSTRATIVO), each row's figures as the statement gives them
// (commission, net sale and cost rounded to 3 decimals; the profit the net
// sale less the cost, 0 without net sale where the form says so and 0 for a
// bonus shipment, whose cost the report prints on a line of its own) and as
// the table prints them (rounded to its decimals), then the rows added.
struct ItemSums {
    PrintedTotals totals;
    int items = 0;
    int rows = 0; // statement rows the items make
};

// Reads every visible row of an open items query; its current row does not
// move.
ItemSums sumItems(db::Query& items, const DrillTable& table);

// The amounts a drill line compares, in the order the window shows them,
// with their captions.
struct ComparedAmount {
    Figure figure;
    const char* caption;
    const char* itemField; // the items' column
};
const std::vector<ComparedAmount>& comparedAmounts();

// One amount of a line: its items' sum and the figure printed, both as the
// line prints them; `printed` is empty where the line prints no figure.
struct AmountCheck {
    const ComparedAmount* amount;
    QString sum;
    QString printed;
    bool agrees() const { return printed.isEmpty() || sum == printed; }
};
std::vector<AmountCheck> checkAmounts(const ItemSums& sums, const DrillLine& line);

} // namespace statement
