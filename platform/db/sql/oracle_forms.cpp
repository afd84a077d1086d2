/*
 * Turns one Oracle-style statement into the PostgreSQL statements to run, working on tokens so
 * that quoted text and comments stay as they are. rewriteOracleForms tokenizes the text, rewrites
 * names over the whole token list, then asks findBlockBody whether it is an anonymous block.
 * Without a block, rewriteStatement treats the tokens as one statement; with one, the body is
 * split and each part either becomes a SELECT of a procedure or goes through rewriteStatement by
 * itself. Names are rewritten first, so the later steps meet a three-part name as one token with
 * its parentheses already in the text.
 */
#include "platform/db/sql/oracle_forms.h"

#include "platform/db/sql/lexer.h"

#include <QSet>

namespace db::sql {

namespace {

using Tokens = std::vector<Token>;

// Index of the next significant token at or after `from`, or tokens.size().
std::size_t nextSignificant(const Tokens& tokens, std::size_t from)
{
    while (from < tokens.size() && !tokens[from].isSignificant())
        ++from;
    return from;
}

// Searches strictly below `before`; tokens.size() means none, so callers test the result against
// the same bound as for nextSignificant.
std::size_t previousSignificant(const Tokens& tokens, std::size_t before)
{
    while (before > 0) {
        --before;
        if (tokens[before].isSignificant())
            return before;
    }
    return tokens.size();
}

bool startsWith(const Tokens& tokens, std::size_t at, std::initializer_list<QLatin1String> words)
{
    for (const QLatin1String word : words) {
        at = nextSignificant(tokens, at);
        if (at >= tokens.size() || !tokens[at].isWord(word))
            return false;
        ++at;
    }
    return true;
}

// "A.B.C" -> "A.B__C" (adding "()" when no argument list follows) and
// SYSDATE -> LOCALTIMESTAMP(0), in place.
void rewriteNames(Tokens& tokens)
{
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].isIdentifier())
            continue;
        // A word right after '.' is a later part of a name, and after ':' a parameter, so
        // T.SYSDATE and :SYSDATE keep their text.
        const bool afterDot = i > 0 && (tokens[i - 1].isSymbol('.') || tokens[i - 1].isSymbol(':'));
        if (afterDot)
            continue;
        // The five tokens have to touch, with no space between them, and a further dot rules the
        // name out: A.B.C.D stays as it is.
        const bool threeParts = i + 4 < tokens.size() && tokens[i + 1].isSymbol('.') &&
                                tokens[i + 2].isIdentifier() && tokens[i + 3].isSymbol('.') &&
                                tokens[i + 4].isIdentifier() &&
                                !(i + 5 < tokens.size() && tokens[i + 5].isSymbol('.'));
        if (threeParts) {
            QString name = tokens[i].text + QLatin1Char('.') + tokens[i + 2].text + QLatin1String("__") +
                           tokens[i + 4].text;
            // Looked up before the erase below, while i + 5 still points just past the name. A
            // space before '(' is allowed, so "A.B.C (1)" gets no extra "()".
            const std::size_t following = nextSignificant(tokens, i + 5);
            if (following >= tokens.size() || !tokens[following].isSymbol('('))
                name += QLatin1String("()");
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1),
                         tokens.begin() + static_cast<std::ptrdiff_t>(i + 5));
            tokens[i].text = name;
            continue;
        }
        const bool followedByDot = i + 1 < tokens.size() && tokens[i + 1].isSymbol('.');
        if (tokens[i].isWord(QLatin1String("SYSDATE")) && !followedByDot)
            tokens[i].text = QStringLiteral("LOCALTIMESTAMP(0)");
    }
}

// Statement-level forms on one statement's tokens.
void rewriteStatement(Tokens& tokens)
{
    const std::size_t first = nextSignificant(tokens, 0);
    if (first >= tokens.size())
        return;
    if (tokens[first].isWord(QLatin1String("DELETE"))) {
        const std::size_t target = nextSignificant(tokens, first + 1);
        // FROM goes in directly behind DELETE with its own leading space, and the space already
        // there separates it from the table. A DELETE with nothing after it stays unchanged.
        if (target < tokens.size() && !tokens[target].isWord(QLatin1String("FROM")))
            tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(first + 1),
                          Token{Token::Kind::Word, QStringLiteral(" FROM")});
    } else if (startsWith(tokens, first, {QLatin1String("SET"), QLatin1String("ROLE")})) {
        for (std::size_t i = first; i < tokens.size(); ++i) {
            if (tokens[i].isWord(QLatin1String("IDENTIFIED"))) {
                // Drop the password clause up to the end of the statement.
                std::size_t end = i;
                while (end < tokens.size() && !tokens[end].isSymbol(';'))
                    ++end;
                // The ';' itself stays. With the spaces in front dropped as well, "SET ROLE r
                // IDENTIFIED BY p;" ends as "SET ROLE r;".
                tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i),
                             tokens.begin() + static_cast<std::ptrdiff_t>(end));
                while (i > 0 && tokens[i - 1].kind == Token::Kind::Space)
                    tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(--i));
                break;
            }
        }
    }
}

