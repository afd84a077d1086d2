#pragma once

// Reads a generated statement report the way its reader does: the texts of
// one printed line under the columns of the report's table.

#include "platform/report/column_table.h"
#include "platform/report/document.h"

#include <QString>

#include <map>
#include <ostream>
#include <vector>

// Readable texts in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace statement::testing {

// The texts of one printed line, by column number (1 holds the caption).
using PrintedRow = std::map<int, QString>;

// Every line whose caption (the text at column 1) is `caption`, in print
// order; lineOffsetMm reads the line that far below it instead.
std::vector<PrintedRow> rowsCaptioned(const report::Document& document, const QString& caption,
                                      const report::ColumnTable& columns, double lineOffsetMm = 0);

} // namespace statement::testing
