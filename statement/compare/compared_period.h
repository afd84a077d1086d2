#pragma once

#include "statement/period.h"
#include "statement/request.h"

#include <QDate>

#include <optional>

namespace statement {

// The period a statement of `period` is compared with:
//  - PreviousPeriod: as many days as `period` holds, ending the day before
//    it starts (01/03 to 31/03, 31 days, compares with 29/01 to 28/02 in a
//    year of 28 February days);
//  - LastYear: each date one year earlier, 29/02 becoming 28/02.
// Nothing for Comparison::None or a period that ends before it starts.
std::optional<Period> comparedPeriod(Comparison comparison, const Period& period);

// The request of the compared period: the same filters and form with the
// compared period's dates, asking for no comparison and no charts. Nothing
// when the request asks for no comparison, its form is the analytic one
// (only the synthetic forms compare) or its dates are no valid period.
std::optional<Request> comparedRequest(const Request& request);

// The request's period, when both its dates are valid.
std::optional<Period> periodOf(const Request& request);

} // namespace statement