// Words that begin a statement rather than name a procedure.
bool isStatementKeyword(const Token& token)
{
    // Entries are upper-case because the lookup upper-cases the token. Without this list a bare
    // COMMIT in a block would pass for a procedure and become SELECT COMMIT().
    static const QSet<QString> keywords = {
        QStringLiteral("SELECT"),   QStringLiteral("INSERT"),    QStringLiteral("UPDATE"),
        QStringLiteral("DELETE"),   QStringLiteral("MERGE"),     QStringLiteral("COMMIT"),
        QStringLiteral("ROLLBACK"), QStringLiteral("SAVEPOINT"), QStringLiteral("SET"),
        QStringLiteral("LOCK"),     QStringLiteral("WITH"),      QStringLiteral("VALUES"),
        QStringLiteral("CALL"),     QStringLiteral("EXECUTE"),   QStringLiteral("TRUNCATE"),
        QStringLiteral("CREATE"),   QStringLiteral("DROP"),      QStringLiteral("ALTER"),
        QStringLiteral("GRANT"),    QStringLiteral("REVOKE")};
    return token.kind == Token::Kind::Word && keywords.contains(token.text.toUpper());
}

// A block statement "X", "X.Y", "X(args)": a procedure call.
bool isProcedureCall(const Tokens& tokens)
{
    std::size_t i = nextSignificant(tokens, 0);
    if (i >= tokens.size() || !tokens[i].isIdentifier() || isStatementKeyword(tokens[i]))
        return false;
    ++i;
    while (i + 1 < tokens.size() && tokens[i].isSymbol('.') && tokens[i + 1].isIdentifier())
        i += 2;
    i = nextSignificant(tokens, i);
    if (i < tokens.size() && tokens[i].isSymbol('(')) {
        // For "P(f(1), 2)" the depth runs 1, 2, 1, 0 and the loop stops at the outer ')'. A list
        // that never closes leaves i at the end and is no call.
        int depth = 0;
        for (; i < tokens.size(); ++i) {
            if (tokens[i].isSymbol('('))
                ++depth;
            else if (tokens[i].isSymbol(')') && --depth == 0)
                break;
        }
        if (i >= tokens.size())
            return false;
        i = nextSignificant(tokens, i + 1);
    }
    // Anything left after the name or its arguments means another kind of statement, such as "P(1)
    // + 2".
    return i >= tokens.size();
}

QString trimmedText(const Tokens& tokens)
{
    return join(tokens).trimmed();
}

// Splits at top-level ';' (not inside parentheses).
std::vector<Tokens> splitStatements(const Tokens& tokens, std::size_t from, std::size_t to)
{
    // Starts with one empty part, so what follows the last ';' becomes a part too: " a; b; " gives
    // a, b and a blank one, which rewriteOracleForms skips.
    std::vector<Tokens> statements(1);
    int depth = 0;
    for (std::size_t i = from; i < to; ++i) {
        const Token& token = tokens[i];
        if (token.isSymbol('('))
            ++depth;
        else if (token.isSymbol(')'))
            --depth;
        if (token.isSymbol(';') && depth == 0)
            statements.emplace_back();
        else
            statements.back().push_back(token);
    }
    return statements;
}

// An anonymous block "BEGIN ... END;": the range of its body, or nothing.
bool findBlockBody(const Tokens& tokens, std::size_t& bodyFrom, std::size_t& bodyTo)
{
    const std::size_t begin = nextSignificant(tokens, 0);
    if (begin >= tokens.size() || !tokens[begin].isWord(QLatin1String("BEGIN")))
        return false;
    std::size_t last = previousSignificant(tokens, tokens.size());
    if (last < tokens.size() && tokens[last].isSymbol(';'))
        last = previousSignificant(tokens, last);
    if (last >= tokens.size() || last <= begin || !tokens[last].isWord(QLatin1String("END")))
        return false;
    // An empty body is no block either: for "BEGIN END" afterBegin equals last.
    const std::size_t afterBegin = nextSignificant(tokens, begin + 1);
    if (afterBegin >= last || tokens[afterBegin].isSymbol(';'))
        return false; // "BEGIN;" starts a transaction
    // The range leaves out both BEGIN and END, bodyTo being one past the body. The outputs are
    // written only when the result is true.
    bodyFrom = begin + 1;
    bodyTo = last;
    return true;
}

} // namespace

QStringList rewriteOracleForms(const QString& statement)
{
    Tokens tokens = tokenize(statement);
    rewriteNames(tokens);

    std::size_t bodyFrom = 0;
    std::size_t bodyTo = 0;
    if (!findBlockBody(tokens, bodyFrom, bodyTo)) {
        rewriteStatement(tokens);
        return {join(tokens)};
    }
    QStringList statements;
    for (Tokens& part : splitStatements(tokens, bodyFrom, bodyTo)) {
        const QString text = trimmedText(part);
        // NULL is Oracle's do-nothing statement; a block holding nothing else gives an empty list.
        if (text.isEmpty() || text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
            continue;
        if (isProcedureCall(part)) {
            statements.append(QStringLiteral("SELECT ") + text +
                              (text.endsWith(QLatin1Char(')')) ? QString() : QStringLiteral("()")));
            continue;
        }
        // Done per part, so that DELETE and SET ROLE are recognised at the start of each statement
        // in the block. The text is joined again because the tokens may have changed.
        rewriteStatement(part);
        statements.append(trimmedText(part));
    }
    return statements;
}

} // namespace db::sql
