#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The SQL text of one of the statement's queries, by query name
// ("Q_Relatorio", "qryLinha", ...). The texts are compiled into the binary.
// Throws std::invalid_argument for a name that is not one of them.
QString statementSql(const QString& queryName);

// The names of every query whose text statementSql() gives.
QStringList statementSqlNames();

// The SQL text of one of the statement screen's lookups ("empresas",
// "pedidos", ...; database/sql/lookup), with each "{NAME}" of the text
// replaced by the whole numbers given for it (several joined by ", "; none:
// NULL). The lookup dialogs run a text, so the panel's codes that narrow a
// lookup enter it as whole numbers only. Throws std::invalid_argument for
// an unknown lookup or a name the text has that no value is given for.
QString lookupSql(const QString& name, const QMap<QString, QList<qint64>>& values = {});
