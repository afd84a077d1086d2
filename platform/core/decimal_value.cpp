/*
 * Does decimal arithmetic on a 128-bit mantissa and a scale, the count of decimals, so 12.5 may be
 * 125 at scale 1. Text and doubles enter through decimal::Number. Addition and comparison first
 * bring both sides to the larger scale with scaledUp, which gives nothing when 38 digits are not
 * enough. Division keeps as many decimals as fit and cuts the rest, while conversions to Currency
 * and whole numbers round half away from zero. Values that do not fit raise core::Error, or come
 * back empty from the functions that return an optional.
 */
#include "platform/core/decimal_value.h"

#include "platform/core/error.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <string>

namespace core {

namespace {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 Unsigned128;

// 10^0 .. 10^38.
const Int128* powersOfTen()
{
    // Built once, on first use. 10^38 is the last power of ten that a signed 128-bit integer can
    // hold, so the table cannot grow.
    static const auto table = [] {
        std::array<Int128, Decimal::MaxDigits + 1> powers{};
        powers[0] = 1;
        for (std::size_t i = 1; i < powers.size(); ++i)
            powers[i] = powers[i - 1] * 10;
        return powers;
    }();
    return table.data();
}

// The exponent indexes the table unchecked, so callers must keep it between 0 and 38.
Int128 pow10(int exponent)
{
    return powersOfTen()[exponent];
}

bool inRange(Int128 mantissa)
{
    // The range is the same on both sides of zero, so negating a mantissa that passed cannot
    // overflow.
    const Int128 limit = pow10(Decimal::MaxDigits);
    return mantissa < limit && mantissa > -limit;
}

[[noreturn]] void outOfRange()
{
    throw Error(QStringLiteral("Valor decimal fora do intervalo"));
}

// mantissa x 10^by, or nothing when it needs more than 38 digits.
std::optional<Int128> scaledUp(Int128 mantissa, int by)
{
    // Beyond 38 places there is no table entry, and only zero could still fit.
    if (by > Decimal::MaxDigits)
        return mantissa == 0 ? std::optional<Int128>(0) : std::nullopt;
    Int128 result = 0;
    // Both tests are needed: the product may leave 128 bits altogether, or fit them and still have
    // 39 digits.
    if (__builtin_mul_overflow(mantissa, pow10(by), &result) || !inRange(result))
        return std::nullopt;
    return result;
}

// a / b rounded half away from zero (b > 0).
Int128 divideRounded(Int128 a, Int128 b)
{
    const Int128 magnitude = a < 0 ? -a : a;
    // For mantissas below 10^38 and divisors up to 10^38 the sum stays under 1.5 x 10^38, inside
    // the signed range. 25 / 10 gives (25 + 5) / 10 = 3.
    const Int128 quotient = (magnitude + b / 2) / b;
    return a < 0 ? -quotient : quotient;
}

std::string digitsOf(Int128 magnitude)
{
    // Takes a magnitude that is not negative. Zero must go this way and yields "0"; the loop below
    // would return an empty string for it.
    if (magnitude <= std::numeric_limits<unsigned long long>::max())
        return std::to_string(static_cast<unsigned long long>(magnitude));
    std::string digits;
    while (magnitude > 0) {
        digits.push_back(static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

} // namespace

Decimal Decimal::fromScaled(qint64 mantissa, int scale)
{
    if (scale < 0 || scale > MaxDigits)
        outOfRange();
    return Decimal(mantissa, scale);
}

Decimal Decimal::fromInteger(qint64 value)
{
    return Decimal(value, 0);
}

Decimal Decimal::fromCurrency(Currency value)
{
    return Decimal(value.scaled(), 4);
}

std::optional<Decimal> Decimal::fromNumber(const decimal::Number& number)
{
    const int integerDigits = std::max(0, number.pointPosition);
    if (integerDigits > MaxDigits)
        return std::nullopt;
    const int fractionDigits = static_cast<int>(number.digits.size()) - number.pointPosition;
    // The integer part has first claim on the 38 digits and the decimals get what is left: with 3
    // integer digits at most 35 decimals survive, the last one rounded.
    const int places = std::clamp(fractionDigits, 0, MaxDigits - integerDigits);
    const decimal::Rounded rounded = decimal::round(number, places);
    Int128 mantissa = 0;
    for (const char c : rounded.integer + rounded.fraction)
        mantissa = mantissa * 10 + (c - '0');
    // Rounding can carry 38 nines to 10^38, one digit too many.
    if (!inRange(mantissa))
        return std::nullopt;
    return Decimal(rounded.negative ? -mantissa : mantissa, places);
}

std::optional<Decimal> Decimal::fromDouble(double value)
{
    const auto number = decimal::fromDouble(value);
    return number ? fromNumber(*number) : std::nullopt;
}

std::optional<Decimal> Decimal::fromText(QStringView text)
{
    const auto number = decimal::parse(text);
    return number ? fromNumber(*number) : std::nullopt;
}

double Decimal::toDouble() const
{
    // Integers up to 2^53 and powers of ten up to 10^22 are exact as doubles, so the single
    // division is the only step that rounds. Other values are converted from their text.
    constexpr Int128 exactDoubleLimit = Int128(1) << 53;
    // Both operands exact: the quotient is the double nearest the decimal.
    if (scale_ <= 22 && mantissa_ < exactDoubleLimit && mantissa_ > -exactDoubleLimit)
        return static_cast<double>(mantissa_) / static_cast<double>(pow10(scale_));
    return std::strtod(toText().toLatin1().constData(), nullptr);
}

Currency Decimal::toCurrency() const
{
    constexpr int currencyScale = 4;
    // Scaling up only grows a mantissa: one beyond 64 bits is out of range
    // already (and would overflow the multiplication).
    if (scale_ <= currencyScale &&
        (mantissa_ > std::numeric_limits<qint64>::max() || mantissa_ < std::numeric_limits<qint64>::min()))
        throw Error(QStringLiteral("Valor monetário fora do intervalo"));
    // With 4 decimals or fewer the conversion is exact. With more, 1.00005 (100005 at scale 5)
    // becomes (100005 + 5) / 10 = 10001 ten-thousandths.
    const Int128 scaled = scale_ <= currencyScale ? mantissa_ * pow10(currencyScale - scale_)
                                                  : divideRounded(mantissa_, pow10(scale_ - currencyScale));
    if (scaled > std::numeric_limits<qint64>::max() || scaled < std::numeric_limits<qint64>::min())
        throw Error(QStringLiteral("Valor monetário fora do intervalo"));
    return Currency::fromScaled(static_cast<qint64>(scaled));
}

qint64 Decimal::toInt64() const
{
    const Int128 value = divideRounded(mantissa_, pow10(scale_));
    if (value > std::numeric_limits<qint64>::max() || value < std::numeric_limits<qint64>::min())
        outOfRange();
    return static_cast<qint64>(value);
}

QString Decimal::toText() const
{
    std::string digits = digitsOf(mantissa_ < 0 ? -mantissa_ : mantissa_);
    const auto scale = static_cast<std::size_t>(scale_);
    if (scale > 0) {
        // Puts at least one digit before the point: 5 at scale 2 is padded to "005" and becomes
        // "0.05".
        if (digits.size() <= scale)
            digits.insert(0, scale - digits.size() + 1, '0');
        digits.insert(digits.size() - scale, 1, '.');
        // Trims only behind the point, since this branch needs a scale above 0: 1200 at scale 2
        // becomes "12.00", then "12", while 100 at scale 0 keeps its zeros.
        digits.erase(digits.find_last_not_of('0') + 1);
        if (digits.back() == '.')
            digits.pop_back();
    }
    if (mantissa_ < 0)
        digits.insert(0, 1, '-');
    return QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
}

decimal::Number Decimal::toNumber() const
{
    decimal::Number number;
    if (mantissa_ == 0)
        return number;
    number.negative = mantissa_ < 0;
    number.digits = digitsOf(number.negative ? -mantissa_ : mantissa_);
    // Must come before the trailing zeros go, because it counts all digits: 1250 at scale 2 has
    // its point at 2 and then shortens to "125".
    number.pointPosition = static_cast<int>(number.digits.size()) - scale_;
    number.digits.erase(number.digits.find_last_not_of('0') + 1);
    return number;
}

Decimal Decimal::operator-() const
{
    return Decimal(-mantissa_, scale_);
}

Decimal Decimal::operator+(const Decimal& other) const
{
    // 1.5 + 0.25 is added as 150 + 25 at scale 2. An operand that does not fit 38 digits at the
    // common scale raises the error; no decimals are dropped to make room.
    const int scale = std::max(scale_, other.scale_);
    const auto a = scaledUp(mantissa_, scale - scale_);
    const auto b = scaledUp(other.mantissa_, scale - other.scale_);
    if (!a || !b)
        outOfRange();
    const Int128 sum = *a + *b; // both below 10^38: no overflow
    if (!inRange(sum))
        outOfRange();
    return Decimal(sum, scale);
}

Decimal Decimal::dividedBy(qint64 divisor) const
{
    if (divisor == 0)
        throw Error(QStringLiteral("Divisão por zero"));
    // As many decimals as fit, down to the dividend's own.
    for (int scale = std::max(QuotientScale, scale_); scale > scale_; --scale) {
        // The largest scale is tried first. The division cuts towards zero and does not round: 2 /
        // 3 at scale 4 is 20000 / 3 = 6666, that is 0.6666.
        if (const auto dividend = scaledUp(mantissa_, scale - scale_))
            return Decimal(*dividend / divisor, scale);
    }
    return Decimal(mantissa_ / divisor, scale_);
}

namespace {

using Unsigned = Unsigned128;

Unsigned magnitudeOf(Int128 value)
{
    return static_cast<Unsigned>(value < 0 ? -value : value);
}

// The next decimal digit of a long division by `by`: the remainder times
// ten is added up in steps, so that it never leaves 128 bits.
Unsigned nextQuotientDigit(Unsigned& remainder, Unsigned by)
{
    // The remainder must be below the divisor on entry and is so again on exit, which makes the
    // result a single digit. Each sum is below twice the divisor, and 2 x 10^38 fits unsigned 128
    // bits. Remainder 2 by 3 adds up to 20, giving digit 6 and remainder 2.
    Unsigned next = 0;
    Unsigned digit = 0;
    for (int step = 0; step < 10; ++step) {
        next += remainder;
        if (next >= by) {
            next -= by;
            ++digit;
        }
    }
    remainder = next;
    return digit;
}

} // namespace

Decimal Decimal::dividedBy(const Decimal& divisor) const
{
    if (divisor.mantissa_ == 0)
        throw Error(QStringLiteral("Divisão por zero"));
    const Unsigned by = magnitudeOf(divisor.mantissa_);
    Unsigned dividend = magnitudeOf(mantissa_);
    const int scale = std::max(QuotientScale, scale_);
    // The quotient of the mantissas times 10^shift is the quotient in units
    // of 10^-scale; a negative shift divides the dividend first (cutting
    // twice cuts as once).
    int shift = scale + divisor.scale_ - scale_;
    if (shift < 0) {
        dividend /= static_cast<Unsigned>(pow10(-shift));
        shift = 0;
    }
    const auto limit = static_cast<Unsigned>(pow10(MaxDigits));
    // The whole part comes from one division; the loop below appends the further digits from the
    // remainder.
    Unsigned quotient = dividend / by;
    Unsigned remainder = dividend % by;
    if (quotient >= limit)
        outOfRange();
    // A quotient below a tenth of the limit has room for one more digit, so the result never
    // passes 38 digits.
    int digits = 0;
    for (; digits < shift && quotient < limit / 10; ++digits)
        quotient = quotient * 10 + nextQuotientDigit(remainder, by);
    // Digits that found no room come off the scale: with scale 6 and shift 7, stopping after 5
    // digits leaves scale 4. Below 0 even whole digits would be missing, which is an error.
    const int resultScale = scale - (shift - digits);
    if (resultScale < 0)
        outOfRange();
    const auto signedQuotient = static_cast<Int128>(quotient);
    return Decimal((mantissa_ < 0) != (divisor.mantissa_ < 0) ? -signedQuotient : signedQuotient, resultScale);
}

Decimal Decimal::roundedTo(int places) const
{
    // Rounding never adds decimals, and a negative count is treated as 0. 12.345 to 2 places is
    // (12345 + 5) / 10 = 1235 at scale 2.
    if (places >= scale_)
        return *this;
    return Decimal(divideRounded(mantissa_, pow10(scale_ - std::max(0, places))), std::max(0, places));
}

Decimal Decimal::shiftedLeft(int places) const
{
    // Multiplies by a power of ten by lowering the scale alone: 1.25 shifted by 1 is 125 at scale
    // 1. Once the scale is used up the mantissa grows instead: shifted by 3 it is 1250 at scale 0.
    if (places <= scale_)
        return Decimal(mantissa_, scale_ - places);
    const auto scaled = scaledUp(mantissa_, places - scale_);
    if (!scaled)
        outOfRange();
    return Decimal(*scaled, 0);
}

Currency Decimal::dividedToCurrency(const Decimal& divisor) const
{
    if (divisor.mantissa_ == 0)
        throw Error(QStringLiteral("Divisão por zero"));
    const Unsigned dividend = magnitudeOf(mantissa_);
    const Unsigned by = magnitudeOf(divisor.mantissa_);
    // The quotient of the mantissas, times 10^shift, is the quotient in units
    // of 10^-4.
    constexpr int currencyScale = 4;
    // 1.00 / 3 has mantissas 100 and 3 and shift 0 - 2 + 4 = 2: quotient 33 gains two digits and
    // becomes 3333, or 0.3333.
    const int shift = divisor.scale_ - scale_ + currencyScale;
    constexpr auto limit = static_cast<Unsigned>(std::numeric_limits<qint64>::max());
    Unsigned quotient = dividend / by;
    Unsigned remainder = dividend % by;
    bool roundUp = false;
    if (shift >= 0) {
        // Stops as soon as the quotient passes the limit; it is out of range by then, and more
        // digits could overflow before the check below.
        for (int digit = 0; digit < shift && quotient <= limit; ++digit)
            quotient = quotient * 10 + nextQuotientDigit(remainder, by);
        // True when the remainder is at least half the divisor. Unlike dividedBy this rounds: 2 /
        // 3 reaches 6666 with remainder 2 and becomes 6667.
        roundUp = remainder >= by - remainder;
    } else {
        // The digits cut off decide the rounding alone: what the remainder
        // adds is less than one unit of the last of them.
        const auto cut = static_cast<Unsigned>(pow10(-shift));
        roundUp = quotient % cut >= cut / 2;
        quotient /= cut;
    }
    if (roundUp)
        ++quotient;
    // Checked after rounding, which may add the unit that passes the limit. It also makes the cast
    // and the negation below fit 64 bits.
    if (quotient > limit)
        throw Error(QStringLiteral("Valor monetário fora do intervalo"));
    const auto scaled = static_cast<qint64>(quotient);
    return Currency::fromScaled((mantissa_ < 0) != (divisor.mantissa_ < 0) ? -scaled : scaled);
}

bool operator==(const Decimal& a, const Decimal& b)
{
    // Compares values, not representations: 1.5 equals 1.50. The side with the larger scale is
    // multiplied by 1, so only the other can fail to scale up.
    const int scale = std::max(a.scale_, b.scale_);
    const auto left = scaledUp(a.mantissa_, scale - a.scale_);
    const auto right = scaledUp(b.mantissa_, scale - b.scale_);
    // A side that cannot be scaled up is larger than any 38-digit mantissa.
    return left && right && *left == *right;
}

} // namespace core
