// Anonymous blocks are all or nothing: in a transaction of their own on an
// idle session, inside a savepoint when the session is already in a
// transaction, and also when the session is lost in the middle.

#include "host/host_session.h"
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <unistd.h>

namespace {

// A real table, so that a second session can tell what was committed.
class BlockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        admin_.exec(QStringLiteral("CREATE TABLE %1 (n numeric)").arg(table_));
        admin_.exec(QStringLiteral("GRANT ALL ON %1 TO PUBLIC").arg(table_));
    }

    void TearDown() override { admin_.exec(QStringLiteral("DROP TABLE %1").arg(table_)); }

    // The rows committed in the table, seen from another session.
    QString committed() { return admin_.value(QStringLiteral("SELECT count(*) FROM %1").arg(table_)); }

    // Runs a block inserting into the table: "{t}" stands for its name.
    void runBlock(const QString& block)
    {
        QString sql = block;
        db::Query query;
        query.setSql(sql.replace(QStringLiteral("{t}"), table_));
        query.execSql();
    }

    HostSession admin_{QString()};
    const QString table_ = QStringLiteral("public.bloco_teste_%1").arg(::getpid());
};

const QString kFailsHalfway =
    QStringLiteral("BEGIN INSERT INTO {t} VALUES (1); INSERT INTO {t} VALUES (1/0); END;");

TEST_F(BlockTest, OnAnIdleSessionAFailingBlockLeavesNothing)
{
    HostSession host{QString()};
    db::Database database(QStringLiteral("Data_Base"));
    database.bindHandle(host.handle());

    EXPECT_THROW(runBlock(kFailsHalfway), db::DatabaseError);
    EXPECT_EQ(committed(), "0");
    EXPECT_EQ(PQtransactionStatus(host.handle()), PQTRANS_IDLE) << "the session is left as it was";

    runBlock("BEGIN INSERT INTO {t} VALUES (1); INSERT INTO {t} VALUES (2); END;");
    EXPECT_EQ(committed(), "2") << "a block that succeeds commits";
    EXPECT_EQ(PQtransactionStatus(host.handle()), PQTRANS_IDLE);
    database.detach();
}

TEST_F(BlockTest, InsideTheHostsTransactionAFailingBlockUndoesOnlyItself)
{
    HostSession host{QString()};
    db::Database database(QStringLiteral("Data_Base"));
    database.bindHandle(host.handle());
    host.exec(QStringLiteral("BEGIN"));
    host.exec(QStringLiteral("INSERT INTO %1 VALUES (10)").arg(table_));

    EXPECT_THROW(runBlock(kFailsHalfway), db::DatabaseError);
    EXPECT_EQ(PQtransactionStatus(host.handle()), PQTRANS_INTRANS) << "the host's transaction goes on";
    EXPECT_EQ(host.value(QStringLiteral("SELECT string_agg(n::text, ',') FROM %1").arg(table_)), "10");

    runBlock("BEGIN INSERT INTO {t} VALUES (11); INSERT INTO {t} VALUES (12); END;");
    EXPECT_EQ(PQtransactionStatus(host.handle()), PQTRANS_INTRANS)
        << "a block never commits the host's transaction";
    EXPECT_EQ(committed(), "0");
    host.exec(QStringLiteral("COMMIT"));
    EXPECT_EQ(committed(), "3");
    database.detach();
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
