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

} // namespace

Result execute(Database& database, const sql::ParsedStatement& statement,
               const std::function<const Param*(const QString& name)>& paramFor)
{
    PGconn* conn = database.connection();

    const auto count = static_cast<std::size_t>(statement.names.size());
    std::vector<Oid> types(count, 0);
    std::vector<std::optional<QByteArray>> texts(count);
    std::vector<const char*> values(count, nullptr);
    for (std::size_t i = 0; i < count; ++i) {
        const Param* param = paramFor(statement.names[static_cast<qsizetype>(i)]);
        if (!param)
            continue;
        types[i] = param->typeOid();
        texts[i] = param->wireText();
        if (texts[i]) {
            if (texts[i]->contains('\0'))
                throw DatabaseError(
                    QStringLiteral("O parâmetro %1 contém um caractere nulo").arg(param->name()));
            values[i] = texts[i]->constData();
        }
    }

    const QByteArray text = statement.text.toUtf8();
    Result result(PQexecParams(conn, text.constData(), static_cast<int>(count), types.data(), values.data(),
                               nullptr, nullptr, 0));
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK || status == PGRES_EMPTY_QUERY)
        return result;

    if (PQstatus(conn) == CONNECTION_BAD) {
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

} // namespace db
