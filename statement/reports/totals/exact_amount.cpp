/*
 * Holds a figure as a 128-bit integer count of 10^-12 units, so sums and differences are exact and
 * rounding is left to the conversions. Values enter from decimal text or a currency, and leave
 * through divideRounded and then currencyOf, which checks the range before narrowing to 64 bits.
 */
#include "statement/reports/totals/exact_amount.h"

#include "platform/core/decimal.h"
#include "platform/core/error.h"
#include "platform/db/query.h"

#include <algorithm>
#include <limits>

namespace statement {
namespace {

constexpr int places = 12;
__extension__ typedef __int128 Int128;

Int128 powerOfTen(int exponent)
{
    Int128 value = 1;
    while (exponent-- > 0)
        value *= 10;
    return value;
}

// a / b rounded half away from zero.
Int128 divideRounded(Int128 a, Int128 b)
{
    const bool negative = (a < 0) != (b < 0);
    const Int128 absA = a < 0 ? -a : a;
    const Int128 absB = b < 0 ? -b : b;
    // Adding half the divisor before the truncating division rounds the magnitude: -15 / 10 gives
    // (15 + 5) / 10 = 2, then -2. The divisor must not be zero.
    const Int128 q = (absA + absB / 2) / absB;
    return negative ? -q : q;
}

core::Currency currencyOf(Int128 scaledByCurrency)
{
    const Int128 limit = Int128(std::numeric_limits<qint64>::max());
    if (scaledByCurrency > limit || scaledByCurrency < -limit)
        throw core::Error(QStringLiteral("Valor fora do intervalo de um campo moeda"));
    return core::Currency::fromScaled(static_cast<qint64>(scaledByCurrency));
}

} // namespace

ExactAmount ExactAmount::fromDecimalText(const QString& text)
{
    const auto number = core::decimal::parse(QStringView(text).trimmed());
    if (!number)
        throw core::Error(QStringLiteral("'%1' não é um número válido").arg(text));
    // Below 10^20, so that a division's scaled dividend stays inside 128 bits.
    if (number->pointPosition > 20)
        throw core::Error(QStringLiteral("Valor fora do intervalo: %1").arg(text));
    // Digit i weighs 10^(pointPosition - 1 - i); kept to `places` decimals,
    // the first digit dropped rounds half away from zero.
    Int128 scaled = 0;
    // For 1234.5678 the point position is 4, so kept is 16 against 8 digits: 12345678 is then
    // multiplied by 10^8.
    const int kept = number->pointPosition + places;
    const int count = static_cast<int>(number->digits.size());
    for (int i = 0; i < std::min(count, std::max(kept, 0)); ++i)
        scaled = scaled * 10 + (number->digits[static_cast<std::size_t>(i)] - '0');
    if (kept > count)
        scaled *= powerOfTen(kept - count);
    // With kept below zero even the first digit weighs less than a tenth of a unit, so the result
    // stays 0.
    if (kept >= 0 && kept < count && number->digits[static_cast<std::size_t>(kept)] >= '5')
        ++scaled;
    return ExactAmount(number->negative ? -scaled : scaled);
}

ExactAmount ExactAmount::field(db::Query& query, const QString& name)
{
    // Looked up before the empty check, so a missing field fails on an empty set too.
    db::Field& value = query.field(name);
    if (query.recordCount() == 0 || value.isNull())
        return {};
    return fromDecimalText(value.asDecimalText());
}

ExactAmount ExactAmount::fromCurrency(core::Currency value)
{
    return ExactAmount(Int128(value.scaled()) * powerOfTen(places - 4));
}

core::Currency ExactAmount::toCurrency() const
{
    return currencyOf(divideRounded(scaled_, powerOfTen(places - 4)));
}

core::Currency ExactAmount::dividedBy(ExactAmount divisor) const
{
    if (divisor.scaled_ == 0)
        return {};
    // Both sides carry the same 10^12, which cancels out: 10 / 4 gives 25000, that is 2.5000.
    return currencyOf(divideRounded(scaled_ * core::Currency::Scale, divisor.scaled_));
}

} // namespace statement
