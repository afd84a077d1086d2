#include "platform/db/pending_open.h"

#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "tests/support/watched_session.h"

namespace {

class AsyncOpenTest : public testsupport::WatchedSessionTest {
protected:
    // The session runs the next statement normally.
    void expectSessionUsable()
    {
        query_.close();
        query_.setSql("SELECT 7 AS n");
        query_.open();
        EXPECT_EQ(query_.field("n").asInteger(), 7);
        query_.close();
    }

    db::Query query_;
};

TEST_F(AsyncOpenTest, OpensWithoutBlockingWithParametersAndOracleForms)
{
    // The statement waits for a lock the observer holds: it is surely still
    // running while the test looks.
    observer.exec("SELECT pg_advisory_lock(4711)");
    query_.setSql("SELECT g AS n, g + :BASE AS m, SYSDATE AS agora"
                  " FROM (SELECT pg_advisory_xact_lock(4711)) l, generate_series(1, 3000) g ORDER BY g");
    query_.param("base").setInteger(10);
    const std::unique_ptr<db::PendingOpen> pending = query_.openAsync();
    EXPECT_GE(pending->socket(), 0);
    waitForBackend("wait_event_type = 'Lock'");
    EXPECT_FALSE(pending->poll());
    EXPECT_FALSE(query_.isOpen());

    observer.exec("SELECT pg_advisory_unlock(4711)");
    pending->wait();
    ASSERT_TRUE(query_.isOpen());
    EXPECT_TRUE(pending->poll()) << "a finished open stays finished";
    // Many blocks of rows, all in order.
    ASSERT_EQ(query_.recordCount(), 3000);
    qint64 n = 0;
    qint64 m = 0;
    for (int row = 0; row < query_.recordCount(); ++row) {
        n += query_.valueAt(row, 0).toInt64();
        m += query_.valueAt(row, 1).toInt64();
    }
    EXPECT_EQ(n, 3000LL * 3001 / 2);
    EXPECT_EQ(m, n + 30000);
    query_.last();
    EXPECT_EQ(query_.field("n").asInteger(), 3000);
    EXPECT_EQ(query_.field("agora").type(), db::FieldType::DateTime);
    EXPECT_EQ(query_.rowsAffected(), 3000);

    EXPECT_TRUE(query_.openAsync()->poll()) << "an open query is already finished";
}

TEST_F(AsyncOpenTest, CancelStopsTheStatementOnTheServer)
{
    // set_config only takes effect if the statement ran to its end.
    query_.setSql("SELECT pg_sleep(60) AS dormiu, set_config('teste.concluido', 'sim', false) AS concluido");
    const std::unique_ptr<db::PendingOpen> pending = query_.openAsync();
    waitForBackend("wait_event = 'PgSleep'");
    pending->cancel();
    EXPECT_THROW(pending->wait(), db::Cancelled);
    EXPECT_FALSE(query_.isOpen());
    EXPECT_THROW(pending->poll(), db::Cancelled) << "the outcome stays";
    EXPECT_EQ(session.value("SELECT coalesce(current_setting('teste.concluido', true), '')"), "");
    expectSessionUsable();
}

TEST_F(AsyncOpenTest, AbandoningARunningOpenFreesTheSession)
{
    query_.setSql("SELECT pg_sleep(60) AS dormiu");
    std::unique_ptr<db::PendingOpen> pending = query_.openAsync();
    waitForBackend("wait_event = 'PgSleep'");
    pending.reset();
    EXPECT_FALSE(query_.isOpen());
    expectSessionUsable();
}

TEST_F(AsyncOpenTest, ServerErrorsArriveAsDatabaseErrorsAndFreeTheSession)
{
    struct Case {
        const char* setup;
        const char* sql;
        const char* sqlState;
        const char* text;
    };
    const Case cases[] = {
        {nullptr, "SELECT 1 / 0 AS x", "22012", "division by zero"},
        // After blocks of rows have reached the store.
        {nullptr,
         "SELECT CASE WHEN g = 2000 THEN 1 / (g - g) ELSE g END AS n FROM generate_series(1, 3000) g",
         "22012", "division by zero"},
        // A value the store cannot read, met while rows keep arriving.
        {"SET datestyle = 'SQL, DMY'", "SELECT date '2026-01-01' + g AS dia FROM generate_series(1, 3000) g",
         "", "DateStyle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        if (c.setup)
            session.exec(QString::fromLatin1(c.setup));
        query_.setSql(c.sql);
        const std::unique_ptr<db::PendingOpen> pending = query_.openAsync();
        try {
            pending->wait();
            FAIL() << "no error";
        } catch (const db::DatabaseError& e) {
            EXPECT_EQ(e.sqlState(), c.sqlState);
            EXPECT_TRUE(e.message().contains(c.text)) << e.message().toStdString();
            EXPECT_FALSE(e.connectionLost());
        }
        EXPECT_FALSE(query_.isOpen());
        session.exec("RESET datestyle");
        expectSessionUsable();
    }
}

TEST_F(AsyncOpenTest, TerminatedBackendGivesConnectionLost)
{
    query_.setSql("SELECT pg_sleep(60) AS dormiu");
    const std::unique_ptr<db::PendingOpen> pending = query_.openAsync();
    waitForBackend("wait_event = 'PgSleep'");
    EXPECT_EQ(observer.value(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backendPid())), "t");
    try {
        pending->wait();
        FAIL() << "a terminated session delivered a result";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.connectionLost());
        EXPECT_TRUE(e.message().startsWith("A conexão com o banco de dados foi perdida: "))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("terminating connection")) << e.message().toStdString();
    }
    EXPECT_FALSE(query_.isOpen());
    EXPECT_TRUE(session.database().isBound()) << "the host's handle stays bound";
}

} // namespace
