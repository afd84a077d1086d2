/*
 * Turns a query into CSV text, a header line and then a line per row, written straight to the
 * caller's device. Cell values go through csvText, which shapes them by the field's type and the
 * CsvFormat; column names and text values go through quoted, and the finished fields are joined
 * with ';'.
 */
#include "statement/batch/csv_file.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QIODevice>
#include <QStringList>

namespace statement {
namespace {

// Inner quotes are doubled before the text is wrapped, so a;"b" becomes "a;""b""".
QString quoted(const QString& text)
{
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString escaped = text;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

QString csvText(const db::Field& field, const CsvFormat& format)
{
    if (field.isNull())
        return QString();
    switch (field.type()) {
    case db::FieldType::Integer:
    case db::FieldType::Float:
    case db::FieldType::Numeric:
        // The result needs no quotes even with a decimal comma, since the separator is ';':
        // 1234.50 becomes 1234,50 and stays one field.
        return field.asDecimalText().replace(u'.', format.decimalPoint);
    case db::FieldType::Date:
    case db::FieldType::DateTime: {
        const core::DateTime value = field.asDateTime();
        const QDateTime moment = value.toQDateTime();
        // Midnight counts as no time of day, so a DateTime at 00:00:00 is written as a date alone.
        if (format.dayFirstDates)
            return moment.toString(value.timePart() == 0 ? QStringLiteral("dd/MM/yyyy")
                                                         : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        return value.timePart() == 0 ? moment.date().toString(Qt::ISODate) : moment.toString(Qt::ISODate);
    }
    default:
        return quoted(field.asString());
    }
}

} // namespace

CsvFormat machineCsv()
{
    return {};
}

CsvFormat brazilianSpreadsheetCsv()
{
    return {true, u',', true};
}

void writeQueryCsv(db::Query& query, QIODevice& output, const CsvFormat& format)
{
    if (format.byteOrderMark)
        output.write("\xEF\xBB\xBF");
    const auto writeLine = [&output](const QStringList& fields) {
        output.write(fields.join(u';').toUtf8() + '\n');
    };
    QStringList header;
    for (int column = 0; column < query.fieldCount(); ++column)
        header << quoted(query.fieldAt(column).name());
    writeLine(header);

    // The loop moves the query's own cursor to the end, so the row is kept here to be restored
    // afterwards.
    const int current = query.recNo();
    for (query.first(); !query.eof(); query.next()) {
        QStringList row;
        for (int column = 0; column < query.fieldCount(); ++column)
            row << csvText(query.fieldAt(column), format);
        writeLine(row);
    }
    if (current > 0)
        query.setRecNo(current);
}

} // namespace statement
