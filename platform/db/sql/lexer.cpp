#include "platform/db/sql/lexer.h"

namespace db::sql {

namespace {

bool isWordStart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool isWordPart(QChar c)
{
    return isWordStart(c) || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// Length of a "$tag$" opener at `at`, or 0.
qsizetype dollarTagLength(QStringView text, qsizetype at)
{
    qsizetype i = at + 1;
    if (i < text.size() && text[i].isDigit())
        return 0; // $1: a positional parameter
    while (i < text.size() && (text[i].isLetterOrNumber() || text[i] == QLatin1Char('_')))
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

} // namespace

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
        if (c.isSpace()) {
            qsizetype end = i + 1;
            while (end < text.size() && text[end].isSpace())
                ++end;
            push(Token::Kind::Space, end);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const qsizetype newline = text.indexOf(QLatin1Char('\n'), i);
            push(Token::Kind::Comment, newline < 0 ? text.size() : newline);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype close = text.indexOf(QLatin1String("*/"), i + 2);
            push(Token::Kind::Comment, close < 0 ? text.size() : close + 2);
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
