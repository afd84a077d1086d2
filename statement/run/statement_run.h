#pragma once

#include "statement/request.h"
#include "statement/run/filter_lists.h"
#include "statement/run/refusal.h"
#include "statement/run/report_inputs.h"
#include "statement/run/statement_open.h"
#include "statement/run/statement_queries.h"

#include <memory>
#include <variant>

namespace statement {

// The report a run chose: its form's sales report, or the returns report of
// the form when the sales statement has no rows.
struct ChosenReport {
    ReportType type = ReportType::Sintetico;
    bool sales = true;
};

// What a run produced, kept for all that is done with it afterwards (the
// preview, printing, Exportar, the command line's files): the request, the
// statements it opened, the header texts and lists it read, and the report
// it chose. The reports generate from it, so a report printed or exported
// later is the run's, whatever the panel holds by then.
class RunSnapshot : public ReportInputs {
public:
    const Request& request() const override { return request_; }
    StatementQueries& queries() override { return queries_; }
    const HeaderTexts& headerTexts() const override { return lists_.headers; }
    // Binds the run's request and lists (its own, whatever runs came after).
    db::Query& AbrirConsulta(db::Query& query) override;
    QImage companyLogo() override;

    ChosenReport chosen() const { return chosen_; }
    // Neither sales nor returns for the request: there is no report to show,
    // print or write, only nothingToReport() to say.
    bool nothingToReport() const { return nothingToReport_; }
    const ListFlags& listFlags() const { return lists_.flags; }
    // The chosen form's sales statement: the rows Exportar and the command
    // line write.
    db::Query& salesStatement();

private:
    friend class Run;
    explicit RunSnapshot(Request request);

    Request request_;
    StatementQueries queries_;
    RunLists lists_;
    ChosenReport chosen_;
    bool nothingToReport_ = false;
};

// What the screen shows and the command line prints for a run with
// neither sales nor returns.
QString nothingToReportText();

// The statement's run, for the screen, the command line and the tests
// alike: checks the request (cost warehouse, period), looks up the codes of
// the four filter lists (bound to the statements as arrays: the run writes
// nothing to the session, so it runs on a read-only one too), opens the chosen form's
// statements with every filter bound by name (the analytic form's returns
// too, and a synthetic form's returns when it has no sales), waiting for
// each with `wait`, and chooses the report.
// In two steps, so the screen can let go of its previous run's rows once
// the new one is sure to open statements.
class Run {
public:
    using Result = std::variant<std::shared_ptr<RunSnapshot>, Refusal>;

    // Both steps. A refusal comes back as a value, with the screen's text; a
    // cancelled wait ends the run with core::Abort; a database error is
    // thrown.
    static Result execute(const Request& request, const OpenWaiter& wait);

    // The checks and the lists: a run ready to open, or the refusal.
    static std::variant<Run, Refusal> prepare(const Request& request);
    // Opens the statements and chooses the report.
    std::shared_ptr<RunSnapshot> open(const OpenWaiter& wait);

private:
    explicit Run(std::shared_ptr<RunSnapshot> snapshot) : snapshot_(std::move(snapshot)) {}

    std::shared_ptr<RunSnapshot> snapshot_;
};

} // namespace statement
