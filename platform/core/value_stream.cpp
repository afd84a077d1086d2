// The core values on a QDataStream: what a value kept in a compact form
// (a page's drill keys, for one) writes, read back to the same value.

#include "platform/core/decimal_value.h"
#include "platform/core/variant.h"

#include <QDataStream>

namespace core {
namespace {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 Unsigned128;

// Whether a mantissa has at most the digits a decimal holds.
bool fitsDecimal(Int128 mantissa)
{
    Int128 limit = 1;
    for (int digit = 0; digit < Decimal::MaxDigits; ++digit)
        limit *= 10;
    return mantissa < limit && mantissa > -limit;
}

} // namespace

QDataStream& operator<<(QDataStream& stream, const Decimal& value)
{
    const auto bits = static_cast<Unsigned128>(value.mantissa_);
    return stream << static_cast<quint64>(bits >> 64) << static_cast<quint64>(bits)
                  << static_cast<quint8>(value.scale_);
}

QDataStream& operator>>(QDataStream& stream, Decimal& value)
{
    quint64 high = 0;
    quint64 low = 0;
    quint8 scale = 0;
    stream >> high >> low >> scale;
    const auto mantissa = static_cast<Int128>((static_cast<Unsigned128>(high) << 64) | low);
    if (scale > Decimal::MaxDigits || !fitsDecimal(mantissa)) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    }
    value = Decimal(mantissa, scale);
    return stream;
}

QDataStream& operator<<(QDataStream& stream, const Variant& value)
{
    using Kind = Variant::Kind;
    stream << static_cast<quint8>(value.kind_);
    switch (value.kind_) {
    case Kind::Null:
    case Kind::Empty:
        break;
    case Kind::SmallInt:
    case Kind::Integer:
    case Kind::Int64:
    case Kind::Currency:
    case Kind::Byte:
    case Kind::Boolean:
        stream << value.int_;
        break;
    case Kind::Single:
    case Kind::Double:
    case Kind::Date:
        stream << value.double_;
        break;
    case Kind::String:
    case Kind::UString:
    case Kind::OleStr:
        stream << value.text_;
        break;
    case Kind::Decimal:
        stream << value.decimal_;
        break;
    }
    return stream;
}

QDataStream& operator>>(QDataStream& stream, Variant& value)
{
    using Kind = Variant::Kind;
    quint8 kind = 0;
    stream >> kind;
    if (kind > static_cast<quint8>(Kind::Decimal)) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    }
    Variant read;
    read.kind_ = static_cast<Kind>(kind);
    switch (read.kind_) {
    case Kind::Null:
    case Kind::Empty:
        break;
    case Kind::SmallInt:
    case Kind::Integer:
    case Kind::Int64:
    case Kind::Currency:
    case Kind::Byte:
    case Kind::Boolean:
        stream >> read.int_;
        break;
    case Kind::Single:
    case Kind::Double:
    case Kind::Date:
        stream >> read.double_;
        break;
    case Kind::String:
    case Kind::UString:
    case Kind::OleStr:
        stream >> read.text_;
        break;
    case Kind::Decimal:
        stream >> read.decimal_;
        break;
    }
    if (stream.status() == QDataStream::Ok)
        value = std::move(read);
    return stream;
}

} // namespace core
