#include "platform/db/sql/lexer.h"

namespace db::sql {

namespace {

// Character classes as PostgreSQL's scanner has them: only ASCII counts as
// white space or digits, and every non-ASCII character may be part of an
// identifier or a dollar-quote tag.
bool isSpace(QChar c)
{
    switch (c.unicode()) {
    case ' ':
    case '\t':
    case '\n':
    case '\r':
    case '\f':
    case '\v':
        return true;
    default:
        return false;
    }
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isIdentifierStart(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_') || c.unicode() >= 0x80;
}

bool isWordStart(QChar c)
{
    return isIdentifierStart(c) || isDigit(c);
}

// '#' too: Oracle allows it in names (and bind names).
bool isWordPart(QChar c)
{
    return isWordStart(c) || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// Length of a "$tag$" opener at `at`, or 0.
qsizetype dollarTagLength(QStringView text, qsizetype at)
{
    qsizetype i = at + 1;
    if (i < text.size() && !isIdentifierStart(text[i]) && text[i] != QLatin1Char('$'))
        return 0; // $1: a positional parameter; a lone '$'
    while (i < text.size() && (isIdentifierStart(text[i]) || isDigit(text[i])))
        ++i;
    return i < text.size() && text[i] == QLatin1Char('$') ? i - at + 1 : 0;
}

// End (exclusive) of a quoted run opened at `at` by `quote`; a doubled quote
// stands for itself; with backslash escapes a backslash protects the next
// character. An unterminated run ends with the text.
qsizetype quotedEnd(QStringView text, qsizetype at, QChar quote, bool backslashEscapes)
{
    qsizetype i = at + 1;
    while (i < text.size()) {
        if (backslashEscapes && text[i] == QLatin1Char('\\')) {
            i += 2;
            continue;
        }
        if (text[i] == quote) {
            if (i + 1 < text.size() && text[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return text.size();
}

// End (exclusive) of a "--" comment: before the next line feed or carriage
// return.
qsizetype lineCommentEnd(QStringView text, qsizetype at)
{
    qsizetype i = at + 2;
    while (i < text.size() && text[i] != QLatin1Char('\n') && text[i] != QLatin1Char('\r'))
        ++i;
    return i;
}

// End (exclusive) of a "/* */" comment opened at `at`; comments nest. An
// unterminated comment ends with the text.
qsizetype blockCommentEnd(QStringView text, qsizetype at)
{
    int depth = 0;
    qsizetype i = at;
    while (i + 1 < text.size()) {
        if (text[i] == QLatin1Char('/') && text[i + 1] == QLatin1Char('*')) {
            ++depth;
            i += 2;
        } else if (text[i] == QLatin1Char('*') && text[i + 1] == QLatin1Char('/')) {
            i += 2;
            if (--depth == 0)
                return i;
        } else {
            ++i;
        }
    }
    return text.size();
}

} // namespace

bool Token::isIdentifier() const
{
    return kind == Kind::Word && !isDigit(text[0]);
}

std::vector<Token> tokenize(QStringView text)
{
    std::vector<Token> tokens;
    qsizetype i = 0;
    auto push = [&](Token::Kind kind, qsizetype end) {
        tokens.push_back(Token{kind, text.mid(i, end - i).toString()});
        i = end;
    };
    while (i < text.size()) {
        const QChar c = text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (isSpace(c)) {
            qsizetype end = i + 1;
            while (end < text.size() && isSpace(text[end]))
                ++end;
            push(Token::Kind::Space, end);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            push(Token::Kind::Comment, lineCommentEnd(text, i));
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            push(Token::Kind::Comment, blockCommentEnd(text, i));
        } else if (c == QLatin1Char('\'')) {
            push(Token::Kind::String, quotedEnd(text, i, c, false));
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && next == QLatin1Char('\'')) {
            push(Token::Kind::String, quotedEnd(text, i + 1, next, true));
        } else if (c == QLatin1Char('"')) {
            push(Token::Kind::Quoted, quotedEnd(text, i, c, false));
        } else if (c == QLatin1Char('$') && dollarTagLength(text, i) > 0) {
            const qsizetype tagLength = dollarTagLength(text, i);
            const QStringView tag = text.mid(i, tagLength);
            const qsizetype close = text.indexOf(tag, i + tagLength);
            push(Token::Kind::Dollar, close < 0 ? text.size() : close + tagLength);
        } else if (isWordStart(c)) {
            qsizetype end = i + 1;
            while (end < text.size() && isWordPart(text[end]))
                ++end;
            push(Token::Kind::Word, end);
        } else {
            push(Token::Kind::Symbol, i + 1);
        }
    }
    return tokens;
}

QString join(const std::vector<Token>& tokens)
{
    QString text;
    for (const Token& token : tokens)
        text += token.text;
    return text;
}

} // namespace db::sql
