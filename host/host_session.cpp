#include "host/host_session.h"

#include "host/c_strings.h"

#include <QStringList>

#include <libpq-fe.h>

#include <stdexcept>

HostSession::HostSession(const QString& connection)
    : connection_(PQconnectdb(connection.toUtf8().constData()), &PQfinish)
{
    if (PQstatus(connection_.get()) != CONNECTION_OK) {
        throw std::runtime_error(std::string("Could not connect to the database: ") +
                                 PQerrorMessage(connection_.get()));
    }
}

HostSession::~HostSession() = default;

QString HostSession::userName() const
{
    return QString::fromUtf8(PQuser(connection_.get()));
}

void HostSession::exec(const char* sql, const QStringList& values)
{
    const CStrings texts(values);
    std::unique_ptr<PGresult, void (*)(PGresult*)> result(
        PQexecParams(connection_.get(), sql, texts.size(), nullptr, texts.data(), nullptr, nullptr, 0),
        &PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw std::runtime_error(PQresultErrorMessage(result.get()));
    }
}

void HostSession::setCompany(int company)
{
    exec("SELECT norva.pkg_norva__set_empresa($1::numeric)", {QString::number(company)});
}

void HostSession::leaveParameters(int language, int company, const QString& userName)
{
    const QList<std::pair<QString, QString>> parameters = {
        {QStringLiteral("USER NAME"), userName},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(company)},
        {QStringLiteral("LANGUAGE"), QString::number(language)},
    };
    exec("DELETE FROM norva.norva_session WHERE name LIKE '*BDE*%'", {});
    int order = 1;
    for (const auto& [name, value] : parameters) {
        exec("INSERT INTO norva.norva_session (name, c_value, n_value) VALUES ($1, $2, $3)",
             {QStringLiteral("*BDE*") + name, value, QString::number(order++)});
    }
}
