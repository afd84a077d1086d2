/*
 * Builds SQL texts from files in the Qt resources. A statement's text is read by name and its
 * stage lines are replaced, recursively, by the stages' own texts; a lookup's text instead has its
 * {NAME} placeholders filled with lists of integers. Both substitutions copy the text between
 * matches unchanged and then the tail after the last match. Unknown names throw
 * std::invalid_argument, so callers never get a partly built text.
 */
#include "database/sql/statement_sql.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

namespace {

const QString resourceFolder = QStringLiteral(":/statement_sql");
const QString stageFolder = QStringLiteral(":/statement_sql_stages");
const QString lookupFolder = QStringLiteral(":/statement_sql_lookups");

// A line that names a shared stage: "-- stage: NAME".
const QRegularExpression stageLine(QStringLiteral("^[ \\t]*-- stage: ([a-z_]+)[ \\t]*$"),
                                   QRegularExpression::MultilineOption);

QString readResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::invalid_argument("statementSql: no SQL text " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

// Replaces every stage line by the stage's text, stages within stages too.
QString withStages(QString text, int depth = 0)
{
    // The statement itself is depth 0, so eight levels of stages are allowed. A stage that
    // includes itself ends here instead of recursing without end.
    if (depth > 8)
        throw std::logic_error("statementSql: stages nested too deeply");
    QString result;
    qsizetype from = 0;
    for (auto match = stageLine.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch line = match.next();
        result += QStringView(text).mid(from, line.capturedStart() - from);
        QString stage =
            readResource(stageFolder + QLatin1Char('/') + line.captured(1) + QStringLiteral(".sql"));
        // The match stops before the stage line's own newline, which stays in the text; keeping
        // the stage's last one too would add a blank line.
        if (stage.endsWith(QLatin1Char('\n')))
            stage.chop(1);
        result += withStages(stage, depth + 1);
        from = line.capturedEnd();
    }
    result += QStringView(text).mid(from);
    return result;
}

} // namespace

QString statementSql(const QString& queryName)
{
    // Refusing a slash keeps the name to a file directly in the folder.
    if (queryName.isEmpty() || queryName.contains(QLatin1Char('/')) ||
        !QFile::exists(resourceFolder + QLatin1Char('/') + queryName + QStringLiteral(".sql")))
        throw std::invalid_argument("statementSql: no SQL text for query \"" + queryName.toStdString() +
                                    "\"");
    return withStages(readResource(resourceFolder + QLatin1Char('/') + queryName + QStringLiteral(".sql")));
}

QStringList statementSqlNames()
{
    QStringList names;
    const QStringList files =
        QDir(resourceFolder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    // Drops ".sql": "Q_Total.sql" becomes "Q_Total", a name statementSql accepts.
    for (const QString& fileName : files)
        names << fileName.chopped(4);
    return names;
}

QString lookupSql(const QString& name, const QMap<QString, QList<qint64>>& values)
{
    const QString path = lookupFolder + QLatin1Char('/') + name + QStringLiteral(".sql");
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || !QFile::exists(path))
        throw std::invalid_argument("lookupSql: no lookup \"" + name.toStdString() + "\"");
    QString text = readResource(path);
    static const QRegularExpression placeholder(QStringLiteral("\\{([A-Z_]+)\\}"));
    QString result;
    qsizetype from = 0;
    for (auto match = placeholder.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        const auto value = values.find(found.captured(1));
        // A missing key is an error, while a key with an empty list is valid input.
        if (value == values.end())
            throw std::invalid_argument("lookupSql: no value for " + found.captured(1).toStdString());
        QStringList numbers;
        for (qint64 number : *value)
            numbers << QString::number(number);
        result += QStringView(text).mid(from, found.capturedStart() - from);
        // The values 3 and 7 become "3, 7". An empty list becomes NULL, since IN () is not valid
        // PostgreSQL while IN (NULL) is and matches no row.
        result += numbers.isEmpty() ? QStringLiteral("NULL") : numbers.join(QStringLiteral(", "));
        from = found.capturedEnd();
    }
    result += QStringView(text).mid(from);
    if (result.endsWith(QLatin1Char('\n')))
        result.chop(1);
    return result;
}
