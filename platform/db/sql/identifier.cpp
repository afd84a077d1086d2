/*
 * Quotes a name for use in SQL: a"b becomes "a""b".
 */
#include "platform/db/sql/identifier.h"

namespace db::sql {

QString quotedIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace db::sql
