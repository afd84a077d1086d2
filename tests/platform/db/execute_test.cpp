// Anonymous blocks are all or nothing: in a transaction of their own on an
// idle session, inside a savepoint when the session is already in a
// transaction, and also when the session is lost in the middle.

#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "tests/platform/db/test_session.h"

#include <string>
#include <unistd.h>

namespace {

// A real table, so that a second session can tell what was committed.
class BlockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        admin_ = connectFromEnvironment();
        execRaw(admin_, ("CREATE TABLE " + table_ + " (n numeric)").c_str());
        execRaw(admin_, ("GRANT ALL ON " + table_ + " TO PUBLIC").c_str());
    }

    void TearDown() override
    {
        execRaw(admin_, ("DROP TABLE " + table_).c_str());
        PQfinish(admin_);
    }

    // The rows committed in the table, seen from another session.
    std::string committed() { return execRaw(admin_, ("SELECT count(*) FROM " + table_).c_str()); }

    // Runs a block inserting into the table: "{t}" stands for its name.
    void runBlock(const std::string& block)
    {
        std::string sql = block;
        for (auto at = sql.find("{t}"); at != std::string::npos; at = sql.find("{t}"))
            sql.replace(at, 3, table_);
        db::Query query;
        query.setSql(QString::fromStdString(sql));
        query.execSql();
    }

    PGconn* admin_ = nullptr;
    const std::string table_ = "public.bloco_teste_" + std::to_string(::getpid());
};

const char* const kFailsHalfway = "BEGIN INSERT INTO {t} VALUES (1); INSERT INTO {t} VALUES (1/0); END;";

TEST_F(BlockTest, OnAnIdleSessionAFailingBlockLeavesNothing)
{
    PGconn* conn = connectFromEnvironment();
    db::Database database(QStringLiteral("Data_Base"));
    database.bindHandle(conn);

    EXPECT_THROW(runBlock(kFailsHalfway), db::DatabaseError);
    EXPECT_EQ(committed(), "0");
    EXPECT_EQ(PQtransactionStatus(conn), PQTRANS_IDLE) << "the session is left as it was";

    runBlock("BEGIN INSERT INTO {t} VALUES (1); INSERT INTO {t} VALUES (2); END;");
    EXPECT_EQ(committed(), "2") << "a block that succeeds commits";
    EXPECT_EQ(PQtransactionStatus(conn), PQTRANS_IDLE);
    database.detach();
    PQfinish(conn);
}

TEST_F(BlockTest, InsideTheHostsTransactionAFailingBlockUndoesOnlyItself)
{
    PGconn* conn = connectFromEnvironment();
    db::Database database(QStringLiteral("Data_Base"));
    database.bindHandle(conn);
    execRaw(conn, "BEGIN");
    execRaw(conn, ("INSERT INTO " + table_ + " VALUES (10)").c_str());

    EXPECT_THROW(runBlock(kFailsHalfway), db::DatabaseError);
    EXPECT_EQ(PQtransactionStatus(conn), PQTRANS_INTRANS) << "the host's transaction goes on";
    EXPECT_EQ(execRaw(conn, ("SELECT string_agg(n::text, ',') FROM " + table_).c_str()), "10");

    runBlock("BEGIN INSERT INTO {t} VALUES (11); INSERT INTO {t} VALUES (12); END;");
    EXPECT_EQ(PQtransactionStatus(conn), PQTRANS_INTRANS) << "a block never commits the host's transaction";
    EXPECT_EQ(committed(), "0");
    execRaw(conn, "COMMIT");
    EXPECT_EQ(committed(), "3");
    database.detach();
    PQfinish(conn);
}

TEST_F(BlockTest, ASessionLostInTheMiddleTakesTheBlockWithIt)
{
    db::Database database(QStringLiteral("Data_Base"));
    try {
        runBlock("BEGIN INSERT INTO {t} VALUES (1); SELECT pg_terminate_backend(pg_backend_pid()); "
                 "INSERT INTO {t} VALUES (2); END;");
        FAIL() << "the block survived its session";
    } catch (const db::DatabaseError& error) {
        EXPECT_TRUE(error.connectionLost()) << error.message().toStdString();
    }
    EXPECT_EQ(committed(), "0");

    runBlock("BEGIN INSERT INTO {t} VALUES (1); INSERT INTO {t} VALUES (2); END;");
    EXPECT_EQ(committed(), "2") << "the next block runs on a new session";
}

} // namespace
