#include "statement/batch/csv_file.h"

#include "framework/export/staged_file.h"
#include "platform/core/error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QFile>
#include <QStringList>

namespace statement {
namespace {

QString quoted(const QString& text)
{
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString escaped = text;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

QString csvText(const db::Field& field)
{
    if (field.isNull())
        return QString();
    switch (field.type()) {
    case db::FieldType::Integer:
    case db::FieldType::Float:
    case db::FieldType::Numeric:
        return field.asDecimalText();
    case db::FieldType::Date:
    case db::FieldType::DateTime: {
        const core::DateTime value = field.asDateTime();
        const QDateTime moment = value.toQDateTime();
        return value.timePart() == 0 ? moment.date().toString(Qt::ISODate) : moment.toString(Qt::ISODate);
    }
    default:
        return quoted(field.asString());
    }
}

class CsvLines {
public:
    CsvLines(const QString& path, const QString& target) : file_(path), target_(target)
    {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail();
    }

    void write(const QStringList& fields)
    {
        const QByteArray line = fields.join(u';').toUtf8() + '\n';
        if (file_.write(line) != line.size())
            fail();
    }

    void close()
    {
        if (!file_.flush())
            fail();
        file_.close();
    }

private:
    [[noreturn]] void fail() const
    {
        throw core::Error(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(target_, file_.errorString()));
    }

    QFile file_;
    QString target_;
};

} // namespace

void writeQueryCsv(db::Query& query, const QString& fileName)
{
    framework::StagedFile staged(fileName);
    {
        CsvLines lines(staged.path(), fileName);
        QStringList header;
        for (int column = 0; column < query.fieldCount(); ++column)
            header << quoted(query.fieldAt(column).name());
        lines.write(header);

        const int current = query.recNo();
        for (query.first(); !query.eof(); query.next()) {
            QStringList row;
            for (int column = 0; column < query.fieldCount(); ++column)
                row << csvText(query.fieldAt(column));
            lines.write(row);
        }
        if (current > 0)
            query.setRecNo(current);
        lines.close();
    }
    staged.commit();
}

} // namespace statement
