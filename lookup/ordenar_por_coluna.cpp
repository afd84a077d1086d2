#include "lookup/ordenar_por_coluna.h"

#include "lookup/dialog_parts.h"
#include "platform/core/abort.h"
#include "platform/db/query.h"
#include "platform/db/sql/identifier.h"
#include "platform/db/sql/lexer.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid/data_grid.h"

namespace lookup {

namespace {

using db::sql::Token;
using Tokens = std::vector<Token>;

const QString kAscending = QStringLiteral(" ASC /* ORDER ASC */");
const QString kDescending = QStringLiteral(" DESC /* ORDER DESC */");

std::size_t nextSignificant(const Tokens& tokens, std::size_t from)
{
    while (from < tokens.size() && !tokens[from].isSignificant())
        ++from;
    return from;
}

bool isWordFollowedBy(const Tokens& tokens, std::size_t at, QLatin1String word,
                      std::initializer_list<QLatin1String> following)
{
    if (!tokens[at].isWord(word))
        return false;
    if (following.size() == 0)
        return true;
    const std::size_t next = nextSignificant(tokens, at + 1);
    if (next >= tokens.size())
        return false;
    for (const QLatin1String candidate : following)
        if (tokens[next].isWord(candidate))
            return true;
    return false;
}

// Where a statement's own clauses stand, as token indexes: the first WHERE
// and the ORDER BY outside parentheses (so not those of a subquery, a window
// or an aggregate), and the clauses that must stay after the sort (LIMIT,
// OFFSET, FETCH, FOR UPDATE). Text in strings, quoted names and comments
// is never taken for a clause.
struct Clauses {
    std::size_t where;
    std::size_t orderBy;
    std::size_t orderByEnd; // the token after BY
    std::size_t tail;
};

Clauses findClauses(const Tokens& tokens)
{
    const std::size_t none = tokens.size();
    Clauses clauses{none, none, none, none};
    int depth = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].isSymbol('('))
            ++depth;
        else if (tokens[i].isSymbol(')'))
            --depth;
        if (depth != 0 || tokens[i].kind != Token::Kind::Word)
            continue;
        if (clauses.where == none && clauses.orderBy == none && tokens[i].isWord(QLatin1String("WHERE"))) {
            clauses.where = i;
        } else if (clauses.orderBy == none &&
                   isWordFollowedBy(tokens, i, QLatin1String("ORDER"), {QLatin1String("BY")})) {
            clauses.orderBy = i;
            clauses.orderByEnd = nextSignificant(tokens, i + 1) + 1;
        } else if (isWordFollowedBy(tokens, i, QLatin1String("LIMIT"), {}) ||
                   isWordFollowedBy(tokens, i, QLatin1String("OFFSET"), {}) ||
                   isWordFollowedBy(tokens, i, QLatin1String("FOR"), {}) ||
                   isWordFollowedBy(tokens, i, QLatin1String("FETCH"),
                                    {QLatin1String("FIRST"), QLatin1String("NEXT")})) {
            clauses.tail = i;
            break;
        }
    }
    return clauses;
}

bool isLineComment(const Token& token)
{
    return token.kind == Token::Kind::Comment && token.text.startsWith(QLatin1String("--"));
}

// The text of tokens [from, to); a line break follows when it would end
// inside a "--" comment, so that what is appended stays code.
QString textOf(const Tokens& tokens, std::size_t from, std::size_t to, bool trimmed)
{
    QString text;
    std::size_t last = to;
    for (std::size_t i = from; i < to; ++i) {
        text += tokens[i].text;
        if (tokens[i].kind != Token::Kind::Space)
            last = i;
    }
    if (trimmed)
        text = text.trimmed();
    const bool endsInComment = last < to && isLineComment(tokens[last]) && (trimmed || last + 1 == to);
    return endsInComment ? text + u'\n' : text;
}

} // namespace

QString sortedStatement(const QString& statement, const QString& columnName)
{
    const Tokens tokens = db::sql::tokenize(statement);
    const Clauses clauses = findClauses(tokens);
    const std::size_t none = tokens.size();
    const std::size_t bodyEnd = clauses.orderBy != none ? clauses.orderBy : clauses.tail;

    QString sorted = textOf(tokens, 0, clauses.where != none ? clauses.where : bodyEnd, false);
    if (clauses.where != none) {
        const QString condition = textOf(tokens, clauses.where + 1, bodyEnd, true);
        if (!condition.isEmpty())
            sorted += QStringLiteral(" where ") + condition;
    }
    const QString orderText =
        clauses.orderBy != none ? textOf(tokens, clauses.orderByEnd, clauses.tail, true) : QString();
    const QString quoted = db::sql::quotedIdentifier(columnName);
    const QString direction = orderText == quoted + kAscending ? kDescending : kAscending;
    // A statement already sorted by exactly that column runs unsorted.
    if (orderText != quoted)
        sorted += QStringLiteral(" order by ") + quoted + direction;
    if (clauses.tail != none)
        sorted += u' ' + textOf(tokens, clauses.tail, none, true);
    return sorted;
}

void OrdenarPorColuna(ui::DataGrid& grid, int column)
{
    db::Query* query = grid.query();
    if (!query || !query->isOpen() || column < 0 || column >= query->fieldCount())
        return;
    WaitCursor wait;
    const QStringList previous = query->sql();
    const QString columnName = query->fieldAt(column).name();
    query->close();
    query->setSql(sortedStatement(previous.join(QLatin1Char('\n')), columnName));
    try {
        query->open();
    } catch (const std::exception&) {
        ui::Dialogs::instance().error(QStringLiteral("Erro no filtro!"));
        query->close();
        query->setSql(previous);
        query->open();
        core::abort();
    }
}

} // namespace lookup
