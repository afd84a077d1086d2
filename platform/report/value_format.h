#pragma once

#include "platform/core/variant.h"

#include <QString>

namespace report {

// The one rule by which a report prints a value (fields, calculations,
// variables, the print date). Null prints empty. Without a mask a value
// prints as its dataset prints it (core::Variant::toString: decimal comma,
// dd/mm/yyyy, exact decimals in full). With a mask, dates go through
// core::formatDateTime and numbers through core::formatFloat, rounding on
// their exact value (a decimal as a decimal, a double as its shortest
// round-trip decimal); text prints as it is.
QString displayText(const core::Variant& value, const QString& mask);

} // namespace report
