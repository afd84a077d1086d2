#include "database/sql/statement_sql.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {

const QString resourceFolder = QStringLiteral(":/statement_sql");

} // namespace

QString statementSql(const QString& queryName)
{
    QFile file(resourceFolder + QLatin1Char('/') + queryName + QStringLiteral(".sql"));
    if (queryName.isEmpty() || queryName.contains(QLatin1Char('/')) || !file.open(QIODevice::ReadOnly))
        throw std::invalid_argument("statementSql: no SQL text for query \"" + queryName.toStdString() +
                                    "\"");
    return QString::fromUtf8(file.readAll());
}

QStringList statementSqlNames()
{
    QStringList names;
    const QStringList files =
        QDir(resourceFolder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& fileName : files)
        names << fileName.chopped(4);
    return names;
}
