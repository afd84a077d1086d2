// formatFloat and floatToString on any mask and number. Input: the number on
// the first line (as a double and as exact decimal text), the mask after it.
#include "fuzz/fuzz_support.h"
#include "platform/core/format.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Lines input = fuzz::firstLine(fuzz::text(data, size));
    const QString& mask = input.rest;
    const double value = fuzz::number(input.first);

    const QString formatted = core::formatFloat(mask, value);
    core::formatFloat(mask, QStringView(input.first));
    if (const auto currency = core::Currency::fromDecimalText(input.first))
        core::formatFloat(mask, *currency);
    if (!std::isfinite(value))
        return 0;

    // Without a mask a double shows fifteen digits and a database decimal all
    // of its own, so the two paths meet only under a mask.
    if (!mask.isEmpty())
        fuzz::require(formatted == core::formatFloat(mask, QStringView(core::floatToDecimalText(value))),
                      "under a mask a double formats as its exact decimal text does");
    // The display form keeps fifteen significant digits, and a sign only for
    // a negative number.
    QByteArray shown = core::floatToString(value).replace(u',', u'.').toLatin1();
    fuzz::require(!shown.startsWith('-') || value < 0, "only a negative number shows a sign");
    const double readBack = std::strtod(shown.constData(), nullptr);
    fuzz::require(std::fabs(readBack - value) <= std::fabs(value) * 1e-14 + 1e-300 || std::isinf(readBack),
                  "floatToString reads back within fifteen digits");
    return 0;
}
