// The column sort of caller-written statements (OrdenarPorColuna) on any
// statement and column name. Input: the column name on the first line, the
// statement after it.
#include "fuzz/fuzz_support.h"
#include "lookup/ordenar_por_coluna.h"
#include "platform/db/sql/identifier.h"
#include "platform/db/sql/lexer.h"

#include <QMultiHash>

namespace {

using db::sql::Token;

bool isProtected(const Token& token)
{
    return token.kind == Token::Kind::String || token.kind == Token::Kind::Quoted ||
           token.kind == Token::Kind::Dollar || token.kind == Token::Kind::Comment;
}

// A string, name, comment or dollar-quoted text that ends before the text
// does: text appended after it stays outside it.
bool isClosed(const Token& token)
{
    const auto retokenized = db::sql::tokenize(QString(token.text + QStringLiteral("\n x")));
    return retokenized.front().text == token.text;
}

// A token's text as the check compares it: a comment without the blanks
// at its ends (trimming a condition may drop the carriage return the
// tokenizer counts into a "--" comment).
QString protectedText(const Token& token)
{
    return token.kind == Token::Kind::Comment ? token.text.trimmed() : token.text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Lines input = fuzz::firstLine(fuzz::text(data, size));
    const QString& column = input.first;
    const QString& statement = input.rest;

    QMultiHash<QString, int> allowed; // the texts sorting may leave in strings, names and comments
    for (const Token& token : db::sql::tokenize(statement)) {
        if (!isProtected(token))
            continue;
        if (!isClosed(token))
            return 0; // an unfinished string or comment swallows whatever follows; the server refuses it
        allowed.insert(protectedText(token), 0);
    }
    allowed.insert(db::sql::quotedIdentifier(column), 0);
    allowed.insert(QStringLiteral("/* ORDER ASC */"), 0);
    allowed.insert(QStringLiteral("/* ORDER DESC */"), 0);

    QString sorted = statement;
    for (int click = 0; click < 3; ++click) {
        sorted = lookup::sortedStatement(sorted, column);
        for (const Token& token : db::sql::tokenize(sorted))
            if (isProtected(token))
                fuzz::require(allowed.contains(protectedText(token)),
                              "sorting makes no new string, name or comment out of the statement's text");
    }
    return 0;
}
