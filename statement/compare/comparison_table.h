#pragma once

#include "platform/core/variant.h"
#include "statement/compare/period_comparison.h"

#include <QStringList>

#include <vector>

namespace statement {

// The fields of a compared figure, in the order the report and the files
// show them: the current period's net sale, profit and margin, the other
// period's, and the changes (Δ net sale, Δ %, Δ profit, Δ %, Δ margin in
// percentage points).
QStringList comparedFigureFields();
// Their values; an empty side or change is Null.
std::vector<core::Variant> comparedFigureValues(const ComparedFigures& figures);

// The comparison as a table, one row per joined row: the customer (the
// by-customer form), product, description and unit, then the compared
// figures. The report walks it and the command line writes it to its
// xlsx and CSV files.
QStringList comparisonFields(bool byCustomer);
std::vector<std::vector<core::Variant>> comparisonRows(const PeriodComparison& comparison);

} // namespace statement
