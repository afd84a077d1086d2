#pragma once

#include <QString>
#include <QStringList>

// The SQL text of one of the statement's queries, by query name
// ("Q_Relatorio", "qryLinha", ...). The texts are compiled into the binary.
// Throws std::invalid_argument for a name that is not one of them.
QString statementSql(const QString& queryName);

// The names of every query whose text statementSql() gives.
QStringList statementSqlNames();
