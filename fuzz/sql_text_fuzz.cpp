// The statement text tools of platform/db/sql on any text: the tokenizer, the
// ":NAME" parameter parser and the Oracle-form rewrite.
#include "fuzz/fuzz_support.h"
#include "platform/db/sql/lexer.h"
#include "platform/db/sql/oracle_forms.h"
#include "platform/db/sql/parameters.h"

#include <algorithm>

namespace {

using db::sql::Token;

// As PostgreSQL reads names: every character beyond ASCII may stand in one.
bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#' || c.unicode() >= 0x80;
}

void checkParameters(const QString& statement)
{
    const db::sql::ParsedStatement parsed = db::sql::parseParameters(statement);
    for (const QString& name : parsed.names) {
        fuzz::require(!name.isEmpty() && name == name.toUpper(), "parameter names are upper-case words");
        fuzz::require(std::all_of(name.begin(), name.end(), isNameCharacter),
                      "parameter names hold only name characters");
        fuzz::require(parsed.names.count(name) == 1, "each name is listed once");
    }
    if (parsed.names.isEmpty())
        fuzz::require(parsed.text == statement, "a statement without parameters is sent as written");
    // A '$' outside a dollar quote or a name is no PostgreSQL; there "$1"
    // may join it into a dollar-quote opener, so the check skips such text.
    const auto tokens = db::sql::tokenize(statement);
    const bool strayDollar =
        std::any_of(tokens.begin(), tokens.end(), [](const Token& token) { return token.isSymbol('$'); });
    if (!strayDollar)
        fuzz::require(db::sql::parseParameters(parsed.text).names.isEmpty(),
                      "the numbered statement has no parameter left");
}

// The significant tokens of the text's first statement (up to a ';'), in
// upper case.
QStringList firstStatementTokens(const QString& text)
{
    QStringList result;
    for (const Token& token : db::sql::tokenize(text)) {
        if (token.isSymbol(';'))
            break;
        if (token.isSignificant())
            result << token.text.toUpper();
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString statement = fuzz::text(data, size);
    fuzz::require(db::sql::join(db::sql::tokenize(statement)) == statement, "the tokens give the text back");
    checkParameters(statement);
    for (const QString& rewritten : db::sql::rewriteOracleForms(statement)) {
        checkParameters(rewritten);
        const QStringList tokens = firstStatementTokens(rewritten);
        if (tokens.size() >= 2 && tokens[0] == u"SET" && tokens[1] == u"ROLE")
            fuzz::require(!tokens.contains(QStringLiteral("IDENTIFIED")),
                          "a role's password never reaches the server");
    }
    return 0;
}
