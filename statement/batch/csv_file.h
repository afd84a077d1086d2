#pragma once

#include <QChar>

class QIODevice;

namespace db {
class Query;
}

namespace statement {

// How a CSV file writes what is not text.
struct CsvFormat {
    // A byte order mark first, by which a spreadsheet knows UTF-8.
    bool byteOrderMark = false;
    QChar decimalPoint = u'.';
    // Dates day first (dd/mm/yyyy [hh:mm:ss]) instead of ISO 8601.
    bool dayFirstDates = false;
};

// For programs: '.' decimal point, ISO dates, no byte order mark.
CsvFormat machineCsv();
// For a spreadsheet with Brazilian settings, which opens it without an
// import step: a byte order mark, decimal comma, dd/mm/yyyy dates.
CsvFormat brazilianSpreadsheetCsv();

// Writes the query's visible rows to a CSV file in UTF-8: a header of the
// column names, then one line per row; fields separated by ';', numbers as
// the exact decimal text the database returned (with the format's decimal
// point, no grouping), dates as ISO 8601 (yyyy-mm-dd, with "Thh:mm:ss" when
// there is a time of day) or day first, nulls empty, a text holding ';',
// '"' or a line break in double quotes. The query's current row does not
// move. Failed writes are the device's to report (a staged file fails when
// it is committed).
void writeQueryCsv(db::Query& query, QIODevice& output, const CsvFormat& format = machineCsv());

} // namespace statement
