#pragma once

class QIODevice;
class QString;

namespace db {
class Query;
}

namespace statement {

// Writes the query's visible rows to a CSV file in UTF-8: a header of the
// column names, then one line per row; fields separated by ';', numbers as
// the exact decimal text the database returned ('.' decimal point), dates
// as ISO 8601 (yyyy-mm-dd, with "Thh:mm:ss" when there is a time of day),
// nulls empty, a text holding ';', '"' or a line break in double quotes.
// The query's current row does not move. Failed writes are the device's to
// report (a staged file fails when it is committed).
void writeQueryCsv(db::Query& query, QIODevice& output);

// A text as a CSV field: in double quotes (its own doubled) when it holds
// ';', '"' or a line break.
QString csvField(const QString& text);

} // namespace statement
