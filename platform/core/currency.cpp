/*
 * Turns doubles and decimal text into a 64-bit count of ten-thousandths and back, and multiplies
 * and divides such counts. Both kinds of input become a decimal::Number first, so rounding looks
 * at decimal digits and not at a binary approximation. Products and quotients are formed in 128
 * bits and narrowed only after a range check.
 */
#include "platform/core/currency.h"

#include "platform/core/decimal.h"
#include "platform/core/error.h"

#include <limits>

namespace core {

namespace {

__extension__ typedef __int128 Int128;

// a / b rounded half away from zero.
Int128 divideRounded(Int128 a, Int128 b)
{
    const bool negative = (a < 0) != (b < 0);
    const Int128 absA = a < 0 ? -a : a;
    const Int128 absB = b < 0 ? -b : b;
    // Adding half the divisor before the truncating division carries halves upward: 15000 / 10000
    // becomes 20000 / 10000 = 2.
    const Int128 q = (absA + absB / 2) / absB;
    return negative ? -q : q;
}

const QString kOutOfRange = QStringLiteral("Valor monetário fora do intervalo");

qint64 checked(Int128 value)
{
    if (value > std::numeric_limits<qint64>::max() || value < std::numeric_limits<qint64>::min())
        throw Error(kOutOfRange);
    return static_cast<qint64>(value);
}

std::optional<Currency> fromNumber(const decimal::Number& number)
{
    // From pointPosition 16 on the value is at least 10^15, so its count reaches 10^19 and cannot
    // fit; leaving here also keeps the digit loop within 128 bits.
    if (number.pointPosition > 15)
        return std::nullopt;
    const decimal::Rounded r = decimal::round(number, 4);
    Int128 value = 0;
    for (const char c : r.integer + r.fraction)
        value = value * 10 + (c - '0');
    if (r.negative)
        value = -value;
    if (value > std::numeric_limits<qint64>::max() || value < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return Currency::fromScaled(static_cast<qint64>(value));
}

} // namespace

Currency Currency::fromDouble(double value)
{
    const auto number = decimal::fromDouble(value);
    const auto result = number ? fromNumber(*number) : std::nullopt;
    // NaN and infinities yield no number and end in the same error as a value too large.
    if (!result)
        throw Error(kOutOfRange);
    return *result;
}

std::optional<Currency> Currency::fromDecimalText(QStringView text)
{
    const auto number = decimal::parse(text);
    return number ? fromNumber(*number) : std::nullopt;
}

void Currency::outOfRange()
{
    throw Error(kOutOfRange);
}

double Currency::toDouble() const
{
    return static_cast<double>(scaled_) / Scale;
}

QString Currency::toDecimalText() const
{
    const Int128 value = scaled_;
    const Int128 magnitude = value < 0 ? -value : value;
    QString text = QString::number(static_cast<qulonglong>(magnitude / Scale));
    QString fraction =
        QString::number(static_cast<int>(magnitude % Scale)).rightJustified(4, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    return value < 0 ? QLatin1Char('-') + text : text;
}

Currency Currency::operator*(Currency other) const
{
    // The raw product carries the scale twice, so one division removes it: 1.5 * 2 is 15000 *
    // 20000 / 10000 = 30000.
    return Currency(checked(divideRounded(Int128(scaled_) * other.scaled_, Scale)));
}

Currency Currency::operator/(Currency other) const
{
    if (other.scaled_ == 0)
        throw Error(QStringLiteral("Divisão por zero"));
    return Currency(checked(divideRounded(Int128(scaled_) * Scale, other.scaled_)));
}

} // namespace core
