// The lookup's search condition on any column name, column type, case
// option, operator and search text. Input lines: the column name; three
// selector characters (type, case option, operator; an operator selector past
// the list takes the operator from the next line); the operator text; the
// search text.
#include "fuzz/fuzz_support.h"
#include "lookup/search_statement.h"
#include "platform/core/error.h"
#include "platform/db/sql/clause_markers.h"
#include "platform/db/sql/identifier.h"
#include "platform/db/sql/lexer.h"
#include "platform/db/sql/parameters.h"

#include <optional>
#include <vector>

namespace {

using db::sql::Token;

// PostgreSQL's LIKE with its default escape character, the backslash; no
// value when the pattern ends in an escape, which the server refuses.
std::optional<bool> like(QStringView value, QStringView pattern)
{
    // Pattern pieces after escapes are resolved, so matching never has to look at a backslash
    // again: `a\%_` becomes the literal a, the literal percent sign and AnyOne.
    enum class Piece { Literal, AnyOne, AnyRun };
    std::vector<std::pair<Piece, QChar>> pieces;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\\') {
            // The increment steps onto the escaped character, so the loop does not read it again
            // as a wildcard: `\%` gives one literal percent sign and `\\` one literal backslash.
            if (++i == pattern.size())
                return std::nullopt;
            pieces.emplace_back(Piece::Literal, pattern[i]);
        } else if (c == u'%') {
            pieces.emplace_back(Piece::AnyRun, c);
        } else if (c == u'_') {
            pieces.emplace_back(Piece::AnyOne, c);
        } else {
            pieces.emplace_back(Piece::Literal, c);
        }
    }
    // reached[j]: the pieces so far can match the first j characters.
    const auto length = static_cast<std::size_t>(value.size());
    // One entry more than the value has characters: entry 0 stands for the empty prefix, which is
    // all that is reached before the first piece.
    std::vector<bool> reached(length + 1, false);
    reached[0] = true;
    for (const auto& [piece, c] : pieces) {
        // Each piece fills a fresh row from the previous one; updating in place would let a single
        // piece consume several characters. For the value "ab" and the pattern "a%", the reached
        // positions go from {0} to {1} after the literal and to {1, 2} after the run, so the last
        // entry is true.
        std::vector<bool> next(length + 1, false);
        bool any = false;
        for (std::size_t j = 0; j <= length; ++j) {
            // A run may match nothing or any number of characters, so it reaches the first
            // position reached before and all those after it.
            any = any || reached[j];
            if (piece == Piece::AnyRun)
                next[j] = any;
            else if (j < length && reached[j] &&
                     (piece == Piece::AnyOne || value[static_cast<qsizetype>(j)] == c))
                next[j + 1] = true;
        }
        reached = std::move(next);
    }
    // LIKE has to cover the whole value, so only the last position counts; "ab" against "a"
    // reaches 1 and fails.
    return reached[length];
}

// Maps the character at `at` into 0 to count - 1 by remainder, so any input selects something: 'A'
// is 65 and gives 2 for a count of 3. A missing character selects 0, which keeps short inputs
// usable.
int selector(const QString& selectors, qsizetype at, int count)
{
    return at < selectors.size() ? selectors[at].unicode() % count : 0;
}

void checkConditionText(const QString& condition, const QString& columnName)
{
    const std::vector<Token> tokens = db::sql::tokenize(condition);
    int quotedNames = 0;
    for (const Token& token : tokens) {
        fuzz::require(token.kind != Token::Kind::Comment && token.kind != Token::Kind::Dollar,
                      "the condition holds no comment or dollar-quoted text");
        if (token.kind == Token::Kind::Quoted) {
            // The name must come back as one token equal to its quoted form; a quote in the column
            // name that ended the quoting early would give a different token.
            fuzz::require(token.text == db::sql::quotedIdentifier(columnName),
                          "the only quoted name is the column's");
            ++quotedNames;
        }
        if (token.kind == Token::Kind::String)
            fuzz::require(token.text == u"'DD/MM/YYYY'" || token.text == u"'DD/MM/YYYY HH24:MI:SS'",
                          "the only literals are the fixed date formats");
    }
    fuzz::require(quotedNames == 1, "the column is named once");
    // This compares the list of distinct names, so it rules out a second parameter name but does
    // not count how often the one name is used.
    fuzz::require(db::sql::parseParameters(condition).names == QStringList{lookup::kSearchParam},
                  "the search text is one bound parameter");
}

