/*
 * Ties a run's snapshot to the reports built from it and picks the one to print. make runs the
 * compared period first when the request asks for one, and the constructors then build the
 * reports.
 */
#include "statement/reports/run_reports.h"

#include "platform/core/error.h"
#include "statement/compare/compared_period.h"
#include "statement/compare/comparison_report.h"

namespace statement {

// Reads the member, as the parameter is already moved from; snapshot_ must stay declared before
// reports_.
RunReports::RunReports(std::shared_ptr<RunSnapshot> snapshot)
    : snapshot_(std::move(snapshot)), reports_(*snapshot_)
{}

RunReports::RunReports(std::shared_ptr<RunSnapshot> snapshot, std::shared_ptr<RunSnapshot> compared)
    : RunReports(std::move(snapshot))
{
    compared_ = std::move(compared);
    comparison_ =
        std::make_unique<ComparisonReport>(*snapshot_, PeriodComparison::of(*snapshot_, *compared_));
}

// Defined here because unique_ptr needs the complete ComparisonReport to delete it.
RunReports::~RunReports() = default;

std::unique_ptr<RunReports> RunReports::make(std::shared_ptr<RunSnapshot> snapshot, const OpenWaiter& wait)
{
    const std::optional<Request> compared = comparedRequest(snapshot->request());
    if (!compared)
        return std::make_unique<RunReports>(std::move(snapshot));
    Run::Result other = Run::execute(*compared, wait);
    // Throwing here means that no reports are made without the comparison asked for.
    if (const auto* refusal = std::get_if<Refusal>(&other))
        throw core::Error(refusal->text);
    return std::make_unique<RunReports>(std::move(snapshot),
                                        std::get<std::shared_ptr<RunSnapshot>>(std::move(other)));
}

report::Report& RunReports::chosen()
{
    if (comparison_)
        return comparison_->report();
    const ChosenReport chosen = snapshot_->chosen();
    return chosen.sales ? reports_.salesReport(chosen.type) : reports_.returnsReport(chosen.type);
}

} // namespace statement
