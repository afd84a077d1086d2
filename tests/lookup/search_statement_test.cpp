/*
 * Checks how a search statement is put together. Predicado turns an operator and the typed text
 * into a comparison and a value to bind; searchCondition puts a quoted column in front of it,
 * converted as its type and the case option need. The resulting line then goes into a list of
 * statement lines, where markers keep the condition and the order apart. The typed text travels in
 * the value, and the SQL text holds just the parameter.
 */
#include "lookup/search_statement.h"

#include "platform/core/error.h"

#include <gtest/gtest.h>

using namespace lookup;
using db::sql::kOrderByMarker;
using db::sql::kWhereMarker;

TEST(Predicado, BuildsTheComparisonWithABoundValue)
{
    struct Case {
        const char* op;
        const char* text;
        const char* comparison;
        const char* value;
    };
    // The three words become LIKE with '%' on the open sides, so " abc " is trimmed and gives
    // "%abc%"; the symbols pass the text on without wildcards. An empty text gives "%%", which
    // matches any value but NULL. A '%' or '_' in the text is left as typed.
    const Case cases[] = {
        {"Contendo", " abc ", "LIKE :VALOR_PESQUISA", "%abc%"},
        {"Iniciado", "abc", "LIKE :VALOR_PESQUISA", "abc%"},
        {"Finalizado", "abc", "LIKE :VALOR_PESQUISA", "%abc"},
        {"Contendo", "", "LIKE :VALOR_PESQUISA", "%%"},
        {"Contendo", "50%_x", "LIKE :VALOR_PESQUISA", "%50%_x%"},
        {"=", "O'Brien", "= :VALOR_PESQUISA", "O'Brien"},
        {"<", "5", "< :VALOR_PESQUISA", "5"},
        {"<=", "5", "<= :VALOR_PESQUISA", "5"},
        {">", "5", "> :VALOR_PESQUISA", "5"},
        {">=", "5", ">= :VALOR_PESQUISA", "5"},
        {"<>", "x'; DROP TABLE t; --", "<> :VALOR_PESQUISA", "x'; DROP TABLE t; --"},
    };
    for (const Case& c : cases) {
        const Comparison result = Predicado(QString::fromUtf8(c.op), QString::fromUtf8(c.text));
        EXPECT_EQ(result.text, QString::fromUtf8(c.comparison)) << c.op << " " << c.text;
        EXPECT_EQ(result.value, QString::fromUtf8(c.value)) << c.op << " " << c.text;
    }
}

TEST(Predicado, RefusesAnOperatorOutsideTheList)
{
    // The operator becomes part of the SQL text and cannot be bound like the value, so anything
    // outside the list, an empty one included, has to throw.
    EXPECT_THROW(Predicado(QStringLiteral("= 1 OR 1 ="), QStringLiteral("x")), core::Error);
    EXPECT_THROW(Predicado(QString(), QStringLiteral("x")), core::Error);
}

TEST(SearchCondition, QuotesTheColumnAndAppliesTheCaseOption)
{
    struct Case {
        SearchColumn column;
        CaseOption option;
        const char* op;
        const char* text;
        const char* line;
        const char* value;
    };
    using T = db::FieldType;
    // The case option must change column and value alike: "ab" with Upper gives Upper("Nome") and
    // "AB%". LIKE needs text, so numbers are cast and dates are formatted day first, which lets
    // "15/12" find that day in any year. With ">=" the number stays uncast, since as text "10"
    // would come before "9".
    const Case cases[] = {
        {{"Nome", T::String},
         CaseOption::Upper,
         "Iniciado",
         "ab",
         "WHERE Upper(\"Nome\") LIKE :VALOR_PESQUISA",
         "AB%"},
        {{"Nome", T::String},
         CaseOption::Lower,
         "Contendo",
         "AB",
         "WHERE Lower(\"Nome\") LIKE :VALOR_PESQUISA",
         "%ab%"},
        {{"Nome", T::String}, CaseOption::Identical, "=", "Ab", "WHERE \"Nome\" = :VALOR_PESQUISA", "Ab"},
        {{"Código", T::Integer},
         CaseOption::Upper,
         "Iniciado",
         "1",
         "WHERE Upper(CAST(\"Código\" AS TEXT)) LIKE :VALOR_PESQUISA",
         "1%"},
        {{"Código", T::Numeric},
         CaseOption::Identical,
         "Contendo",
         "1",
         "WHERE CAST(\"Código\" AS TEXT) LIKE :VALOR_PESQUISA",
         "%1%"},
        {{"Código", T::Numeric},
         CaseOption::Identical,
         ">=",
         "10",
         "WHERE \"Código\" >= :VALOR_PESQUISA",
         "10"},
        {{"Dia", T::Date},
         CaseOption::Upper,
         "Iniciado",
         "15/12",
         "WHERE Upper(TO_CHAR(\"Dia\", 'DD/MM/YYYY')) LIKE :VALOR_PESQUISA",
         "15/12%"},
        {{"Quando", T::DateTime},
         CaseOption::Identical,
         "Finalizado",
         "10:00:00",
         "WHERE TO_CHAR(\"Quando\", 'DD/MM/YYYY HH24:MI:SS') LIKE :VALOR_PESQUISA",
         "%10:00:00"},
        {{"a\"b", T::String}, CaseOption::Identical, "=", "x", "WHERE \"a\"\"b\" = :VALOR_PESQUISA", "x"},
    };
    for (const Case& c : cases) {
        const Comparison result =
            searchCondition(c.column, c.option, QString::fromUtf8(c.op), QString::fromUtf8(c.text));
        // Text and value are checked apart, because a change of case has to reach both.
        EXPECT_EQ(result.text, QString::fromUtf8(c.line));
        EXPECT_EQ(result.value, QString::fromUtf8(c.value));
    }
}

TEST(StatementLines, SearchAndSortEachKeepTheOther)
{
    QStringList lines = baseStatement(QStringLiteral("SELECT * FROM ("), QStringLiteral("SELECT 1 AS a"),
                                      QStringLiteral(")"));
    // Both markers are present from the start, condition before order, so that either part can be
    // filled in first.
    EXPECT_EQ(lines, (QStringList{"SELECT * FROM (", "SELECT 1 AS a", ")", kWhereMarker, kOrderByMarker}));

    // Sorting comes before any search here, and the condition must still land ahead of the order.
    db::sql::orderByColumn(lines, QStringLiteral("a"));
    replaceSearchCondition(lines, QStringLiteral("WHERE x"));
    EXPECT_EQ(lines, (QStringList{"SELECT * FROM (", "SELECT 1 AS a", ")", kWhereMarker, "WHERE x",
                                  kOrderByMarker, "ORDER BY \"a\""}));

    // The second round runs in the opposite sequence over lines already filled. "WHERE x" and the
    // order by "a" must be gone, not followed by a second line, and the quote in b"c is doubled.
    replaceSearchCondition(lines, QStringLiteral("WHERE y"));
    db::sql::orderByColumn(lines, QStringLiteral("b\"c"));
    EXPECT_EQ(lines, (QStringList{"SELECT * FROM (", "SELECT 1 AS a", ")", kWhereMarker, "WHERE y",
                                  kOrderByMarker, "ORDER BY \"b\"\"c\""}));
}
