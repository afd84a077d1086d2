#pragma once

#include "statement/batch/csv_file.h"

class QIODevice;

namespace statement {

struct PeriodComparison;

// The comparison's rows (comparison_table.h) as the command line writes a
// statement's rows: a CSV file in the rules of writeQueryCsv (';', the
// format's decimal point and byte order mark, nulls empty, UTF-8).
void writeComparisonCsv(const PeriodComparison& comparison, QIODevice& output,
                        const CsvFormat& format = machineCsv());

} // namespace statement
