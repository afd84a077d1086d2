#pragma once

#include "statement/reports/statement_reports.h"
#include "statement/run/statement_run.h"

#include <memory>

namespace report {
class Report;
}

namespace statement {

// What a run produced, ready to print: its snapshot and the statement's
// reports generated from it, with the one the run chose. The preview,
// printing, Exportar and the command line all work from it, so they print
// the run, never the panel as it is by then.
class RunReports {
public:
    explicit RunReports(std::shared_ptr<RunSnapshot> snapshot)
        : snapshot_(std::move(snapshot)), reports_(*snapshot_)
    {}
    RunReports(const RunReports&) = delete;
    RunReports& operator=(const RunReports&) = delete;

    RunSnapshot& snapshot() { return *snapshot_; }
    StatementReports& reports() { return reports_; }
    // The report the run chose (the returns report when it had no sales).
    report::Report& chosen()
    {
        const ChosenReport chosen = snapshot_->chosen();
        return chosen.sales ? reports_.salesReport(chosen.type) : reports_.returnsReport(chosen.type);
    }

private:
    std::shared_ptr<RunSnapshot> snapshot_;
    StatementReports reports_;
};

} // namespace statement
