/*
 * Quotes column names and replaces the sort line at the end of a statement kept as marked lines.
 */
#include "platform/db/sql/statement_lines.h"

namespace db::sql {

QString quotedIdentifier(const QString& name)
{
    QString quoted = name;
    // Doubling keeps an inner quote from ending the identifier: a"b becomes "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

qsizetype lastMarkerLine(const QStringList& lines, const QString& marker)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines.at(i).contains(marker))
            return i;
    return -1;
}

void orderByColumn(QStringList& lines, const QString& columnName)
{
    // The old marker line is erased as well, since both lines are appended again below.
    const qsizetype marker = lastMarkerLine(lines, kOrderByMarker);
    if (marker >= 0)
        lines.erase(lines.begin() + marker, lines.end());
    else
        lines.append(kWhereMarker);
    lines << kOrderByMarker << QStringLiteral("ORDER BY ") + quotedIdentifier(columnName);
}

} // namespace db::sql
