#include "platform/core/variant.h"

#include "platform/core/error.h"
#include "platform/core/format.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace core {

namespace {

bool isIntegerKind(Variant::Kind kind)
{
    using K = Variant::Kind;
    return kind == K::SmallInt || kind == K::Integer || kind == K::Int64 || kind == K::Byte;
}

bool isFloatKind(Variant::Kind kind)
{
    return kind == Variant::Kind::Single || kind == Variant::Kind::Double;
}

[[noreturn]] void cannotConvert(Variant::Kind from, const QString& to)
{
    throw Error(QStringLiteral("Não foi possível converter um valor do tipo %1 em %2")
                    .arg(Variant::kindName(from), to));
}

double parseNumber(const QString& text)
{
    QString normalized = text.trimmed();
    normalized.replace(formatSettings().decimalSeparator, QLatin1Char('.'));
    bool ok = false;
    const double value = normalized.toDouble(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' não é um número válido").arg(text));
    return value;
}

// Text with the decimal comma (or a point) as an exact decimal.
Decimal parseDecimal(const QString& text)
{
    QString normalized = text.trimmed();
    normalized.replace(formatSettings().decimalSeparator, QLatin1Char('.'));
    if (const auto value = Decimal::fromText(normalized))
        return *value;
    throw Error(QStringLiteral("'%1' não é um número válido").arg(text));
}

// A single carries seven significant digits: the double nearest them.
double singleDigits(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", value);
    return std::strtod(buffer, nullptr);
}

DateTime parseDateTime(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{2,4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.(\d{1,3}))?)?)?\s*$)"));
    const auto match = pattern.match(text);
    if (match.hasMatch()) {
        int year = match.captured(3).toInt();
        if (match.captured(3).size() <= 2)
            year += year < 50 ? 2000 : 1900;
        const QDate date(year, match.captured(2).toInt(), match.captured(1).toInt());
        const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(),
                         match.captured(7).leftJustified(3, QLatin1Char('0')).toInt());
        if (date.isValid() && time.isValid())
            return DateTime::fromQDateTime(QDateTime(date, time));
    }
    const QDateTime iso = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (iso.isValid())
        return DateTime::fromQDateTime(iso);
    throw Error(QStringLiteral("'%1' não é uma data válida").arg(text));
}

} // namespace

Variant::Variant(int value) : kind_(Kind::Integer), int_(value) {}
Variant::Variant(long value) : kind_(Kind::Int64), int_(value) {}
Variant::Variant(long long value) : kind_(Kind::Int64), int_(value) {}
Variant::Variant(double value) : kind_(Kind::Double), double_(value) {}
Variant::Variant(bool value) : kind_(Kind::Boolean), int_(value ? 1 : 0) {}
Variant::Variant(core::Currency value) : kind_(Kind::Currency), int_(value.scaled()) {}
Variant::Variant(const Decimal& value) : kind_(Kind::Decimal), decimal_(value) {}
Variant::Variant(DateTime value) : kind_(Kind::Date), double_(value.days()) {}
Variant::Variant(const QString& value) : kind_(Kind::UString), text_(value) {}
Variant::Variant(const char* utf8) : kind_(Kind::UString), text_(QString::fromUtf8(utf8)) {}

Variant Variant::null()
{
    Variant v;
    v.kind_ = Kind::Null;
    return v;
}

Variant Variant::empty()
{
    return Variant();
}

Variant Variant::smallInt(qint16 value)
{
    Variant v(static_cast<int>(value));
    v.kind_ = Kind::SmallInt;
    return v;
}

Variant Variant::byte(quint8 value)
{
    Variant v(static_cast<int>(value));
    v.kind_ = Kind::Byte;
    return v;
}

Variant Variant::single(float value)
{
    Variant v(static_cast<double>(value));
    v.kind_ = Kind::Single;
    return v;
}

Variant Variant::ansiString(const QString& value)
{
    Variant v(value);
    v.kind_ = Kind::String;
    return v;
}

Variant Variant::oleStr(const QString& value)
{
    Variant v(value);
    v.kind_ = Kind::OleStr;
    return v;
}

bool Variant::isNumeric() const
{
    return isIntegerKind(kind_) || isFloatKind(kind_) || kind_ == Kind::Currency || kind_ == Kind::Decimal;
}

bool Variant::isText() const
{
    return kind_ == Kind::String || kind_ == Kind::UString || kind_ == Kind::OleStr;
}

QString Variant::toString() const
{
    switch (kind_) {
    case Kind::Null:
    case Kind::Empty:
        return QString();
    case Kind::SmallInt:
    case Kind::Integer:
    case Kind::Int64:
    case Kind::Byte:
        return QString::number(int_);
    case Kind::Single:
        return floatToString(singleDigits(double_));
    case Kind::Double:
        return floatToString(double_);
    case Kind::Currency:
    case Kind::Decimal:
        return toDecimal().toText().replace(QLatin1Char('.'), formatSettings().decimalSeparator);
    case Kind::Date:
        return dateTimeToString(DateTime(double_));
    case Kind::Boolean:
        return int_ ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::String:
    case Kind::UString:
    case Kind::OleStr:
        return text_;
    }
    return QString();
}

double Variant::toDouble() const
{
    switch (kind_) {
    case Kind::Empty:
        return 0.0;
    case Kind::SmallInt:
    case Kind::Integer:
    case Kind::Int64:
    case Kind::Byte:
    case Kind::Boolean:
        return static_cast<double>(int_);
    case Kind::Single:
    case Kind::Double:
    case Kind::Date:
        return double_;
    case Kind::Currency:
        return Currency::fromScaled(int_).toDouble();
    case Kind::Decimal:
        return decimal_.toDouble();
    case Kind::String:
    case Kind::UString:
    case Kind::OleStr:
        return parseNumber(text_);
    case Kind::Null:
        break;
    }
    cannotConvert(kind_, QStringLiteral("Double"));
}

