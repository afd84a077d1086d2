// formatDateTime on any mask and day count, and the date text read back.
// Input: the day count on the first line, the mask after it. Runs in the time
// zone of the module's users, whose past daylight-saving changes skipped
// midnight.
#include "fuzz/fuzz_support.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/variant.h"

#include <cmath>
#include <cstdlib>

namespace {

// Within the range every conversion takes (about 1e11 days each side).
bool hasDate(double days)
{
    return std::fabs(days) <= 1e11;
}

// Years 1000 to 9999: what the dd/mm/yyyy text form holds.
bool hasFourDigitYear(double days)
{
    return days >= -328716 && days < 2958466;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::useUsersTimeZone();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Lines input = fuzz::firstLine(fuzz::text(data, size));
    const core::DateTime value(fuzz::number(input.first));
    try {
        core::formatDateTime(input.rest, value);
        core::dateTimeToString(value);
    } catch (const core::Error&) {
        fuzz::require(!hasDate(value.days()), "only values without a date are refused");
        return 0;
    }
    fuzz::require(std::isfinite(value.days()) && std::fabs(value.days()) < 1.1e11,
                  "values without a date are refused");
    if (!hasFourDigitYear(value.days()))
        return 0;
    for (const QString& mask :
         {QStringLiteral("dd/mm/yyyy hh:nn:ss.zzz"), QStringLiteral("yyyy-mm-dd\"T\"hh:nn:ss.zzz")}) {
        const QString text = core::formatDateTime(mask, value);
        fuzz::require(core::Variant(text).toDateTime().toMSecs() == value.toMSecs(),
                      "a date's text reads back as the same moment");
    }
    return 0;
}
