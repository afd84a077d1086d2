#pragma once

#include <QString>
#include <QStringList>

namespace db::sql {

// A statement with its ":NAME" parameters replaced by "$1", "$2", ...
// numbered in order of first appearance; every occurrence of a name (in any
// letter case) is the same number.
struct ParsedStatement {
    QString text;
    QStringList names; // names[i] is $i+1, upper-case
};

// Finds ":NAME" (NAME of letters, digits, '_', '$', '#') outside '...'
// strings (also E'...' with backslash escapes), "..." identifiers, -- and
// /* */ comments and $tag$ quoted text, all read as PostgreSQL reads them;
// "::" (the cast), ":=" and the ':' of an array slice ("a[1:2]", directly
// inside brackets) are not parameters.
ParsedStatement parseParameters(const QString& statement);

} // namespace db::sql
