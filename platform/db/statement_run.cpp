#include "platform/db/statement_run.h"

#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/result_store.h"

#include <cerrno>
#include <cstdlib>
#include <poll.h>

namespace db {

namespace {

// Rows gathered before they are copied into the store column by column: few
// enough to stay in the processor's cache, enough for tight loops.
constexpr std::size_t BlockRows = 256;

QString trimmed(const char* message)
{
    return QString::fromUtf8(message ? message : "").trimmed();
}

BoundStatement control(const char* text)
{
    return BoundStatement(sql::ParsedStatement{QString::fromLatin1(text), {}},
                          [](const QString&) -> const Param* { return nullptr; });
}

} // namespace

// A block's own transaction, or a savepoint inside the session's open
// transaction.
struct StatementRun::BlockBoundary {
    const char* start;
    const char* finish;
    std::vector<const char*> undo;
};

namespace {

const StatementRun::BlockBoundary ownTransaction{"BEGIN", "COMMIT", {"ROLLBACK"}};
const StatementRun::BlockBoundary savepoint{
    "SAVEPOINT norva_bloco",
    "RELEASE SAVEPOINT norva_bloco",
    {"ROLLBACK TO SAVEPOINT norva_bloco", "RELEASE SAVEPOINT norva_bloco"}};

} // namespace

void waitUntilReadable(int socket)
{
    pollfd descriptor{socket, POLLIN, 0};
    while (::poll(&descriptor, 1, -1) < 0 && errno == EINTR) {}
}

StatementRun::StatementRun(Database& database, std::vector<BoundStatement> statements, bool keepRows)
    : database_(database)
    , conn_(database.connection())
    , statements_(std::move(statements))
    , keepRows_(keepRows)
{
    batch_.reserve(BlockRows);
    if (statements_.size() > 1) {
        block_ = PQtransactionStatus(conn_) == PQTRANS_IDLE ? &ownTransaction : &savepoint;
        statements_.insert(statements_.begin(), control(block_->start));
        statements_.push_back(control(block_->finish));
    }
    sendNext();
}

StatementRun::~StatementRun()
{
    discardRows();
    if (finished_)
        return;
    cancel();
    // Blocking: the next statement on this session needs it idle.
    while (PQstatus(conn_) == CONNECTION_OK) {
        const Result result(PQgetResult(conn_));
        if (!result)
            break;
    }
    if (PQstatus(conn_) == CONNECTION_BAD)
        database_.connectionLost();
    else
        undoBlock();
}

int StatementRun::socket() const
{
    return PQsocket(conn_);
}

void StatementRun::sendNext()
{
    if (statements_[sent_].send(conn_, true)) {
        ++sent_;
        return;
    }
    if (PQstatus(conn_) == CONNECTION_BAD)
        connectionLost(trimmed(PQerrorMessage(conn_)));
    fail({trimmed(PQerrorMessage(conn_)), QString()});
}

bool StatementRun::poll()
{
    if (finished_)
        return true;
    // A failed read means a lost session; the results below then say why.
    PQconsumeInput(conn_);
    while (!PQisBusy(conn_)) {
        Result result(PQgetResult(conn_));
        if (!result) {
            if (statementCompleted())
                return true;
            continue;
        }
        take(std::move(result));
    }
    return false;
}

void StatementRun::wait()
{
    while (!poll())
        waitUntilReadable(socket());
}

void StatementRun::cancel()
{
    if (finished_ || cancelled_)
        return;
    cancelled_ = true;
    discardRows();
    store_.reset();
    // When the request cannot be delivered the statement runs to its end,
    // and the run still ends as cancelled.
    if (PGcancel* request = PQgetCancel(conn_)) {
        char error[256];
        PQcancel(request, error, sizeof error);
        PQfreeCancel(request);
    }
}

// The statement in flight has delivered all its results: send the next one,
// or end the run. True when the run has ended well.
bool StatementRun::statementCompleted()
{
    // The block's last statement (COMMIT or RELEASE) went through: it has
    // ended, even when a cancel came too late to stop it.
    if (block_ && sent_ == statements_.size() && !failure_)
        blockEnded_ = true;
    if (cancelled_) {
        finished_ = true;
        undoBlock();
        throw Cancelled();
    }
    if (failure_)
        fail(*failure_);
    if (sent_ < statements_.size()) {
        sendNext();
        return false;
    }
    if (keepRows_) {
        if (!store_)
            fail({QStringLiteral("A instrução não devolve registros"), QString()});
        flush();
        if (failure_)
            fail(*failure_);
        store_->finish();
    }
    finished_ = true;
    return true;
}

void StatementRun::take(Result result)
{
    PGresult* raw = result.get();
    const bool keep = keepRows_ && sent_ == statements_.size() && !cancelled_ && !failure_;
    switch (PQresultStatus(raw)) {
    case PGRES_SINGLE_TUPLE:
        if (keep) {
            if (!store_)
                store_ = std::make_unique<ResultStore>(raw);
            batch_.push_back(result.release());
            if (batch_.size() == BlockRows)
                flush();
        }
        return;
    case PGRES_TUPLES_OK: // the end of a rows set; an empty result describes its columns here
        if (keep && !store_)
            store_ = std::make_unique<ResultStore>(raw);
        rowsAffected_ = std::atoll(PQcmdTuples(raw));
        return;
    case PGRES_COMMAND_OK:
        rowsAffected_ = std::atoll(PQcmdTuples(raw));
        return;
    case PGRES_EMPTY_QUERY:
        return;
    default:
        break;
    }
    const Failure failure{trimmed(PQresultErrorMessage(raw)),
                          QString::fromLatin1(PQresultErrorField(raw, PG_DIAG_SQLSTATE))};
    if (PQstatus(conn_) == CONNECTION_BAD)
        connectionLost(failure_ ? failure_->message : failure.message);
    if (!failure_)
        failure_ = failure;
    discardRows();
    store_.reset();
}

void StatementRun::flush()
{
    try {
        if (store_ && !batch_.empty())
            store_->appendRows(batch_.data(), static_cast<int>(batch_.size()));
    } catch (const DatabaseError& error) {
        // A value the store cannot read: reported once the session is free.
        failure_ = Failure{error.message(), error.sqlState()};
        store_.reset();
    }
    discardRows();
}

void StatementRun::discardRows()
{
    for (PGresult* row : batch_)
        PQclear(row);
    batch_.clear();
}

void StatementRun::undoBlock()
{
    // Nothing to undo before the block started or once it has ended.
    if (!block_ || blockEnded_ || sent_ == 0 || PQtransactionStatus(conn_) == PQTRANS_IDLE)
        return;
    for (const char* statement : block_->undo) {
        // The block's own error is the one to report.
        const Result result(PQexec(conn_, statement));
        if (PQstatus(conn_) == CONNECTION_BAD)
            return;
    }
}

void StatementRun::fail(const Failure& failure)
{
    finished_ = true;
    discardRows();
    store_.reset();
    undoBlock();
    throw DatabaseError(failure.message, failure.sqlState);
}

void StatementRun::connectionLost(const QString& reason)
{
    finished_ = true;
    discardRows();
    store_.reset();
    database_.connectionLost();
    throw DatabaseError(QStringLiteral("A conexão com o banco de dados foi perdida: %1").arg(reason),
                        QString(), true);
}

std::unique_ptr<ResultStore> StatementRun::takeStore()
{
    return std::move(store_);
}

} // namespace db
