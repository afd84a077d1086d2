#pragma once

#include <QString>

namespace db {
class Query;
}

namespace statement {

// Writes the query's visible rows to a CSV file in UTF-8: a header of the
// column names, then one line per row; fields separated by ';', numbers as
// the exact decimal text the database returned ('.' decimal point), dates
// as ISO 8601 (yyyy-mm-dd, with "Thh:mm:ss" when there is a time of day),
// nulls empty, a text holding ';', '"' or a line break in double quotes.
// The file appears only once complete; a failure throws core::Error. The
// query's current row does not move.
void writeQueryCsv(db::Query& query, const QString& fileName);

} // namespace statement
