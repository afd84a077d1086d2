// A filter list goes to the session's work table in one statement: each
// insert into the table runs its purge of ended sessions, which scans it.

#include "statement/run/filter_lists.h"

#include "statement/run/statement_queries.h"
#include "tests/sql/sql_test_session.h"

#include <gtest/gtest.h>

#include <variant>

namespace statement {
namespace {

TEST(FilterListsTest, ALongListIsWrittenInOneStatementAndPurgesOnce)
{
    // In the session's transaction, so that the purge's calls are this test's alone.
    SqlTestSession session;
    session.exec(QStringLiteral("SET LOCAL track_functions = 'pl'"));
    Request request;
    for (int line = 0; line < 200; ++line)
        request.lines << (line % 2 == 0 ? QStringLiteral("10") : QStringLiteral("20"));
    StatementQueries queries;

    const auto written = writeLists(request, queries);

    ASSERT_TRUE(std::holds_alternative<RunLists>(written));
    EXPECT_EQ(session.value(QStringLiteral("SELECT count(*) FROM norva.clausula_in WHERE chave = 25")),
              QStringLiteral("200"));
    EXPECT_EQ(session.value(QStringLiteral("SELECT pg_stat_get_xact_function_calls("
                                           "'norva.purga_sessoes_encerradas'::regproc)")),
              QStringLiteral("1"));
}

} // namespace
} // namespace statement