void checkValue(const QString& operador, const QString& searched, const QString& value)
{
    // The caller has already required `operador` to be in the list. An unknown one would give -1
    // and be checked as a pattern operator.
    const int index = static_cast<int>(lookup::searchOperators().indexOf(operador));
    // The list's order matters here: its first three operators bind a LIKE pattern, the rest bind
    // the text itself. An operator added before position 3 would shift this split.
    if (index >= 3) {
        fuzz::require(value == searched, "a comparison binds the trimmed text");
        return;
    }
    const QString before = QStringLiteral("ab");
    const QString after = QStringLiteral("cd");
    // Extra characters go only where the operator allows them. For the text "x", Contendo is tried
    // on "abxcd", Iniciado on "xcd" and the remaining pattern operator on "abx".
    const QString around = operador == u"Contendo"   ? before + searched + after
                           : operador == u"Iniciado" ? searched + after
                                                     : before + searched;
    // This stands before the next check, which dereferences the results. Whether `like` gives a
    // value depends on the pattern alone, so testing it once covers both calls below.
    fuzz::require(like(searched, value).has_value(), "the pattern is one the server accepts");
    fuzz::require(*like(searched, value) && *like(around, value), "the pattern finds the text typed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Lines name = fuzz::firstLine(fuzz::text(data, size));
    const fuzz::Lines selectors = fuzz::firstLine(name.rest);
    const fuzz::Lines operatorText = fuzz::firstLine(selectors.rest);
    const QString& text = operatorText.rest;

    // Counts the field types on the basis that Other is the last enumerator; a type added after it
    // would never be selected.
    constexpr int kFieldTypes = static_cast<int>(db::FieldType::Other) + 1;
    const lookup::SearchColumn column{name.first,
                                      static_cast<db::FieldType>(selector(selectors.first, 0, kFieldTypes))};
    const auto caseOption = static_cast<lookup::CaseOption>(selector(selectors.first, 1, 3));
    const QStringList& operators = lookup::searchOperators();
    // The extra value, one past the list, selects the operator text from the input, which may be
    // anything, a listed operator included.
    const int operatorIndex = selector(selectors.first, 2, static_cast<int>(operators.size()) + 1);
    const QString operador = operatorIndex < operators.size() ? operators[operatorIndex] : operatorText.first;

    lookup::Comparison condition;
    try {
        condition = lookup::searchCondition(column, caseOption, operador, text);
    } catch (const core::Error&) {
        // A refusal is accepted only for an operator outside the list; no column name, type, case
        // option or text may cause one.
        fuzz::require(!operators.contains(operador), "every operator of the list is accepted");
        return 0;
    }
    fuzz::require(operators.contains(operador), "only operators of the list reach the statement");
    checkConditionText(condition.text, column.name);
    const QString converted = caseOption == lookup::CaseOption::Upper   ? text.toUpper()
                              : caseOption == lookup::CaseOption::Lower ? text.toLower()
                                                                        : text;
    checkValue(operador, converted.trimmed(), condition.value);

    QStringList lines = lookup::baseStatement(QStringLiteral("SELECT * FROM ("), text, QStringLiteral(")"));
    // The sort is put in before the condition, yet the condition must end up ahead of it. The
    // comparison below covers everything from the fourth line on, so an extra line at the end
    // fails too.
    db::sql::orderByColumn(lines, column.name);
    lookup::replaceSearchCondition(lines, condition.text);
    fuzz::require(lines.mid(3) ==
                      QStringList{db::sql::kWhereMarker, condition.text, db::sql::kOrderByMarker,
                                  QStringLiteral("ORDER BY ") + db::sql::quotedIdentifier(column.name)},
                  "the condition and the sort stand after their markers");
    return 0;
}
