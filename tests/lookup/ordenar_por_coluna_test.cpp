#include "lookup/ordenar_por_coluna.h"

#include <QStringList>

#include <gtest/gtest.h>

using lookup::sortedStatement;

TEST(SortedStatement, ReplacesTheOrderAndKeepsTheCondition)
{
    struct Case {
        const char* statement;
        const char* column;
        const char* sorted;
    };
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

TEST(SortedStatement, RepeatedSortsOfOneColumnAlternate)
{
    QString statement = QStringLiteral("SELECT a FROM t WHERE b LIKE :WordSearch");
    QStringList directions;
    for (int i = 0; i < 4; ++i) {
        statement = sortedStatement(statement, QStringLiteral("a"));
        directions << (statement.contains(QStringLiteral(" DESC ")) ? "DESC" : "ASC");
        EXPECT_EQ(statement.count(QStringLiteral("where")), 1);
        EXPECT_EQ(statement.count(QStringLiteral("order by")), 1);
    }
    EXPECT_EQ(directions, (QStringList{"ASC", "DESC", "ASC", "DESC"}));
}
