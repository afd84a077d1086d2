#pragma once

#include "platform/report/column_table.h"
#include "statement/reports/totals/printed_totals.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace statement {

class TotalsAccumulator;

// Where a total row takes its figures, worked out when the row prints.
using TotalsSource = std::function<PrintedTotals()>;

TotalsSource totalsOf(const TotalsAccumulator& accumulator);
// Sales less the returns and bonus shipments gathered by `returns`, with
// their bonus-cost line (PrintedTotals::net).
TotalsSource netOf(TotalsSource sales, const TotalsAccumulator& returns);

// The bonus-cost line between a returns-and-bonus total and the net row
// below it: its caption and, under Lucro Total, minus the cost of the goods
// given as bonus among `returns`, printed only when that cost is not zero.
// It goes at the net row's place, added to the band before it: the net row
// moves down by the line when it prints.
void addBonusCostLine(report::Band& band, double topMm, const report::ColumnTable& columns,
                      const QString& caption, const TotalsAccumulator& returns);

// The figures of `totals` under every column of `table` that prints one
// (amounts and ratios), each with its column's mask or the one `masks`
// gives for that column number; the columns in `skip` stay empty.
std::vector<report::Cell> figureCells(const report::ColumnTable& table, const TotalsSource& totals,
                                      const std::map<int, QString>& masks = {},
                                      const std::set<int>& skip = {});

// The margin of `totals` alone under a column (the "0.00 %" line of a row).
report::Cell marginCell(int column, const TotalsSource& totals, const QString& mask);

// A total row of a sales table: its caption, the figures of the rows it
// totals, and under column 6 the average payment term of its window as the
// statement gives it (an average over the invoices, not of the rows).
std::vector<report::Cell> salesTotalRow(const QString& caption, const report::ColumnTable& columns,
                                        const TotalsSource& totals, const char* averageTerm,
                                        const std::map<int, QString>& masks = {});

} // namespace statement
