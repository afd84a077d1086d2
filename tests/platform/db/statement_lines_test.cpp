// Statement lines re-sorted in place: the ORDER BY marker found from the
// end, a second sort replacing the first, and names quoted as identifiers.

#include "platform/db/sql/statement_lines.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using db::sql::kOrderByMarker;
using db::sql::kWhereMarker;

// One starting statement, the columns to sort it by in order, and the lines expected after the
// last sort.
struct SortCase {
    const char* name;
    QStringList lines;
    QStringList columns; // sorted by each in turn
    QStringList expected;
};

// Sorting the two base lines by NOME and then by CODIGO leaves five lines, not six: the second
// call finds the marker the first one added and replaces what follows it. Everything after the
// marker goes, so the trailing "-- fim" disappears too. A statement that already has the ORDER BY
// marker gains no WHERE marker.
TEST(StatementLines, OrderByColumnReplacesTheSortFromTheLastMarkerOn)
{
    const QStringList base{"SELECT *", "FROM t"};
    const std::vector<SortCase> cases = {
        {"first sort adds both markers",
         base,
         {"NOME"},
         {"SELECT *", "FROM t", kWhereMarker, kOrderByMarker, "ORDER BY \"NOME\""}},
        {"second sort replaces the first",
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
        {"quotes in the name are doubled",
         base,
         {"a\"b"},
         {"SELECT *", "FROM t", kWhereMarker, kOrderByMarker, "ORDER BY \"a\"\"b\""}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        // orderByColumn edits the list in place, so a copy carries the result of one sort into the
        // next and leaves the case as it was.
        QStringList lines = c.lines;
        for (const QString& column : c.columns)
            db::sql::orderByColumn(lines, column);
        EXPECT_EQ(lines, c.expected);
    }
}

TEST(StatementLines, TheLastLineHoldingAMarkerCountsAndNoneIsMinusOne)
{
    // The caller's statement may mention a marker itself.
    const QStringList lines{"SELECT * FROM (", "SELECT 1 /* Clausula WHERE */", ")", kWhereMarker,
                            kOrderByMarker};
    EXPECT_EQ(db::sql::lastMarkerLine(lines, kWhereMarker), 3);
    EXPECT_EQ(db::sql::lastMarkerLine(lines, kOrderByMarker), 4);
    EXPECT_EQ(db::sql::lastMarkerLine(QStringList{"a", "b"}, kWhereMarker), -1);
}

} // namespace
