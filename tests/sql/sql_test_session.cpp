/*
 * Opens the module's statements for the tests and turns their numbers into comparable text. Both
 * ways of opening look the statement up by name, bind the filters and hand an open query to the
 * caller, who owns it.
 */
#include "tests/sql/sql_test_session.h"

#include "database/sql/statement_sql.h"

std::unique_ptr<db::Query> SqlTestSession::open(const QString& queryName, const StatementFilters& filters)
{
    auto query = std::make_unique<db::Query>();
    query->setName(queryName);
    query->setSql(statementSql(queryName));
    // The filters are bound after the SQL is set and before the query opens, since they fill that
    // statement's parameters.
    filters.bind(*query);
    query->open();
    return query;
}

std::unique_ptr<db::Query> SqlTestSession::openOver(const QString& queryName, const StatementFilters& filters,
                                                    const QString& select, const QString& tail)
{
    auto query = std::make_unique<db::Query>();
    query->setName(queryName);
    // The line break before the closing bracket keeps it out of reach of a line comment at the end
    // of the statement. The select list and the tail can refer to the inner rows as S.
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
    // Zeros are cut only after a decimal point, so "100" stays "100".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A negative zero such as "-0.00" has shrunk to "-0" by now and must compare equal to "0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}
