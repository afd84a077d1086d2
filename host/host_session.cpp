/*
 * Owns one libpq connection and sends all its SQL through `run`, which turns a failed statement
 * into an exception; `exec` drops the result and `value` reads its first cell. For the module,
 * `handParameters` asks the server whether the session can write, then either stores the host's
 * parameters as rows or returns them as text. Both forms are built from the one list in
 * `hostParameters`, so they keep the same names and order.
 */
#include "host/host_session.h"

#include "host/c_strings.h"
#include "platform/db/connection_text.h"

#include <QStringList>

#include <libpq-fe.h>

#include <stdexcept>

HostSession::HostSession(const QString& connection)
    : connection_(PQconnectdb(connection.toUtf8().constData()), &PQfinish)
{
    // PQconnectdb gives back a connection object even after a failed attempt, and the reason is
    // read from it. The member already owns it, so the throw below still releases it.
    if (PQstatus(connection_.get()) != CONNECTION_OK) {
        // libpq quotes a connection string it cannot parse, password included.
        const QString reason = db::withoutPasswords(QString::fromUtf8(PQerrorMessage(connection_.get())));
        throw std::runtime_error("Could not connect to the database: " + reason.toStdString());
    }
}

HostSession::~HostSession() = default;

QString HostSession::userName() const
{
    return QString::fromUtf8(PQuser(connection_.get()));
}

HostSession::Result HostSession::run(const QString& sql, const QStringList& values)
{
    const QByteArray text = sql.toUtf8();
    // Holds the UTF-8 buffers the pointers refer to, so it has to live until PQexecParams returns.
    // A null QString is sent as an empty text, not as NULL.
    const CStrings texts(values);
    // The simple protocol takes several statements; parameters need the
    // extended one.
    Result result(values.isEmpty() ? PQexec(connection_.get(), text.constData())
                                   : PQexecParams(connection_.get(), text.constData(), texts.size(), nullptr,
                                                  texts.data(), nullptr, nullptr, 0),
                  &PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    // An empty statement has a status of its own in libpq and therefore throws as well.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(PQresultErrorMessage(result.get()) + ("in: " + text.toStdString()));
    return result;
}

void HostSession::exec(const QString& sql, const QStringList& values)
{
    run(sql, values);
}

QString HostSession::value(const QString& sql, const QStringList& values)
{
    const Result result = run(sql, values);
    // The row count is tested first because there is no cell to ask about in an empty result.
    if (PQntuples(result.get()) == 0 || PQgetisnull(result.get(), 0, 0))
        return {};
    return QString::fromUtf8(PQgetvalue(result.get(), 0, 0));
}

void HostSession::setCompany(int company)
{
    exec("SELECT norva.pkg_norva__set_empresa($1::numeric)", {QString::number(company)});
}

namespace {

// The parameters the host hands the module, in their order.
QList<std::pair<QString, QString>> hostParameters(int language, int company, const QString& userName)
{
    return {
        {QStringLiteral("USER NAME"), userName},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(company)},
        {QStringLiteral("LANGUAGE"), QString::number(language)},
    };
}

} // namespace

void HostSession::leaveParameters(int language, int company, const QString& userName)
{
    exec("DELETE FROM norva.norva_session WHERE name LIKE '*BDE*%'", {});
    // Numbers the rows from 1 in list order: "*BDE*USER NAME" gets 1, "*BDE*DEFAULT COMPANY" 2 and
    // "*BDE*LANGUAGE" 3.
    int order = 1;
    for (const auto& [name, value] : hostParameters(language, company, userName)) {
        exec("INSERT INTO norva.norva_session (name, c_value, n_value) VALUES ($1, $2, $3)",
             {QStringLiteral("*BDE*") + name, value, QString::number(order++)});
    }
}

bool HostSession::readOnly()
{
    return value(QStringLiteral("SHOW transaction_read_only")) == QLatin1String("on");
}

std::optional<QString> HostSession::handParameters(int language, int company, const QString& userName)
{
    if (!readOnly()) {
        leaveParameters(language, company, userName);
        return std::nullopt;
    }
    // One NAME=value line for each parameter, such as LANGUAGE=2, without the "*BDE*" prefix the
    // rows carry.
    QStringList lines;
    for (const auto& [name, value] : hostParameters(language, company, userName))
        lines << name + u'=' + value;
    return lines.join(u'\n');
}
