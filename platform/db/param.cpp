/*
 * Keeps a parameter's value with the type it is to be sent as, and produces the two halves of its
 * wire form. Each setter changes type_ and value_ together, because typeOid() and wireText() both
 * choose by type_ and must agree on what the server receives. A new Type therefore needs a case in
 * both.
 */
#include "platform/db/param.h"

#include "platform/core/format.h"
#include "platform/db/type_oids.h"

namespace db {

void Param::setFloat(double value)
{
    type_ = Type::Float;
    value_ = core::Variant(value);
}

void Param::setInteger(qint64 value)
{
    type_ = Type::Integer;
    value_ = core::Variant(static_cast<long long>(value));
}

void Param::setString(const QString& value)
{
    type_ = Type::String;
    value_ = core::Variant(value);
}

void Param::setUntypedText(const QString& value)
{
    // Holds the same value as setString(); only the type differs, so typeOid() gives 0 and the
    // server infers the type from the context.
    type_ = Type::UntypedText;
    value_ = core::Variant(value);
}

void Param::setDateTime(core::DateTime value)
{
    type_ = Type::DateTime;
    value_ = core::Variant(value);
}

void Param::setBoolean(bool value)
{
    type_ = Type::Boolean;
    value_ = core::Variant(value);
}

void Param::setCurrency(core::Currency value)
{
    type_ = Type::Currency;
    value_ = core::Variant(value);
}

void Param::setNull()
{
    type_ = Type::Null;
    value_ = core::Variant::null();
}

void Param::clear()
{
    type_ = Type::Unbound;
    value_ = core::Variant::null();
}

void Param::setValue(const core::Variant& value)
{
    using K = core::Variant::Kind;
    switch (value.kind()) {
    case K::Null:
    // An Empty variant is bound as NULL, which differs from clear(): isBound() is then true.
    case K::Empty:
        setNull();
        return;
    case K::SmallInt:
    // Every integer kind widens to 64 bits, so a Byte of 7 also travels as INT8.
    case K::Integer:
    case K::Int64:
    case K::Byte:
        setInteger(value.toInt64());
        return;
    case K::Single:
    case K::Double:
        setFloat(value.toDouble());
        return;
    case K::Currency:
        setCurrency(value.toCurrency());
        return;
    case K::Decimal:
        // Set directly instead of through setFloat(), whose double could lose digits. The Decimal
        // stays in value_, and wireText() recognises it by its kind.
        type_ = Type::Float;
        value_ = value;
        return;
    case K::Date:
        setDateTime(value.toDateTime());
        return;
    case K::Boolean:
        setBoolean(value.toBool());
        return;
    case K::String:
    case K::UString:
    case K::OleStr:
        setString(value.toString());
        return;
    }
}

core::Variant Param::value() const
{
    return isNull() ? core::Variant::null() : value_;
}

Oid Param::typeOid() const
{
    switch (type_) {
    case Type::Float:
    case Type::Currency:
        return oid::Numeric;
    case Type::Integer:
        return oid::Int8;
    case Type::String:
        return oid::Text;
    case Type::DateTime:
        return oid::Timestamp;
    case Type::Boolean:
        return oid::Bool;
    case Type::Unbound:
    case Type::Null:
    // These leave the switch for type 0, which asks the server to infer the type.
    case Type::UntypedText:
        break;
    }
    return 0;
}

std::optional<QByteArray> Param::wireText() const
{
    switch (type_) {
    case Type::Unbound:
    case Type::Null:
        return std::nullopt;
    case Type::Float:
        // Type::Float covers two kinds of value: a Decimal writes its own digits, anything else
        // goes through double.
        return (value_.kind() == core::Variant::Kind::Decimal ? value_.toDecimal().toText()
                                                              : core::floatToDecimalText(value_.toDouble()))
            .toLatin1();
    case Type::Currency:
        return value_.toCurrency().toDecimalText().toLatin1();
    case Type::Integer:
        return QByteArray::number(value_.toInt64());
    case Type::String:
    case Type::UntypedText:
        return value_.toString().toUtf8();
    case Type::DateTime: {
        const QDateTime dt = value_.toDateTime().toQDateTime();
        // A fixed format with milliseconds and no zone, independent of locale: half past two and
        // 250 ms ends in 14:30:00.250.
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    }
    case Type::Boolean:
        // PostgreSQL's own text form for Boolean values.
        return value_.toBool() ? QByteArrayLiteral("t") : QByteArrayLiteral("f");
    }
    return std::nullopt;
}

} // namespace db
