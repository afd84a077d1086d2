#pragma once

#include "platform/core/currency.h"
#include "platform/core/decimal.h"

#include <QString>
#include <QStringView>

#include <optional>

class QDataStream;

namespace core {

// An exact decimal number, mantissa x 10^-scale, of up to 38 digits: the
// value of a NUMERIC column, and the sums and averages a report computes from
// such values without passing through binary floating point.
class Decimal {
public:
    static constexpr int MaxDigits = 38;
    // Decimals an average keeps at least (see dividedBy).
    static constexpr int QuotientScale = 18;

    constexpr Decimal() = default;
    static Decimal fromScaled(qint64 mantissa, int scale); // scale 0..38
    static Decimal fromInteger(qint64 value);
    static Decimal fromCurrency(Currency value);
    // The shortest decimal that reads back as the same double; nullopt for
    // NaN, infinities and magnitudes of 10^38 or more.
    static std::optional<Decimal> fromDouble(double value);
    // Plain or exponent text with '.' ("-12.50", "1e-7"); fraction digits
    // beyond 38 significant digits round half away from zero. nullopt for
    // anything else and for magnitudes of 10^38 or more.
    static std::optional<Decimal> fromText(QStringView text);

    int scale() const { return scale_; }
    bool isZero() const { return mantissa_ == 0; }
    bool isNegative() const { return mantissa_ < 0; }

    double toDouble() const; // the nearest double
    // Rounded half away from zero; throw core::Error when out of range.
    Currency toCurrency() const;
    qint64 toInt64() const;
    // Plain text with '.', no exponent and no trailing fraction zeros
    // ("-12.5", "0").
    QString toText() const;
    decimal::Number toNumber() const;

    Decimal operator-() const;
    // Exact; throw core::Error when the result needs more than 38 digits.
    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const { return *this + -other; }
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }

    // The quotient by a whole number, cut (not rounded) after
    // max(QuotientScale, scale()) decimals: every digit it keeps is a digit of
    // the exact quotient, so rounding it half away from zero to fewer
    // decimals (as a mask does) gives what the exact quotient gives.
    Decimal dividedBy(qint64 divisor) const;
    // The quotient by another decimal, cut (not rounded) after
    // max(QuotientScale, scale()) decimals (fewer when the integer part
    // leaves no room in 38 digits), with the same guarantee: a mask rounds it
    // as it would round the exact quotient. Throws core::Error for a zero
    // divisor or a quotient of 10^38 or more.
    Decimal dividedBy(const Decimal& divisor) const;
    // Rounded half away from zero to `places` decimals (unchanged when it has
    // no more).
    Decimal roundedTo(int places) const;
    // The value times 10^places (places >= 0), exactly: 0.125 -> 12.5 for 2.
    Decimal shiftedLeft(int places) const;
    // The quotient by another decimal, rounded half away from zero to the
    // four decimals of a currency; throws core::Error for a zero divisor or
    // a quotient out of the currency's range.
    Currency dividedToCurrency(const Decimal& divisor) const;

    friend bool operator==(const Decimal& a, const Decimal& b);

    // Mantissa and scale, exactly (value_stream.cpp).
    friend QDataStream& operator<<(QDataStream& stream, const Decimal& value);
    friend QDataStream& operator>>(QDataStream& stream, Decimal& value);

private:
    __extension__ typedef __int128 Int128;
    Decimal(Int128 mantissa, int scale) : mantissa_(mantissa), scale_(scale) {}
    static std::optional<Decimal> fromNumber(const decimal::Number& number);

    Int128 mantissa_ = 0;
    int scale_ = 0;
};

} // namespace core
