/*
 * Rewrites the ordering of an SQL statement kept as a list of lines, using marker comments to find
 * the part to replace.
 */
#include "framework/forms/order_by_clause.h"

namespace framework {
namespace {

const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");
const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");

} // namespace

QString quotedIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

void orderByColumn(QStringList& sql, const QString& fieldName)
{
    qsizetype marker = -1;
    // Searching backwards stops at the last marker, so lines before it, even ones holding an
    // earlier marker, are kept.
    for (qsizetype i = sql.size() - 1; i >= 0; --i) {
        if (sql.at(i).contains(kOrderByMarker)) {
            marker = i;
            break;
        }
    }
    if (marker >= 0)
        sql.erase(sql.begin() + marker, sql.end());
    else
        sql.append(kWhereMarker);
    sql.append(kOrderByMarker);
    sql.append(QStringLiteral("ORDER BY ") + quotedIdentifier(fieldName));
}

} // namespace framework
