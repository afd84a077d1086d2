#pragma once

#include "statement/reports/drill_lines.h"

namespace db {
class Query;
}

namespace statement {

class ReportInputs;

// Opens on `items` the invoice items behind a printed line (drill-down,
// ours): Q_ItensVenda or Q_ItensDevolucao, bound with the run's request and
// lists as the statements were, and with the line's keys. Database errors
// are thrown.
void openDrillItems(db::Query& items, ReportInputs& run, const DrillLine& line);

} // namespace statement