qint64 Variant::toInt64() const
{
    if (isIntegerKind(kind_) || kind_ == Kind::Boolean)
        return int_;
    if (kind_ == Kind::Decimal)
        return decimal_.toInt64();
    const double value = std::round(toDouble()); // half away from zero
    if (!(value >= -9.2e18 && value <= 9.2e18))
        cannotConvert(kind_, QStringLiteral("Int64"));
    return static_cast<qint64>(value);
}

int Variant::toInt() const
{
    const qint64 value = toInt64();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        cannotConvert(kind_, QStringLiteral("Integer"));
    return static_cast<int>(value);
}

core::Currency Variant::toCurrency() const
{
    if (kind_ == Kind::Currency)
        return Currency::fromScaled(int_);
    if (isIntegerKind(kind_) || kind_ == Kind::Decimal || isText())
        return toDecimal().toCurrency();
    return Currency::fromDouble(toDouble());
}

Decimal Variant::toDecimal() const
{
    switch (kind_) {
    case Kind::Empty:
        return Decimal();
    case Kind::SmallInt:
    case Kind::Integer:
    case Kind::Int64:
    case Kind::Byte:
    case Kind::Boolean:
        return Decimal::fromInteger(int_);
    case Kind::Currency:
        return Decimal::fromCurrency(Currency::fromScaled(int_));
    case Kind::Decimal:
        return decimal_;
    case Kind::String:
    case Kind::UString:
    case Kind::OleStr:
        return parseDecimal(text_);
    case Kind::Single:
    case Kind::Double:
    case Kind::Date:
        if (const auto value = Decimal::fromDouble(kind_ == Kind::Single ? singleDigits(double_) : double_))
            return *value;
        break;
    case Kind::Null:
        break;
    }
    cannotConvert(kind_, QStringLiteral("Decimal"));
}

DateTime Variant::toDateTime() const
{
    if (isText())
        return parseDateTime(text_);
    if (kind_ == Kind::Date || isFloatKind(kind_))
        return DateTime(double_);
    return DateTime(toDouble());
}

bool Variant::toBool() const
{
    if (isText()) {
        const QString t = text_.trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return toDouble() != 0.0;
}

QVariant Variant::toQVariant() const
{
    switch (kind_) {
    case Kind::Null:
    case Kind::Empty:
        return QVariant();
    case Kind::SmallInt:
    case Kind::Integer:
    case Kind::Byte:
        return QVariant(static_cast<int>(int_));
    case Kind::Int64:
        return QVariant(static_cast<qlonglong>(int_));
    case Kind::Single:
    case Kind::Double:
        return QVariant(double_);
    case Kind::Currency:
    case Kind::Decimal:
        return QVariant(toDouble());
    case Kind::Date:
        return QVariant(DateTime(double_).toQDateTime());
    case Kind::Boolean:
        return QVariant(int_ != 0);
    case Kind::String:
    case Kind::UString:
    case Kind::OleStr:
        return QVariant(text_);
    }
    return QVariant();
}

Variant Variant::fromQVariant(const QVariant& value)
{
    if (!value.isValid())
        return empty();
    if (value.isNull())
        return null();
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return Variant(value.toBool());
    case QMetaType::Short:
    case QMetaType::UShort:
        return smallInt(static_cast<qint16>(value.toInt()));
    case QMetaType::UChar:
        return byte(static_cast<quint8>(value.toUInt()));
    case QMetaType::Int:
        return Variant(value.toInt());
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return Variant(static_cast<long long>(value.toLongLong()));
    case QMetaType::Float:
        return single(value.toFloat());
    case QMetaType::Double:
        return Variant(value.toDouble());
    case QMetaType::QDate:
        return Variant(DateTime::fromQDate(value.toDate()));
    case QMetaType::QDateTime:
        return Variant(DateTime::fromQDateTime(value.toDateTime()));
    default:
        return Variant(value.toString());
    }
}

bool operator==(const Variant& a, const Variant& b)
{
    using K = Variant::Kind;
    if (a.kind_ == K::Null || b.kind_ == K::Null || a.kind_ == K::Empty || b.kind_ == K::Empty)
        return a.kind_ == b.kind_;
    if (a.isText() || b.isText())
        return a.isText() && b.isText() && a.text_ == b.text_;
    if (a.kind_ == K::Date || b.kind_ == K::Date)
        return a.kind_ == b.kind_ && DateTime(a.double_).toMSecs() == DateTime(b.double_).toMSecs();
    if (a.kind_ == K::Boolean || b.kind_ == K::Boolean)
        return a.kind_ == b.kind_ && a.int_ == b.int_;
    if (isIntegerKind(a.kind_) && isIntegerKind(b.kind_))
        return a.int_ == b.int_;
    if (a.kind_ == K::Currency || b.kind_ == K::Currency)
        return a.toCurrency() == b.toCurrency();
    if ((a.kind_ == K::Decimal || b.kind_ == K::Decimal) && !isFloatKind(a.kind_) && !isFloatKind(b.kind_))
        return a.toDecimal() == b.toDecimal();
    return a.toDouble() == b.toDouble();
}

QString Variant::kindName(Kind kind)
{
    static const char* const names[] = {"Null",   "Empty",   "SmallInt", "Integer", "Int64",
                                        "Single", "Double",  "Currency", "Byte",    "Date",
                                        "String", "UString", "Boolean",  "OleStr",  "Decimal"};
    return QString::fromLatin1(names[static_cast<int>(kind)]);
}

} // namespace core
