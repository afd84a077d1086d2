#include "platform/db/database.h"

#include "platform/db/connection_text.h"
#include "platform/db/database_error.h"

#include <map>

namespace db {

namespace {

std::map<QString, Database*>& registry()
{
    static std::map<QString, Database*> databases;
    return databases;
}

QString key(const QString& alias)
{
    return alias.trimmed().toUpper();
}

} // namespace

Database::Database(const QString& alias) : alias_(alias)
{
    auto [it, inserted] = registry().emplace(key(alias), this);
    if (!inserted)
        throw DatabaseError(QStringLiteral("Já existe um banco de dados com o nome '%1'").arg(alias));
}

Database::~Database()
{
    close();
    registry().erase(key(alias_));
}

Database* Database::find(const QString& alias)
{
    const auto it = registry().find(key(alias));
    return it == registry().end() ? nullptr : it->second;
}

void Database::setParams(const QStringList& params)
{
    if (isBound())
        throw DatabaseError(
            QStringLiteral(
                "Os parâmetros do banco de dados '%1' não podem ser alterados enquanto ele está conectado")
                .arg(alias_));
    params_ = params;
}

QString Database::paramValue(const QString& name) const
{
    for (const QString& line : params_) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

void Database::setConnectionString(const QString& conninfo)
{
    conninfo_ = conninfo;
}

void Database::setAfterConnect(std::function<void(Database&)> hook)
{
    afterConnect_ = std::move(hook);
}

void Database::bindHandle(PGconn* handle)
{
    if (!handle)
        throw DatabaseError(QStringLiteral("Conexão inválida"));
    close();
    conn_ = handle;
    state_ = State::Bound;
}

void Database::detach()
{
    if (state_ == State::Bound) {
        conn_ = nullptr;
        state_ = State::NotConnected;
    }
}

PGconn* Database::connection()
{
    if (state_ == State::NotConnected)
        openOwn();
    return conn_;
}

void Database::openOwn()
{
    const QByteArray conninfo = conninfo_.toUtf8();
    PGconn* conn = PQconnectdb(conninfo.constData());
    if (!conn)
        throw DatabaseError(QStringLiteral("Sem memória para abrir a conexão com o banco de dados"));
    if (PQstatus(conn) != CONNECTION_OK) {
        // libpq's message names the server and the reason; for a string it
        // cannot parse it quotes the string, password included.
        const QString message = withoutPasswords(QString::fromUtf8(PQerrorMessage(conn))).trimmed();
        PQfinish(conn);
        throw DatabaseError(message, QString(), true);
    }
    conn_ = conn;
    state_ = State::Own;
    if (afterConnect_) {
        try {
            afterConnect_(*this);
        } catch (...) {
            close();
            throw;
        }
    }
}

void Database::close()
{
    if (state_ == State::Own && conn_)
        PQfinish(conn_);
    conn_ = nullptr;
    state_ = State::NotConnected;
}

void Database::connectionLost()
{
    if (state_ == State::Own)
        close();
}

} // namespace db
