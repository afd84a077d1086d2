/*
 * Writes a Request as a JSON object keyed by option name and reads such an object back, both
 * driven by the field table. Writing turns fieldText into the JSON type that suits the field's
 * kind. Reading goes the other way: valueTexts checks the JSON type and yields texts, and
 * setFieldValues puts them into the request. Failures come back as a message in the variant, and
 * the first one ends the reading.
 */
#include "statement/request_file.h"

#include "statement/request_fields.h"
#include "statement/request_values.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace statement {
namespace {

QString nameOf(const RequestField& field)
{
    return QString::fromLatin1(field.name);
}

// A code as a number when the number reads back as the same text (no
// leading zeros), else as the text typed.
QJsonValue codeValue(const QString& text)
{
    // "12" becomes the number 12. "007" stays a text because 7 does not read back the same, and so
    // do "-5", a word, or digits too many for a qint64; what the user typed is thus not lost.
    bool number = false;
    const qint64 code = text.toLongLong(&number);
    return number && code >= 0 && QString::number(code) == text ? QJsonValue(code) : QJsonValue(text);
}

QJsonValue jsonValue(const RequestField& field, const Request& request)
{
    const QString text = fieldText(field, request);
    switch (field.kind) {
    case FieldKind::CodeList: {
        QJsonArray codes;
        // An empty list gives one empty line here, which the test below drops, so the result is an
        // empty array.
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            if (!line.trimmed().isEmpty())
                codes.append(codeValue(line.trimmed()));
        }
        return codes;
    }
    case FieldKind::Code:
        // Read from the member, since fieldText would show 0 as an empty text; no filter is
        // written as the number 0. std::get throws if a field of kind Code points to a member that
        // is not a qint64.
        return request.*std::get<qint64 Request::*>(field.member);
    case FieldKind::Flag:
        return !text.isEmpty();
    default:
        return text;
    }
}

// A code given as a number: a whole one, not negative, within qint64.
bool wholeNumberText(const QJsonValue& value, QString& text)
{
    // toInteger gives the default -1 for a number with a fraction or out of range, so 12.5 is
    // refused by the same test as a negative code.
    const qint64 number = value.toInteger(-1);
    if (number < 0)
        return false;
    text = QString::number(number);
    return true;
}

// The value's texts as the option would take them; what is wrong with its
// type when it has none of the field's.
QString valueTexts(const RequestField& field, const QJsonValue& value, QStringList& texts)
{
    // Accepts a string for whichever kind calls it, and a number just for codes. Only the JSON
    // type is judged here; a string such as "12x" passes and is left to setFieldValues.
    const auto single = [&](const QJsonValue& item) -> bool {
        QString text;
        if (item.isString())
            text = item.toString();
        else if (!(item.isDouble() && (field.kind == FieldKind::Code || field.kind == FieldKind::CodeList) &&
                   wholeNumberText(item, text)))
            return false;
        texts << text;
        return true;
    };
    switch (field.kind) {
    case FieldKind::CodeList:
        if (!value.isArray())
            return QStringLiteral("must be a list of codes");
        for (const QJsonValue item : value.toArray()) {
            if (!single(item))
                return QStringLiteral("must be a list of codes");
        }
        // An empty result means success. An empty array also ends here, with no texts added.
        return {};
    case FieldKind::Flag:
        if (!value.isBool())
            return QStringLiteral("must be true or false");
        // Passes "0" for false, so the field is set to off explicitly instead of being left
        // without a text.
        texts << (value.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
        return {};
    case FieldKind::Code:
        return single(value) ? QString() : QStringLiteral("must be a whole number");
    default:
        return single(value) ? QString() : QStringLiteral("must be a text");
    }
}

// Gives nullptr for an unknown name where requestField throws, because the keys come from a file
// and a wrong one must end in a message.
const RequestField* fieldNamed(const QString& name)
{
    for (const RequestField& field : requestFields()) {
        if (name == nameOf(field))
            return &field;
    }
    return nullptr;
}

} // namespace

QByteArray requestJson(const Request& request)
{
    QSet<QString> every;
    for (const RequestField& field : requestFields())
        every.insert(nameOf(field));
    return requestJson(request, every);
}

// Walks the table and not the given set, so a name in the set that belongs to no field is ignored.
// QJsonObject sorts its keys, so the output does not follow the table's order.
QByteArray requestJson(const Request& request, const QSet<QString>& fields)
{
    QJsonObject object;
    for (const RequestField& field : requestFields()) {
        if (fields.contains(nameOf(field)))
            object.insert(nameOf(field), jsonValue(field, request));
    }
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

std::variant<RequestDocument, QString> readRequestJson(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (document.isNull())
        return QStringLiteral("not a statement request (JSON: %1 at offset %2)")
            .arg(error.errorString())
            .arg(error.offset);
    if (!document.isObject())
        return QStringLiteral("not a statement request (a JSON object of the statement's options)");
    RequestDocument read;
    const QJsonObject object = document.object();
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        // Keys the object lacks are never visited, so their fields keep the values a new
        // RequestDocument starts with.
        const RequestField* field = fieldNamed(entry.key());
        if (!field)
            return QStringLiteral("unknown key \"%1\"").arg(entry.key().left(64));
        QStringList texts;
        QString wrong = valueTexts(*field, entry.value(), texts);
        if (wrong.isEmpty())
            wrong = setFieldValues(*field, read.request, texts);
        if (!wrong.isEmpty())
            return QStringLiteral("\"%1\" %2").arg(entry.key(), wrong.left(200));
        // Records the key only once its value has been accepted, which lets the caller tell an
        // option the file gave from one left at its default.
        read.given.insert(entry.key());
    }
    return read;
}

std::variant<RequestDocument, QString> readRequestFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read the request file %1: %2").arg(path, file.errorString());
    // Read one byte beyond the limit, so that a larger file (or a device
    // that never ends) is told apart without reading it whole.
    const QByteArray json = file.read(kLargestRequestFile + 1);
    // Getting the one extra byte proves the file is over the limit; a file of exactly
    // kLargestRequestFile bytes passes.
    if (json.size() > kLargestRequestFile)
        return QStringLiteral("the request file %1 is larger than %2 KiB: not a statement request")
            .arg(path)
            .arg(kLargestRequestFile / 1024);
    std::variant<RequestDocument, QString> read = readRequestJson(json);
    // get_if points into the variant itself, so the path is added to the message in place and a
    // successful result is returned untouched.
    if (auto* error = std::get_if<QString>(&read))
        *error = QStringLiteral("the request file %1: %2").arg(path, *error);
    return read;
}

} // namespace statement
