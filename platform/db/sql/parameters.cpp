/*
 * Builds the "$n" form of a statement in one pass over its tokens, copying whatever is not a
 * parameter unchanged and collecting the names as they appear.
 */
#include "platform/db/sql/parameters.h"

#include "platform/db/sql/lexer.h"

namespace db::sql {

ParsedStatement parseParameters(const QString& statement)
{
    const std::vector<Token> tokens = tokenize(statement);
    ParsedStatement parsed;
    // The open brackets and parentheses around the current token: a ':'
    // directly inside [...] separates the bounds of an array slice.
    QString open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.isSymbol('(') || token.isSymbol('['))
            open += token.text;
        else if ((token.isSymbol(')') || token.isSymbol(']')) && !open.isEmpty())
            open.chop(1);
        if (token.isSymbol(':')) {
            const Token* next = i + 1 < tokens.size() ? &tokens[i + 1] : nullptr;
            if (next && (next->isSymbol(':') || next->isSymbol('='))) {
                // "::" cast or ":=" assignment
                parsed.text += token.text + next->text;
                // The second symbol is skipped too; otherwise the last ':' of "x::int" would turn
                // int into a parameter.
                ++i;
                continue;
            }
            // Only the innermost opener counts: in "a[1:n]" the ':' is a bound, but in "a[(:n)]"
            // it starts a parameter.
            const bool inSlice = open.endsWith(QLatin1Char('['));
            if (next && next->kind == Token::Kind::Word && !inSlice) {
                const QString name = next->text.toUpper();
                // ":a + :b + :A" becomes "$1 + $2 + $1" with names A and B.
                qsizetype index = parsed.names.indexOf(name);
                if (index < 0) {
                    parsed.names.append(name);
                    index = parsed.names.size() - 1;
                }
                parsed.text += QLatin1Char('$') + QString::number(index + 1);
                ++i;
                continue;
            }
        }
        parsed.text += token.text;
    }
    return parsed;
}

} // namespace db::sql
