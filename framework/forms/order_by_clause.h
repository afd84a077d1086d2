#pragma once

#include <QString>
#include <QStringList>

namespace framework {

// Orders a statement held as lines by one result column, ascending, as a
// click on a grid's column title does: everything from the last line
// holding "/* Clausula ORDER BY */" on is replaced; without such a line a
// "/* Clausula WHERE */" marker line is appended first. Then come the
// marker line "/* Clausula ORDER BY */" and "ORDER BY " with the column
// name as a quoted identifier. Clicking again therefore replaces the
// ordering instead of adding one.
void orderByColumn(QStringList& sql, const QString& fieldName);

// The name as an SQL quoted identifier: in double quotes, inner double
// quotes doubled.
QString quotedIdentifier(const QString& name);

} // namespace framework
