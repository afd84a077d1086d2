#pragma once

#include "platform/db/database.h"

#include <QThread>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>

// A session of the test's own, from the PG* environment.
inline PGconn* connectFromEnvironment()
{
    PGconn* conn = PQconnectdb("");
    EXPECT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
    return conn;
}

// Runs a statement on a raw session and returns the first value of its
// first row ("" when none).
inline std::string execRaw(PGconn* conn, const char* sql)
{
    PGresult* result = PQexec(conn, sql);
    const ExecStatusType status = PQresultStatus(result);
    EXPECT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        << sql << ": " << PQerrorMessage(conn);
    std::string value = status == PGRES_TUPLES_OK && PQntuples(result) > 0 ? PQgetvalue(result, 0, 0) : "";
    PQclear(result);
    return value;
}

// "Data_Base" bound to a session of the test's own inside a transaction that
// is rolled back at the end, so fixture rows never stay behind.
class BoundSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn_ = connectFromEnvironment();
        execRaw(conn_, "BEGIN");
        database_.bindHandle(conn_);
    }

    void TearDown() override
    {
        database_.detach();
        PQclear(PQexec(conn_, "ROLLBACK"));
        PQfinish(conn_);
    }

    PGconn* conn_ = nullptr;
    db::Database database_{QStringLiteral("Data_Base")};
};

// "Data_Base" bound to a session of the test's own in autocommit mode (a
// cancelled statement leaves no failed transaction behind), and a second
// session that watches and steers it.
class WatchedSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn_ = connectFromEnvironment();
        observer_ = connectFromEnvironment();
        database_.bindHandle(conn_);
    }

    void TearDown() override
    {
        database_.detach();
        PQfinish(conn_);
        PQfinish(observer_);
    }

    std::string backendPid() const { return std::to_string(PQbackendPID(conn_)); }

    // Waits until the session's backend is in the state the condition on
    // pg_stat_activity describes (running the statement, not just sent).
    void waitForBackend(const std::string& condition)
    {
        const std::string sql =
            "SELECT count(*) FROM pg_stat_activity WHERE pid = " + backendPid() + " AND " + condition;
        for (int i = 0; i < 3000; ++i) {
            if (execRaw(observer_, sql.c_str()) == "1")
                return;
            QThread::msleep(10);
        }
        ADD_FAILURE() << "the backend never reached: " << condition;
    }

    PGconn* conn_ = nullptr;
    PGconn* observer_ = nullptr;
    db::Database database_{QStringLiteral("Data_Base")};
};
