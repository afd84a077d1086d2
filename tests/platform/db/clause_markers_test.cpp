#include "platform/db/sql/clause_markers.h"

#include "platform/db/sql/identifier.h"

#include <gtest/gtest.h>

using db::sql::kOrderByMarker;
using db::sql::kWhereMarker;

TEST(QuotedIdentifier, KeepsAnyNameOneIdentifier)
{
    EXPECT_EQ(db::sql::quotedIdentifier(QStringLiteral("Nome")), QStringLiteral("\"Nome\""));
    EXPECT_EQ(db::sql::quotedIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    EXPECT_EQ(db::sql::quotedIdentifier(QStringLiteral("1' AND pg_sleep(3) IS NOT NULL --")),
              QStringLiteral("\"1' AND pg_sleep(3) IS NOT NULL --\""));
}

TEST(LastMarkerLine, FindsTheLastCommentOrNone)
{
    const QStringList lines{"SELECT 1 /* Clausula WHERE */", "FROM t", kWhereMarker, kOrderByMarker,
                            "WHERE \"/* Clausula WHERE */\" = '/* Clausula ORDER BY */'"};
    EXPECT_EQ(db::sql::lastMarkerLine(lines, kWhereMarker), 2);
    EXPECT_EQ(db::sql::lastMarkerLine(lines, kOrderByMarker), 3);
    EXPECT_EQ(db::sql::lastMarkerLine(lines.first(2), kWhereMarker), 0);
    EXPECT_EQ(db::sql::lastMarkerLine(QStringList{"a", "b"}, kWhereMarker), -1);
    EXPECT_EQ(db::sql::lastMarkerLine(QStringList{}, kWhereMarker), -1);
}

TEST(OrderByColumn, ReplacesTheSortFromTheLastMarkerOn)
{
    struct Case {
        const char* name;
        QStringList lines;
        QStringList columns; // sorted by each in turn
        QStringList expected;
    };
    const QStringList base{"SELECT *", "FROM t"};
    const Case cases[] = {
        {"first sort",
         base,
         {"NOME"},
         {"SELECT *", "FROM t", kWhereMarker, kOrderByMarker, "ORDER BY \"NOME\""}},
        {"a second sort replaces the first",
         base,
         {"NOME", "CODIGO"},
         {"SELECT *", "FROM t", kWhereMarker, kOrderByMarker, "ORDER BY \"CODIGO\""}},
        {"a statement with its own marker",
         {"SELECT * FROM t", kOrderByMarker, "ORDER BY 2", "-- fim"},
         {"A"},
         {"SELECT * FROM t", kOrderByMarker, "ORDER BY \"A\""}},
        {"the last marker counts",
         {"SELECT x /* Clausula ORDER BY */", "FROM t", kOrderByMarker, "ORDER BY 1"},
         {"B"},
         {"SELECT x /* Clausula ORDER BY */", "FROM t", kOrderByMarker, "ORDER BY \"B\""}},
        {"a name holding a marker's text is no marker",
         base,
         {"/* Clausula ORDER BY */", "b"},
         {"SELECT *", "FROM t", kWhereMarker, kOrderByMarker, "ORDER BY \"b\""}},
        {"quotes in the name are doubled",
         base,
         {"a\"b"},
         {"SELECT *", "FROM t", kWhereMarker, kOrderByMarker, "ORDER BY \"a\"\"b\""}},
    };
    for (const Case& c : cases) {
        QStringList lines = c.lines;
        for (const QString& column : c.columns)
            db::sql::orderByColumn(lines, column);
        EXPECT_EQ(lines, c.expected) << c.name;
    }
}
