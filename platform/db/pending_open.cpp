/*
 * Drives a running statement to its end and hands its rows to the query. Afterwards run_ is gone,
 * and poll() either returns true or throws the kept failure_ again.
 */
#include "platform/db/pending_open.h"

#include "platform/db/query.h"
#include "platform/db/result_store.h"
#include "platform/db/statement_run.h"

namespace db {

PendingOpen::PendingOpen(Query& query, std::unique_ptr<StatementRun> run)
    : query_(query), run_(std::move(run))
{}

// Defined here, where StatementRun is a complete type, as unique_ptr needs to delete it.
PendingOpen::~PendingOpen() = default;

int PendingOpen::socket() const
{
    return run_ ? run_->socket() : -1;
}

bool PendingOpen::poll()
{
    if (failure_)
        std::rethrow_exception(failure_);
    if (!run_)
        return true;
    try {
        if (!run_->poll())
            return false;
        std::unique_ptr<ResultStore> store = run_->takeStore();
        const qint64 rowsAffected = run_->rowsAffected();
        // The store and count are taken out first, since they come from the run destroyed here.
        run_.reset();
        query_.adoptResult(std::move(store), rowsAffected);
        return true;
    } catch (...) {
        run_.reset();
        failure_ = std::current_exception();
        throw;
    }
}

void PendingOpen::wait()
{
    // Polling comes first, so a finished open never waits on socket -1.
    while (!poll())
        waitUntilReadable(socket());
}

void PendingOpen::cancel()
{
    if (run_)
        run_->cancel();
}

} // namespace db
