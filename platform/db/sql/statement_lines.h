#pragma once

#include <QString>
#include <QStringList>

namespace db::sql {

// Statements that grids and lookup dialogs re-sort are kept as lines with
// marker comments: the search condition follows the WHERE marker and the
// sort line follows the ORDER BY marker, so each can be replaced in place.
inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// The name as an SQL quoted identifier: in double quotes, inner double
// quotes doubled.
QString quotedIdentifier(const QString& name);

// The index of the last line containing the marker; -1 when none does.
qsizetype lastMarkerLine(const QStringList& lines, const QString& marker);

// Orders the statement by one result column, ascending: everything from the
// last ORDER BY marker line on is replaced (without one, a WHERE marker line
// is appended first) by the marker and "ORDER BY <quoted column>". Sorting
// again therefore replaces the ordering instead of adding one.
void orderByColumn(QStringList& lines, const QString& columnName);

} // namespace db::sql
