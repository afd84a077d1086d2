#pragma once

#include "statement/reports/statement_reports.h"
#include "statement/run/statement_run.h"

#include <memory>

namespace report {
class Report;
}

namespace statement {

class ComparisonReport;

// What a run produced, ready to print: its snapshot and the statement's
// reports generated from it, with the one the run chose. The preview,
// printing, Exportar and the command line all work from it, so they print
// the run, never the panel as it is by then.
// With a comparison (a synthetic form whose request asks for one), it also
// holds the run of the compared period and the comparison report, which is
// then the one chosen.
class RunReports {
public:
    explicit RunReports(std::shared_ptr<RunSnapshot> snapshot);
    // A run and the run of its compared period (comparedRequest).
    RunReports(std::shared_ptr<RunSnapshot> snapshot, std::shared_ptr<RunSnapshot> compared);
    ~RunReports();
    RunReports(const RunReports&) = delete;
    RunReports& operator=(const RunReports&) = delete;

    // The run's reports; when its request asks for a comparison, the
    // compared period is run first (through `wait`; a refusal of it is
    // thrown as core::Error with its text).
    static std::unique_ptr<RunReports> make(std::shared_ptr<RunSnapshot> snapshot, const OpenWaiter& wait);

    RunSnapshot& snapshot() { return *snapshot_; }
    StatementReports& reports() { return reports_; }
    // The comparison, when the run has one.
    ComparisonReport* comparison() { return comparison_.get(); }
    // The report the run chose: the comparison report, or else its form's
    // sales report (the returns report when it had no sales).
    report::Report& chosen();

private:
    std::shared_ptr<RunSnapshot> snapshot_;
    std::shared_ptr<RunSnapshot> compared_;
    StatementReports reports_;
    std::unique_ptr<ComparisonReport> comparison_;
};

} // namespace statement
