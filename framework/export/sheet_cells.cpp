/*
 * Decides which kind of cell a database value becomes, in two independent ways. typedCell() goes
 * by the field's declared type, while TextCellReader looks only at the text, trying a number first
 * and then a date. Text that fits neither comes back as it was, so unreadable input is kept and
 * raises no error.
 */
#include "framework/export/sheet_cells.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>

namespace framework {

SheetCell typedCell(db::FieldType type, const core::Variant& value)
{
    // Checked before the switch so that a missing value is not converted to a number or date.
    if (value.isNullOrEmpty())
        return std::monostate{};
    switch (type) {
    case db::FieldType::Float:
    case db::FieldType::Numeric:
        // The double nearest the exact decimal: it reads back as that decimal.
        return value.toDouble();
    case db::FieldType::Integer:
        return value.toInt64();
    case db::FieldType::Date:
    case db::FieldType::DateTime:
        return value.toDateTime();
    default:
        return value.toString();
    }
}

// The separators are escaped because a bare '.' in a pattern matches any character: "1x5" would
// pass as a number.
TextCellReader::TextCellReader(const core::FormatSettings& settings)
    : decimalSeparator_(settings.decimalSeparator)
    , number_(QStringLiteral(R"(^[+-]?(\d+(%1\d*)?|%1\d+)([eE][+-]?\d+)?$)")
                  .arg(QRegularExpression::escape(QString(settings.decimalSeparator))))
    , date_(QStringLiteral(
                R"(^(\d{1,2})%1(\d{1,2})%1(\d{4}|\d{2})(?:\s+(\d{1,2})%2(\d{1,2})(?:%2(\d{1,2}))?)?$)")
                .arg(QRegularExpression::escape(QString(settings.dateSeparator)),
                     QRegularExpression::escape(QString(settings.timeSeparator))))
{}

SheetCell TextCellReader::operator()(const QString& text) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::monostate{};
    if (number_.match(trimmed).hasMatch()) {
        QString plain = trimmed;
        plain.replace(decimalSeparator_, QLatin1Char('.'));
        bool ok = false;
        const double value = plain.toDouble(&ok); // always reads '.'
        // "1e999" fits the pattern but overflows a double; it falls through to the date test and
        // ends as text.
        if (ok && std::isfinite(value))
            return value;
    }
    const QRegularExpressionMatch date = date_.match(trimmed);
    if (!date.hasMatch())
        return text;
    int year = date.captured(3).toInt();
    // Two-digit years as the module reads them everywhere: 00-49 this century.
    if (date.capturedLength(3) == 2)
        year += year < 50 ? 2000 : 1900;
    const QDate day(year, date.captured(2).toInt(), date.captured(1).toInt());
    // Groups that did not take part read as 0, so "5/3/24" is 5 March 2024 at midnight.
    const QTime time(date.captured(4).toInt(), date.captured(5).toInt(), date.captured(6).toInt());
    // The pattern checks only digit counts; "31/02/2024" passes it and is kept as text here.
    if (!day.isValid() || !time.isValid())
        return text;
    return core::DateTime::fromQDateTime(QDateTime(day, time));
}

} // namespace framework
