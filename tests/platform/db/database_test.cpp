#include "platform/db/database.h"

#include "host/host_session.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"

#include <QThread>

#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {

qint64 backendPid(const QString& alias = QStringLiteral("Data_Base"))
{
    db::Query q(alias);
    q.setSql("SELECT pg_backend_pid() AS pid");
    q.open();
    return q.field("pid").asInteger();
}

// Ends a backend from a second session and waits until it is gone.
void terminateBackend(qint64 pid)
{
    HostSession admin{QString()};
    EXPECT_EQ(admin.value(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)), "t");
    const QString alive = QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid);
    for (int i = 0; i < 100 && admin.value(alive) != "0"; ++i)
        QThread::msleep(20);
}

TEST(Database, FoundByAliasWithoutRegardToCase)
{
    {
        db::Database database(QStringLiteral("Data_Base"));
        EXPECT_EQ(db::Database::find("data_base"), &database);
        EXPECT_EQ(db::Database::find("DATA_BASE"), &database);
        EXPECT_EQ(db::Database::find("outro"), nullptr);
        EXPECT_THROW(db::Database(QStringLiteral("DATA_base")), db::DatabaseError);
    }
    EXPECT_EQ(db::Database::find("Data_Base"), nullptr);
}

TEST(Database, ParameterListCannotChangeWhileBound)
{
    db::Database database;
    database.setParams({"USER NAME=norva", "DEFAULT COMPANY = 7", "LANGUAGE=2"});
    EXPECT_EQ(database.paramValue("default company").trimmed(), "7");
    EXPECT_EQ(database.paramValue("language"), "2");
    EXPECT_TRUE(database.paramValue("SERVER NAME").isNull());

    HostSession host{QString()};
    database.bindHandle(host.handle());
    EXPECT_TRUE(database.isBound());
    EXPECT_THROW(database.setParams({"LANGUAGE=1"}), db::DatabaseError);
    EXPECT_EQ(database.paramValue("language"), "2");
    database.detach();
    database.setParams({"LANGUAGE=1"});
    EXPECT_EQ(database.paramValue("LANGUAGE"), "1");

    // Detaching and closing never close the host's session.
    database.bindHandle(host.handle());
    database.close();
    EXPECT_FALSE(database.connected());
    EXPECT_EQ(host.value("SELECT 1"), "1");
}

TEST(Database, OwnConnectionRunsTheAfterConnectHookOnce)
{
    db::Database database;
    int runs = 0;
    database.setAfterConnect([&](db::Database&) {
        ++runs;
        db::Query nls;
        nls.setSql("BEGIN NORVA.SET_NLS_PARAMETERS; END;");
        nls.execSql();
    });
    EXPECT_FALSE(database.connected());
    backendPid();
    backendPid();
    EXPECT_EQ(database.state(), db::Database::State::Own);
    EXPECT_EQ(runs, 1);

    HostSession host{QString()};
    database.bindHandle(host.handle());
    backendPid();
    EXPECT_EQ(runs, 1) << "a bound handle runs no after-connect statements";
    database.detach();
}

TEST(Database, AfterConnectFailureReachesTheCaller)
{
    db::Database database;
    database.setAfterConnect([](db::Database&) {
        db::Query bad;
        bad.setSql("SELECT no_such_function()");
        bad.execSql();
    });
    EXPECT_THROW(backendPid(), db::DatabaseError);
    EXPECT_FALSE(database.connected());
}

TEST(Database, ConnectionFailureNeverShowsThePassword)
{
    // libpq quotes a URI it cannot parse, password included.
    for (const char* connection :
         {"host=/nonexistent-socket-dir password=hunter2secret", "postgresql://u:hunter2secret@[::1"}) {
        db::Database database;
        database.setConnectionString(connection);
        try {
            backendPid();
            FAIL() << "connected to a server that does not exist";
        } catch (const db::DatabaseError& e) {
            EXPECT_FALSE(e.message().contains("hunter2secret")) << e.message().toStdString();
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
}

TEST(Database, LostOwnConnectionRaisesAndTheNextQueryReconnects)
{
    db::Database database;
    int connects = 0;
    database.setAfterConnect([&](db::Database&) { ++connects; });
    const qint64 pid = backendPid();
    terminateBackend(pid);
    try {
        backendPid();
        FAIL() << "a query on a terminated session succeeded";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.connectionLost());
        EXPECT_TRUE(e.message().startsWith("A conexão com o banco de dados foi perdida"))
            << e.message().toStdString();
    }
    EXPECT_FALSE(database.connected());
    const qint64 newPid = backendPid();
    EXPECT_NE(newPid, pid);
    EXPECT_EQ(connects, 2) << "the new session is set up again";
}

TEST(Database, LostBoundConnectionWorksAgainAfterTheHostResetsIt)
{
    db::Database database;
    HostSession host{QString()};
    database.bindHandle(host.handle());
    terminateBackend(backendPid());
    try {
        backendPid();
        FAIL() << "a query on a terminated session succeeded";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.connectionLost());
    }
    EXPECT_TRUE(database.isBound()) << "the host's handle stays bound";
    PQreset(host.handle());
    EXPECT_GT(backendPid(), 0);
    database.detach();
}

} // namespace
