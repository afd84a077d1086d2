/*
 * Turns a value into its printed text: a mask applies only to non-empty dates and numbers, chosen
 * by kind, and everything else prints through the value's own toString().
 */
#include "platform/report/value_format.h"

#include "platform/core/format.h"

namespace report {

QString displayText(const core::Variant& value, const QString& mask)
{
    using Kind = core::Variant::Kind;
    if (mask.isEmpty() || value.isNullOrEmpty())
        return value.toString();
    switch (value.kind()) {
    case Kind::Date:
        return core::formatDateTime(mask, value.toDateTime());
    case Kind::Double: // also NaN and infinities
        return core::formatFloat(mask, value.toDouble());
    default:
        return value.isNumeric() ? core::formatFloat(mask, value.toDecimal()) : value.toString();
    }
}

} // namespace report
