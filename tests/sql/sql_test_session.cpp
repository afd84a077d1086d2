#include "tests/sql/sql_test_session.h"

#include "database/sql/statement_sql.h"

#include <libpq-fe.h>

SqlTestSession::SqlTestSession()
{
    connection_ = PQconnectdb("");
    if (PQstatus(connection_) != CONNECTION_OK)
        throw std::runtime_error(std::string("cannot connect: ") + PQerrorMessage(connection_));
    database_ = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
    database_->bindHandle(connection_);
    exec(QStringLiteral("BEGIN"));
}

SqlTestSession::~SqlTestSession()
{
    PQclear(PQexec(connection_, "ROLLBACK"));
    database_.reset();
    PQfinish(connection_);
}

void SqlTestSession::exec(const QString& sql)
{
    PGresult* result = PQexec(connection_, sql.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(result);
    const QString error = QString::fromUtf8(PQresultErrorMessage(result));
    PQclear(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(("fixture SQL failed: " + error + "\n" + sql).toStdString());
}

QString SqlTestSession::scalar(const QString& sql)
{
    PGresult* result = PQexec(connection_, sql.toUtf8().constData());
    QString value;
    const bool ok = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0;
    if (ok)
        value = QString::fromUtf8(PQgetvalue(result, 0, 0));
    const QString error = QString::fromUtf8(PQresultErrorMessage(result));
    PQclear(result);
    if (!ok)
        throw std::runtime_error(("scalar query failed: " + error + "\n" + sql).toStdString());
    return value;
}

std::unique_ptr<db::Query> SqlTestSession::open(const QString& queryName, const StatementFilters& filters)
{
    auto query = std::make_unique<db::Query>();
    query->setName(queryName);
    query->setSql(statementSql(queryName));
    filters.bind(*query);
    query->open();
    return query;
}

std::unique_ptr<db::Query> SqlTestSession::openOver(const QString& queryName, const StatementFilters& filters,
                                                    const QString& select, const QString& tail)
{
    auto query = std::make_unique<db::Query>();
    query->setName(queryName);
    query->setSql(QStringLiteral("SELECT ") + select + QStringLiteral(" FROM (\n") + statementSql(queryName) +
                  QStringLiteral("\n) S ") + tail);
    filters.bind(*query);
    query->open();
    return query;
}

QString decimal(db::Field& field)
{
    if (field.isNull())
        return QStringLiteral("NULL");
    QString text = field.asDecimalText();
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}
