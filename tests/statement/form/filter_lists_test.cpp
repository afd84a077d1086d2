// A filter list goes to the session's work table in one statement: each
// insert into the table runs its purge of ended sessions, which scans it.

#include "statement/form/filter_lists.h"

#include "database/sql/statement_sql.h"
#include "platform/db/query.h"
#include "tests/support/test_session.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

TEST(FilterListsTest, ALongListIsWrittenInOneStatementAndPurgesOnce)
{
    // In a transaction, so that the purge's calls are this test's alone.
    testsupport::DataBaseSession session;
    session.exec(QStringLiteral("SET LOCAL track_functions = 'pl'"));
    QStringList lines;
    for (int line = 0; line < 200; ++line)
        lines << (line % 2 == 0 ? QStringLiteral("10") : QStringLiteral("20"));
    QPlainTextEdit memo(lines.join(u'\n'));
    db::Query lookup;
    lookup.setSql(statementSql(QStringLiteral("qryLinha")));
    const statement::FilterList list{&memo,
                                     25,
                                     &lookup,
                                     QStringLiteral("CODIGO_LINHA"),
                                     QStringLiteral("CODIGO"),
                                     QStringLiteral("CODIGO_LINHA"),
                                     QStringLiteral("DESCRICAO"),
                                     QStringLiteral("Linha (")};

    const statement::FilterListResult result = statement::writeFilterList(list);

    EXPECT_EQ(result.flag, 1);
    EXPECT_EQ(session.value(QStringLiteral("SELECT count(*) FROM norva.clausula_in WHERE chave = 25")),
              QStringLiteral("200"));
    EXPECT_EQ(session.value(QStringLiteral("SELECT pg_stat_get_xact_function_calls("
                                           "'norva.purga_sessoes_encerradas'::regproc)")),
              QStringLiteral("1"));
}

} // namespace
