#pragma once

#include <QString>

namespace db::sql {

// The name as a quoted SQL identifier: in double quotes, inner double quotes
// doubled, so any name (a column alias written by a caller, say) stays one
// identifier and never becomes code.
QString quotedIdentifier(const QString& name);

} // namespace db::sql
