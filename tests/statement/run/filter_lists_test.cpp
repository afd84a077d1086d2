// The run's lists are looked up, never written: the codes travel to the
// statements as bound arrays, so the session's work table keeps what other
// callers left in it and the run needs no write at all.

#include "statement/run/filter_lists.h"

#include "statement/run/statement_queries.h"
#include "tests/sql/sql_test_session.h"

#include <gtest/gtest.h>

#include <variant>

namespace statement {
namespace {

TEST(FilterListsTest, ALongListIsReadInOrderAndNothingIsWritten)
{
    SqlTestSession session;
    // What another caller left under the lines' key stays as it was.
    session.exec(QStringLiteral("INSERT INTO norva.clausula_in (chave, numero) VALUES (25, 4242)"));
    const QString line10 =
        session.value(QStringLiteral("SELECT sequencial_linha FROM norva_ven.linha WHERE codigo_linha = 10"));
    const QString line20 =
        session.value(QStringLiteral("SELECT sequencial_linha FROM norva_ven.linha WHERE codigo_linha = 20"));
    Request request;
    for (int line = 0; line < 200; ++line)
        request.lines << (line % 2 == 0 ? QStringLiteral("10") : QStringLiteral("20"));
    StatementQueries queries;

    const auto read = readLists(request, queries);

    ASSERT_TRUE(std::holds_alternative<RunLists>(read));
    const ListFlags& lists = std::get<RunLists>(read).flags;
    EXPECT_EQ(lists.lines, 1);
    ASSERT_EQ(lists.lineCodes.size(), 200);
    EXPECT_EQ(lists.lineCodes[0], line10.toDouble());
    EXPECT_EQ(lists.lineCodes[1], line20.toDouble());
    EXPECT_EQ(lists.lineCodes[199], line20.toDouble());
    EXPECT_EQ(session.value(QStringLiteral("SELECT string_agg(chave || ':' || numero, ' ')"
                                           " FROM norva.clausula_in")),
              QStringLiteral("25:4242"));
}

} // namespace
} // namespace statement
