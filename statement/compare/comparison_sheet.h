#pragma once

class QString;

namespace statement {

struct PeriodComparison;

// The comparison's rows (comparison_table.h) to an xlsx file: a "Relatório"
// sheet of numbers and texts under a caption row of the field names, an
// empty value an empty cell. The command line's --xlsx and the screen's
// Exportar write it.
void writeComparisonXlsx(const PeriodComparison& comparison, const QString& fileName);

} // namespace statement
