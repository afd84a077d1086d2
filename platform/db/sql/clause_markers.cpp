/*
 * Finds marker comments in a statement kept as lines, and rewrites its sort clause from there on.
 */
#include "platform/db/sql/clause_markers.h"

#include "platform/db/sql/identifier.h"
#include "platform/db/sql/lexer.h"

namespace db::sql {

qsizetype lastMarkerLine(const QStringList& lines, const QString& marker)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (!lines.at(i).contains(marker))
            continue;
        // The plain text search above spares most lines the tokenizer, which is needed to tell a
        // comment from a string.
        for (const Token& token : tokenize(lines.at(i)))
            if (token.kind == Token::Kind::Comment && token.text.contains(marker))
                return i;
    }
    return -1;
}

void orderByColumn(QStringList& lines, const QString& columnName)
{
    const qsizetype marker = lastMarkerLine(lines, kOrderByMarker);
    if (marker >= 0)
        lines.resize(marker);
    else
        lines.append(kWhereMarker);
    lines << kOrderByMarker << QStringLiteral("ORDER BY ") + quotedIdentifier(columnName);
}

} // namespace db::sql
