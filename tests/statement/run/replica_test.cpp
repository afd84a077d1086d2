// The statement on a hot standby (a read-only session): a run with every
// list gives the rows it gives on the primary, the host hands its
// parameters without a write, and a write that is still attempted fails at
// once with the database's reason, which the ERP's messages explain.

#include "erp/routines.h"
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/pending_open.h"
#include "platform/db/query.h"
#include "statement/run/statement_run.h"
#include "tests/support/standby.h"
#include "tests/support/test_session.h"

#include <gtest/gtest.h>

#include <memory>

namespace statement {
namespace {

class ReplicaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        standby = testsupport::standbyConnection();
        if (standby.isEmpty())
            GTEST_SKIP() << "STANDBY_CONNINFO names no hot standby";
        ASSERT_TRUE(testsupport::standbyCaughtUp(standby));
    }

    QString standby;
};

// Every row of the statements a run opened, each value as text.
QStringList rowsOf(RunSnapshot& run)
{
    QStringList rows;
    StatementQueries& queries = run.queries();
    for (db::Query* query : {&run.salesStatement(), &queries.Q_Devolucoes}) {
        rows << query->name();
        for (query->first(); !query->eof(); query->next()) {
            QStringList values;
            for (int column = 0; column < query->fieldCount(); ++column) {
                const db::Field& field = query->fieldAt(column);
                values << (field.isNull() ? QStringLiteral("NULL") : field.asString());
            }
            rows << values.join(u'|');
        }
    }
    return rows;
}

// The analytic statement of the demo year with every list given, run on the
// session `handle` as "Data_Base".
QStringList runWithLists(PGconn* handle)
{
    db::Database database(QStringLiteral("Data_Base"));
    database.bindHandle(handle);
    Request request;
    request.from = QStringLiteral("01/01/2026");
    request.to = QStringLiteral("31/12/2026");
    request.warehouse = 1;
    request.sales = 2;
    request.form = static_cast<int>(ReportType::Analitico);
    request.companies = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    request.outputCategories = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    request.inputCategories = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    request.lines = {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40")};
    Run::Result result = Run::execute(request, [](db::PendingOpen& open) { open.wait(); });
    QStringList rows;
    if (auto* run = std::get_if<std::shared_ptr<RunSnapshot>>(&result))
        rows = rowsOf(**run);
    else
        ADD_FAILURE() << "refused: " << std::get<Refusal>(result).text.toStdString();
    database.detach();
    return rows;
}

TEST_F(ReplicaTest, ARunWithListsGivesOnTheStandbyTheRowsOfThePrimary)
{
    HostSession replica(standby);
    ASSERT_EQ(replica.value(QStringLiteral("SELECT pg_is_in_recovery()::text")), QStringLiteral("true"));
    const QStringList onStandby = runWithLists(replica.handle());

    testsupport::TestSession primary;
    const QStringList onPrimary = runWithLists(primary.handle());

    // Both statements have rows, and fewer than without the lists.
    EXPECT_GT(onPrimary.indexOf(QStringLiteral("Q_Devolucoes")), 1);
    EXPECT_LT(onPrimary.indexOf(QStringLiteral("Q_Devolucoes")), onPrimary.size() - 1);
    EXPECT_EQ(onStandby, onPrimary);
}

TEST_F(ReplicaTest, TheHostHandsItsParametersWithoutAWriteOnAReadOnlySession)
{
    HostSession replica(standby);
    EXPECT_TRUE(replica.readOnly());
    EXPECT_EQ(replica.handParameters(3, 2, QStringLiteral("U")),
              QStringLiteral("USER NAME=U\nDEFAULT COMPANY=2\nLANGUAGE=3"));

    testsupport::TestSession primary;
    EXPECT_FALSE(primary.readOnly());
    EXPECT_EQ(primary.handParameters(3, 2, QStringLiteral("U")), std::nullopt);
    EXPECT_EQ(primary.value(QStringLiteral("SELECT string_agg(name || '=' || c_value, ';' ORDER BY n_value)"
                                           " FROM norva.norva_session")),
              QStringLiteral("*BDE*USER NAME=U;*BDE*DEFAULT COMPANY=2;*BDE*LANGUAGE=3"));
}

TEST_F(ReplicaTest, AWriteOnTheStandbyFailsAtOnceWithAClearMessage)
{
    HostSession replica(standby);
    db::Database database(QStringLiteral("Data_Base"));
    database.bindHandle(replica.handle());
    QString reason;
    try {
        ClearInList(2);
        ADD_FAILURE() << "the standby took a write";
    } catch (const db::DatabaseError& error) {
        reason = QString::fromUtf8(error.what());
    }
    EXPECT_TRUE(reason.contains(QStringLiteral("read-only transaction"))) << reason.toStdString();
    // What the error form shows for it: the ERP's message, not the
    // server's English.
    db::Query message;
    message.setSql(QStringLiteral("SELECT norva.pkg_erro__mensagem_erro(:TEXTO) AS MENSAGEM"));
    message.param(QStringLiteral("TEXTO")).setString(reason);
    message.open();
    EXPECT_EQ(message.field(QStringLiteral("MENSAGEM")).asString(),
              QStringLiteral("Esta conexão é somente de leitura (uma réplica do banco de dados): a operação "
                             "precisa gravar e deve ser feita numa conexão com o servidor principal."));
    // The session goes on: reading still works.
    EXPECT_NO_THROW(GetServerDateTime());
    database.detach();
}

} // namespace
} // namespace statement
