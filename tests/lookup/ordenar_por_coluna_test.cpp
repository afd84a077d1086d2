/*
 * Checks sortedStatement, which takes an SQL text and a column name and returns the text ordered
 * by that column. It works on text alone, so no database is needed. The current direction is kept
 * in the statement itself, as a comment after the order clause, and passing a result back in is
 * what reverses the sort.
 */
#include "lookup/ordenar_por_coluna.h"

#include <QStringList>

#include <gtest/gtest.h>

using lookup::sortedStatement;

// Results are compared to the last blank. The blank before a removed clause stays and the new
// clause brings its own, so "t WHERE b = 1" becomes "t  where b = 1" with two spaces, while a
// statement without clauses gets one before "order by".
TEST(SortedStatement, ReplacesTheOrderAndKeepsTheCondition)
{
    struct Case {
        const char* statement;
        const char* column;
        const char* sorted;
    };
    // The direction comment decides what a repeated sort does: after ASC comes DESC, after DESC
    // comes ASC, and an order by the same column without the comment is removed. A quote inside
    // the column name is doubled, so the whole of x" DESC; -- remains one quoted name.
    const Case cases[] = {
        {"SELECT a FROM t", "a", "SELECT a FROM t order by \"a\" ASC /* ORDER ASC */"},
        {"SELECT a FROM t\nWHERE Upper(b) LIKE :WordSearch", "a",
         "SELECT a FROM t\n where Upper(b) LIKE :WordSearch order by \"a\" ASC /* ORDER ASC */"},
        {"SELECT a FROM t WHERE b = 1 ORDER BY c", "Nome",
         "SELECT a FROM t  where b = 1 order by \"Nome\" ASC /* ORDER ASC */"},
        {"SELECT a FROM t where b = 1 order by \"a\" ASC /* ORDER ASC */", "a",
         "SELECT a FROM t  where b = 1 order by \"a\" DESC /* ORDER DESC */"},
        {"SELECT a FROM t order by \"a\" DESC /* ORDER DESC */", "a",
         "SELECT a FROM t  order by \"a\" ASC /* ORDER ASC */"},
        {"SELECT a FROM t ORDER BY \"a\"", "a", "SELECT a FROM t "}, // already sorted: unsorted
        {"SELECT a FROM t", "x\" DESC; --",
         "SELECT a FROM t order by \"x\"\" DESC; --\" ASC /* ORDER ASC */"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sortedStatement(QString::fromUtf8(c.statement), QString::fromUtf8(c.column)),
                  QString::fromUtf8(c.sorted))
            << c.statement;
}

// Clause words inside literals, quoted names, comments and parentheses are not the statement's
// own, so a subquery or an OVER keeps its order. What follows the order clause must stay behind
// the new one: in "ORDER BY c LIMIT 10 OFFSET 5" just "ORDER BY c" is replaced.
TEST(SortedStatement, FindsOnlyTheStatementsOwnClauses)
{
    struct Case {
        const char* statement;
        const char* sorted;
    };
    // Sorted by "a" each time.
    const Case cases[] = {
        {"SELECT 'where' AS w, a FROM t WHERE a > 0",
         "SELECT 'where' AS w, a FROM t  where a > 0 order by \"a\" ASC /* ORDER ASC */"},
        {"SELECT a /* order by */ FROM t ORDER BY 1",
         "SELECT a /* order by */ FROM t  order by \"a\" ASC /* ORDER ASC */"},
        {"SELECT a AS \"where x order by y\" FROM t",
         "SELECT a AS \"where x order by y\" FROM t order by \"a\" ASC /* ORDER ASC */"},
        {"SELECT a FROM t -- all of t", "SELECT a FROM t -- all of t\n order by \"a\" ASC /* ORDER ASC */"},
        {"SELECT a FROM (SELECT a FROM t WHERE b = 1 ORDER BY c) s",
         "SELECT a FROM (SELECT a FROM t WHERE b = 1 ORDER BY c) s order by \"a\" ASC /* ORDER ASC */"},
        {"SELECT a, row_number() OVER (ORDER BY b) FROM t WHERE c = 1",
         "SELECT a, row_number() OVER (ORDER BY b) FROM t  where c = 1 order by \"a\" ASC /* ORDER ASC */"},
        {"SELECT a FROM t WHERE b = 1 -- only b\nORDER BY c",
         "SELECT a FROM t  where b = 1 -- only b\n order by \"a\" ASC /* ORDER ASC */"},
        {"SELECT a FROM t ORDER BY c LIMIT 10 OFFSET 5",
         "SELECT a FROM t  order by \"a\" ASC /* ORDER ASC */ LIMIT 10 OFFSET 5"},
        {"SELECT a FROM t WHERE b = 1 FETCH FIRST 3 ROWS ONLY",
         "SELECT a FROM t  where b = 1 order by \"a\" ASC /* ORDER ASC */ FETCH FIRST 3 ROWS ONLY"},
        {"SELECT a FROM t ORDER BY \"a\" ASC /* ORDER ASC */ FOR UPDATE",
         "SELECT a FROM t  order by \"a\" DESC /* ORDER DESC */ FOR UPDATE"},
    };
    // The line break after a trailing "--" comment matters in this comparison: without it the new
    // order clause would become part of the comment.
    for (const Case& c : cases)
        EXPECT_EQ(sortedStatement(QString::fromUtf8(c.statement), QStringLiteral("a")),
                  QString::fromUtf8(c.sorted))
            << c.statement;
}

TEST(SortedStatement, KeepsACallersAliasOneName)
{
    // An alias holding the words and quotes of SQL stays a name, both as a
    // column of the statement and as the column sorted by.
    const QString hostile = QStringLiteral("1' AND pg_sleep(3) IS NOT NULL --");
    // Read as SQL and not as a name, the apostrophe would open a literal and the "--" would start
    // a comment, hiding the rest of the statement from the search for clauses.
    const QString statement = QStringLiteral("SELECT a AS \"x order by y\", b AS \"%1\" FROM t").arg(hostile);
    const QString sorted = sortedStatement(statement, hostile);
    EXPECT_EQ(sorted, statement + QStringLiteral(" order by \"%1\" ASC /* ORDER ASC */").arg(hostile));
    // Two spaces here against one above: the blank before the replaced clause stays.
    EXPECT_EQ(sortedStatement(sorted, hostile),
              statement + QStringLiteral("  order by \"%1\" DESC /* ORDER DESC */").arg(hostile));
}

TEST(SortedStatement, RepeatedSortsOfOneColumnAlternate)
{
    QString statement = QStringLiteral("SELECT a FROM t WHERE b LIKE :WordSearch");
    QStringList directions;
    for (int i = 0; i < 4; ++i) {
        // Each result is the next input, as with repeated clicks on one title.
        statement = sortedStatement(statement, QStringLiteral("a"));
        directions << (statement.contains(QStringLiteral(" DESC ")) ? "DESC" : "ASC");
        // The count is case-sensitive. The first pass turns WHERE into "where", and later passes
        // must replace the clauses instead of adding more, so both counts stay at 1.
        EXPECT_EQ(statement.count(QStringLiteral("where")), 1);
        EXPECT_EQ(statement.count(QStringLiteral("order by")), 1);
    }
    EXPECT_EQ(directions, (QStringList{"ASC", "DESC", "ASC", "DESC"}));
}
