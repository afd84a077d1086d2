#include "statement/request_values.h"

#include "statement/request_fields.h"

#include <QRegularExpression>

namespace statement {
namespace {

QStringList wordsOf(const RequestField& field)
{
    QStringList words;
    for (const ChoiceItem& item : field.items)
        words << QString::fromLatin1(item.word);
    return words;
}

// Empty when the value has the field's shape, else what is wrong with it.
// The panel's own checks (the codes looked up, the dates of the calendar)
// are the run's.
QString shapeError(const RequestField& field, const QString& value)
{
    switch (field.kind) {
    case FieldKind::Code:
    case FieldKind::CodeList: {
        // A list line may carry a decimal part of zeros: the panel's list
        // looks "1.0" up as code 1, so a remembered line typed so reads back.
        static const QRegularExpression code(QStringLiteral("^\\d{1,18}$"));
        static const QRegularExpression listLine(QStringLiteral("^\\d{1,18}(\\.0*)?$"));
        if (!(field.kind == FieldKind::Code ? code : listLine).match(value).hasMatch())
            return QStringLiteral("must be a whole number, not \"%1\"").arg(value);
        return {};
    }
    case FieldKind::Date: {
        // The whole value: the panel's field would keep its first ten
        // characters and drop the rest. Empty is the blank field, which the
        // run refuses as the screen does.
        static const QRegularExpression date(QStringLiteral("^(\\d{2}/\\d{2}/\\d{4})?$"));
        if (!date.match(value).hasMatch())
            return QStringLiteral("must be a date DD/MM/YYYY, not \"%1\"").arg(value);
        return {};
    }
    case FieldKind::Flag:
        if (value != QLatin1String("1") && value != QLatin1String("0"))
            return QStringLiteral("must be 1 or 0, not \"%1\"").arg(value);
        return {};
    default:
        return {};
    }
}

} // namespace

QString setFieldValues(const RequestField& field, Request& request, const QStringList& values)
{
    if (values.size() != 1 && field.kind != FieldKind::CodeList)
        return QStringLiteral("may be given only once");
    QStringList typed;
    for (const QString& value : values) {
        const QString trimmed = value.trimmed();
        if (const QString error = shapeError(field, trimmed); !error.isEmpty())
            return error;
        typed << (field.kind == FieldKind::Choice ? trimmed.toLower() : trimmed);
    }
    Request changed = request;
    if (!setFieldText(field, changed, typed.join(QLatin1Char('\n'))))
        return QStringLiteral("must be one of: %1").arg(wordsOf(field).join(u", "));
    request = changed;
    return {};
}

} // namespace statement
