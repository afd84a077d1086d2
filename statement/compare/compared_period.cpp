/*
 * Works out which dates a statement is compared with and builds the request that fetches them.
 * comparedRequest reads the period with periodOf, shifts it with comparedPeriod and returns a
 * changed copy; an empty result at any step means there is nothing to compare.
 */
#include "statement/compare/compared_period.h"

namespace statement {
namespace {

// Used for reading and for writing, so the shifted dates return in the form periodOf reads.
const QString dateMask = QStringLiteral("dd/MM/yyyy");

} // namespace

std::optional<Period> comparedPeriod(Comparison comparison, const Period& period)
{
    if (!period.from.isValid() || !period.to.isValid() || period.to < period.from)
        return std::nullopt;
    switch (comparison) {
    case Comparison::None:
        break;
    case Comparison::PreviousPeriod: {
        // Both ends count, hence the 1: 10/05 to 12/05 is 3 days and gives 07/05 to 09/05.
        const qint64 days = period.from.daysTo(period.to) + 1;
        return Period{period.from.addDays(-days), period.from.addDays(-1)};
    }
    case Comparison::LastYear:
        // QDate::addYears keeps the day but for 29/02, which becomes 28/02.
        return Period{period.from.addYears(-1), period.to.addYears(-1)};
    }
    return std::nullopt;
}

std::optional<Period> periodOf(const Request& request)
{
    const Period period{QDate::fromString(request.from, dateMask), QDate::fromString(request.to, dateMask)};
    if (!period.from.isValid() || !period.to.isValid())
        return std::nullopt;
    return period;
}

std::optional<Request> comparedRequest(const Request& request)
{
    if (request.reportType() == ReportType::Analitico)
        return std::nullopt;
    const std::optional<Period> period = periodOf(request);
    if (!period)
        return std::nullopt;
    const std::optional<Period> compared = comparedPeriod(request.comparison(), *period);
    if (!compared)
        return std::nullopt;
    Request other = request;
    other.from = compared->from.toString(dateMask);
    other.to = compared->to.toString(dateMask);
    // Cleared so that the compared request does not ask for a comparison of its own.
    other.compare = static_cast<int>(Comparison::None);
    other.charts = false;
    return other;
}

} // namespace statement
