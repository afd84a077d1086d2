#pragma once

#include <exception>
#include <memory>

namespace db {

class Query;
class StatementRun;

// A query being opened without blocking (Query::openAsync()): the statement
// is on its way and its rows arrive as the server sends them. The caller
// watches socket() (a QSocketNotifier on the GUI thread) and calls poll()
// whenever it is readable, once right after openAsync() too; or calls wait()
// to block until the end. The query must outlive this object's polling.
class PendingOpen {
public:
    ~PendingOpen(); // abandoning a running open cancels it and frees the session (blocking)
    PendingOpen(const PendingOpen&) = delete;
    PendingOpen& operator=(const PendingOpen&) = delete;

    // The session's socket, to wait for it to become readable.
    int socket() const;
    // Takes in what has arrived; true when finished, the query then open.
    // Throws DatabaseError for a server error (the session is then free for
    // the next statement) or a lost session (connectionLost()), and
    // Cancelled after cancel(); the query stays closed. Later calls repeat
    // the outcome.
    bool poll();
    // Blocks until finished; throws as poll() does.
    void wait();
    // Asks the server to stop the statement. The open then ends, at a later
    // poll(), with Cancelled, and the session is free for the next statement.
    void cancel();

private:
    friend class Query;
    PendingOpen(Query& query, std::unique_ptr<StatementRun> run);

    Query& query_;
    std::unique_ptr<StatementRun> run_; // none once finished
    std::exception_ptr failure_;
};

} // namespace db
