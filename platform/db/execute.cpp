/*
 * Sends statements to the server through libpq and turns every unsuccessful status into a
 * DatabaseError. execute() resolves parameters by name, passes their types and texts to
 * PQexecParams and sorts failures into a lost session or a server error. executeAll() passes a
 * single statement straight on and puts several between boundary commands, which run through
 * control() and so through execute() as well.
 */
#include "platform/db/execute.h"

#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/param.h"

#include <optional>
#include <vector>

namespace db {

namespace {

QString trimmed(const char* message)
{
    return QString::fromUtf8(message ? message : "").trimmed();
}

Result control(Database& database, const char* statement)
{
    return execute(database, sql::ParsedStatement{QString::fromLatin1(statement), {}},
                   [](const QString&) -> const Param* { return nullptr; });
}

// How a block starts, ends and is undone: its own transaction, or a
// savepoint inside the session's open transaction.
struct BlockBoundary {
    const char* start;
    const char* finish;
    // A list, because PQexecParams accepts only one command per call.
    std::vector<const char*> undo;
};

const BlockBoundary ownTransaction{"BEGIN", "COMMIT", {"ROLLBACK"}};
// ROLLBACK TO leaves the savepoint itself in place, so undoing needs the RELEASE after it to
// remove it from the host's transaction.
const BlockBoundary savepoint{"SAVEPOINT norva_bloco",
                              "RELEASE SAVEPOINT norva_bloco",
                              {"ROLLBACK TO SAVEPOINT norva_bloco", "RELEASE SAVEPOINT norva_bloco"}};

} // namespace

Result execute(Database& database, const sql::ParsedStatement& statement, const ParamLookup& paramFor)
{
    PGconn* conn = database.connection();

    const auto count = static_cast<std::size_t>(statement.names.size());
    std::vector<Oid> types(count, 0);
    // Owns the bytes that values points into. It is sized once and must live until PQexecParams
    // returns.
    std::vector<std::optional<QByteArray>> texts(count);
    std::vector<const char*> values(count, nullptr);
    for (std::size_t i = 0; i < count; ++i) {
        const Param* param = paramFor(statement.names[static_cast<qsizetype>(i)]);
        // A name without a parameter keeps type 0 and a null pointer, which libpq sends as NULL of
        // unknown type.
        if (!param)
            continue;
        types[i] = param->typeOid();
        texts[i] = param->wireText();
        if (texts[i]) {
            // Text parameters reach libpq as zero-terminated strings, so an embedded zero would
            // silently cut the value short.
            if (texts[i]->contains('\0'))
                throw DatabaseError(
                    QStringLiteral("O parâmetro %1 contém um caractere nulo").arg(param->name()));
            values[i] = texts[i]->constData();
        }
    }

    const QByteArray text = statement.text.toUtf8();
    Result result(PQexecParams(conn, text.constData(), static_cast<int>(count), types.data(), values.data(),
                               nullptr, nullptr, 0));
    // libpq returns no result at all when it cannot send the command or runs out of memory; that
    // counts as a fatal error.
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK || status == PGRES_EMPTY_QUERY)
        return result;

    if (PQstatus(conn) == CONNECTION_BAD) {
        // Copied before connectionLost() is called, since the message text belongs to conn.
        const QString reason = trimmed(PQerrorMessage(conn));
        database.connectionLost();
        throw DatabaseError(QStringLiteral("A conexão com o banco de dados foi perdida: %1").arg(reason),
                            QString(), true);
    }
    const QString message =
        result ? trimmed(PQresultErrorMessage(result.get())) : trimmed(PQerrorMessage(conn));
    const QString sqlState =
        result ? QString::fromLatin1(PQresultErrorField(result.get(), PG_DIAG_SQLSTATE)) : QString();
    throw DatabaseError(message, sqlState);
}

Result executeAll(Database& database, const std::vector<sql::ParsedStatement>& statements,
                  const ParamLookup& paramFor)
{
    if (statements.size() < 2)
        return statements.empty() ? Result() : execute(database, statements.front(), paramFor);

    // Any status but idle takes the savepoint, because a COMMIT here would also end the
    // transaction that was already open.
    const BlockBoundary& boundary =
        PQtransactionStatus(database.connection()) == PQTRANS_IDLE ? ownTransaction : savepoint;
    const auto undo = [&] {
        try {
            for (const char* statement : boundary.undo)
                control(database, statement);
        } catch (const DatabaseError&) {
            // The block's own error is the one to report.
        }
    };
    // Outside the try: if the block cannot start, there is nothing of its own to undo.
    control(database, boundary.start);
    try {
        Result last;
        for (const sql::ParsedStatement& statement : statements)
            last = execute(database, statement, paramFor);
        // Inside the try because COMMIT can itself fail, for example on a deferred constraint.
        control(database, boundary.finish);
        return last;
    } catch (const DatabaseError& error) {
        // On a lost session the undo commands would have nowhere to go.
        if (!error.connectionLost())
            undo();
        throw;
    } catch (...) {
        undo();
        throw;
    }
}

} // namespace db
