#pragma once

#include "platform/core/currency.h"
#include "platform/core/date_time.h"
#include "platform/core/decimal_value.h"

#include <QString>
#include <QVariant>

class QDataStream;

namespace core {

// A tagged value with the kinds a Delphi variant tells apart. Conversions to
// text follow the module's format settings (decimal comma; a date as
// dd/mm/yyyy followed by the time when it has one).
class Variant {
public:
    enum class Kind {
        Null,     // the database null
        Empty,    // unassigned
        SmallInt, // 16-bit integer
        Integer,  // 32-bit integer
        Int64,    // 64-bit integer
        Single,   // 32-bit float
        Double,   // 64-bit float
        Currency, // fixed point, four decimals
        Byte,     // unsigned 8-bit integer
        Date,     // core::DateTime
        String,   // single-byte string
        UString,  // Unicode string (the kind of QString values)
        Boolean,
        OleStr,  // wide OLE string
        Decimal, // core::Decimal, exact (NUMERIC columns)
    };

    Variant() = default;           // Empty
    Variant(int value);            // Integer
    Variant(long value);           // Int64
    Variant(long long value);      // Int64
    Variant(double value);         // Double
    Variant(bool value);           // Boolean
    Variant(core::Currency value); // Currency
    Variant(const Decimal& value); // Decimal
    Variant(DateTime value);       // Date
    Variant(const QString& value); // UString
    Variant(const char* utf8);     // UString
    Variant(const void*) = delete; // no pointer silently read as Boolean

    static Variant null();
    static Variant empty();
    static Variant smallInt(qint16 value);
    static Variant byte(quint8 value);
    static Variant single(float value);
    static Variant ansiString(const QString& value); // Kind::String
    static Variant oleStr(const QString& value);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    bool isNullOrEmpty() const { return isNull() || isEmpty(); }
    bool isNumeric() const; // integer, float, currency, decimal or byte kinds
    bool isText() const;    // String, UString, OleStr

    // Null and Empty give "" (as VarToStr does).
    QString toString() const;
    // Numbers convert; text is parsed with the decimal comma (or a point);
    // Empty gives 0; Null and unconvertible text throw core::Error.
    double toDouble() const;
    int toInt() const; // rounds half away from zero (as Round does)
    qint64 toInt64() const;
    core::Currency toCurrency() const;
    // Exact for integers, currency and decimals; a float gives its shortest
    // round-trip decimal.
    Decimal toDecimal() const;
    DateTime toDateTime() const; // a number counts days; text is dd/mm/yyyy[ hh:nn[:ss]]
    bool toBool() const;

    QVariant toQVariant() const; // Null/Empty give an invalid QVariant
    static Variant fromQVariant(const QVariant& value);

    // Same kind family and same value (numbers compare by value across
    // kinds: exactly, or as doubles when one side is a float; text by
    // content; Null equals only Null).
    friend bool operator==(const Variant& a, const Variant& b);

    static QString kindName(Kind kind);

    // Kind and value, exactly (value_stream.cpp): a value kept in a compact
    // form reads back as the same kind with the same value.
    friend QDataStream& operator<<(QDataStream& stream, const Variant& value);
    friend QDataStream& operator>>(QDataStream& stream, Variant& value);

private:
    Kind kind_ = Kind::Empty;
    qint64 int_ = 0;    // integer kinds, Boolean, Currency (scaled)
    double double_ = 0; // Single, Double, Date
    QString text_;      // text kinds
    Decimal decimal_;   // Decimal
};

} // namespace core
