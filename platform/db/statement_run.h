#pragma once

#include "platform/db/bound_statement.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace db {

class Database;
class ResultStore;

// Blocks until the socket has something to read (or is closed).
void waitUntilReadable(int socket);

// Runs statements on a database's session one after another without
// waiting: each is sent when the one before has completed, results are read
// as they arrive (libpq's single-row mode, so no result is ever buffered
// whole), and when rows are kept, the last statement's rows go into a result
// store in blocks. poll() does the work that arrived; wait() blocks until the
// end. The database and its session must stay as they are until the run
// ends.
//
// Several statements (an anonymous block) are all or nothing: they run in a
// transaction of their own, or inside a savepoint when the session is already
// in a transaction (the host's may be), so a failure or a cancel undoes the
// whole block and only the block. A session lost in the middle takes the
// uncommitted block with it.
class StatementRun {
public:
    // How a block starts, ends and is undone (statement_run.cpp).
    struct BlockBoundary;

    // Sends the first statement; throws DatabaseError when it cannot.
    StatementRun(Database& database, std::vector<BoundStatement> statements, bool keepRows);
    // A run still going is cancelled and its results drained, blocking, so
    // the session is free for the next statement.
    ~StatementRun();
    StatementRun(const StatementRun&) = delete;
    StatementRun& operator=(const StatementRun&) = delete;

    int socket() const;
    // Reads what has arrived; true when every statement has completed.
    // Throws DatabaseError for a server error (once the session is free
    // again) or a lost session, Cancelled after cancel().
    bool poll();
    void wait();
    // Asks the server to stop the running statement; the run then ends with
    // Cancelled whether or not the statement had already completed.
    void cancel();

    std::unique_ptr<ResultStore> takeStore();
    qint64 rowsAffected() const { return rowsAffected_; }

private:
    struct Failure {
        QString message;
        QString sqlState;
    };

    void sendNext();
    bool statementCompleted();
    void take(Result result);
    void flush();
    void discardRows();
    // Rolls an interrupted block back, blocking; the session must be free.
    void undoBlock();
    [[noreturn]] void fail(const Failure& failure);
    [[noreturn]] void connectionLost(const QString& reason);

    Database& database_;
    PGconn* conn_;
    std::vector<BoundStatement> statements_;
    const BlockBoundary* block_ = nullptr; // set when the statements form a block
    bool blockEnded_ = false;              // committed or released
    std::size_t sent_ = 0;                 // statements sent so far
    bool keepRows_;
    bool cancelled_ = false;
    bool finished_ = false;
    std::optional<Failure> failure_; // the first error, reported once the session is free
    std::unique_ptr<ResultStore> store_;
    std::vector<PGresult*> batch_; // single-row results not yet in the store
    qint64 rowsAffected_ = 0;
};

} // namespace db
