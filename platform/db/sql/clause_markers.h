#pragma once

#include <QString>
#include <QStringList>

namespace db::sql {

// The screens that search or sort a query keep its statement as lines with
// two marker lines: the search condition goes after the WHERE marker, the
// sort after the ORDER BY marker. Editing by line keeps the caller's own
// statement untouched.
inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// The index of the last line that holds the marker as a comment, or -1 when
// none does. The marker's text inside a string or a quoted name (a column
// alias, say) is no marker.
qsizetype lastMarkerLine(const QStringList& lines, const QString& marker);

// Sorts the statement by one result column, ascending: everything from the
// last ORDER BY marker line on is replaced by that marker and
// "ORDER BY <quoted column>". Without such a line a WHERE marker line is
// appended first. Sorting again therefore replaces the sort.
void orderByColumn(QStringList& lines, const QString& columnName);

} // namespace db::sql
