// Variant and Currency reading any text, and every conversion of the values
// read. A conversion may refuse with core::Error; anything else (another
// exception, undefined behaviour, a crash) is a fault. Runs in the time zone
// of the module's users, whose past daylight-saving changes skipped midnight.
#include "fuzz/fuzz_support.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/variant.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

using core::Currency;
using core::Variant;

// Runs one conversion; true when it gave a value, false when it refused.
bool attempt(const std::function<void()>& conversion)
{
    try {
        conversion();
        return true;
    } catch (const core::Error&) {
        return false;
    }
}

void convertEveryWay(const Variant& value)
{
    attempt([&] { value.toString(); });
    attempt([&] { value.toBool(); });
    attempt([&] { value.toInt(); });
    attempt([&] { Variant::fromQVariant(value.toQVariant()); });
    attempt([&] {
        fuzz::require(value == value || value.kind() == Variant::Kind::Double ||
                          value.kind() == Variant::Kind::Single || value.kind() == Variant::Kind::Date,
                      "a value equals itself");
    });
    double number = 0;
    if (attempt([&] { number = value.toDouble(); })) {
        qint64 rounded = 0;
        if (attempt([&] { rounded = value.toInt64(); }))
            fuzz::require(std::fabs(static_cast<double>(rounded) - number) <= 0.5 + std::fabs(number) * 1e-15,
                          "toInt64 rounds to the nearest integer");
    }
    Currency money;
    if (attempt([&] { money = value.toCurrency(); }))
        fuzz::require(Currency::fromDecimalText(money.toDecimalText()) == money,
                      "a currency's decimal text reads back as the same amount");
    core::DateTime moment;
    if (attempt([&] { moment = value.toDateTime(); }))
        attempt([&] { core::dateTimeToString(moment); });
}

void calculate(Currency a, Currency b)
{
    attempt([&] { static_cast<void>(a + b); });
    attempt([&] { static_cast<void>(a - b); });
    attempt([&] { static_cast<void>(-a); });
    attempt([&] { static_cast<void>(a * b); });
    attempt([&] { static_cast<void>(a / b); });
    attempt([&] { core::formatFloat(QStringLiteral("#,##0.0000"), a); });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::useUsersTimeZone();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzz::text(data, size);
    convertEveryWay(Variant(text));

    const double number = fuzz::number(text);
    convertEveryWay(Variant(number));
    convertEveryWay(Variant(core::DateTime(number)));
    if (std::fabs(number) <= FLT_MAX || !std::isfinite(number))
        convertEveryWay(Variant::single(static_cast<float>(number)));
    const long long integer = std::strtoll(text.toLatin1().constData(), nullptr, 10);
    convertEveryWay(Variant(integer));
    convertEveryWay(Variant(Currency::fromScaled(integer)));

    if (const auto money = Currency::fromDecimalText(text)) {
        convertEveryWay(Variant(*money));
        calculate(*money, *money);
        calculate(*money, Currency::fromScaled(integer));
    }
    return 0;
}
