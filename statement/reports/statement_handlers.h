#pragma once

#include "statement/reports/analitico_report.h"
#include "statement/reports/returns_reports.h"
#include "statement/reports/sintetico_reports.h"
#include "statement/reports/totals/statement_totals.h"

#include <functional>

namespace db {
class Query;
}

namespace report {
class Band;
class Label;
class Report;
} // namespace report

namespace statement {

class ReportInputs;
struct ReportPipelines;

// The reports' parts the handlers act on.
struct StatementReportParts {
    report::Report* analitico = nullptr;
    AnaliticoParts analiticoParts;
    report::Report* sintetico = nullptr;
    SinteticoParts sinteticoParts;
    report::Report* sinteticoCliente = nullptr;
    SinteticoParts sinteticoClienteParts;
    report::Report* devAnalitico = nullptr;
    DevolucaoParts devAnaliticoParts;
    report::Report* devSintetico = nullptr;
    DevolucaoParts devSinteticoParts;
    report::Report* devSinteticoCliente = nullptr;
    DevolucaoParts devSinteticoClienteParts;
};

// The before-print handlers of the statement's reports, with the totals'
// state, bound to the reports' events here: at each report's start the logo
// (once), the option marks and the run's filter captions; the sales marks at
// each page header; the type caption of each returns type footer; the
// returns of each billing date and the period's figures of the analytic
// report; the returns statement of a synthetic summary. They read the run
// through ReportInputs, never a screen.
class StatementHandlers {
public:
    StatementHandlers(ReportInputs& inputs, ReportPipelines& pipelines, const StatementReportParts& parts);

    StatementTotals totals;

private:
    void bindEvents();
    // A report's start; a returns report sets its sales marks here too.
    void onStart(report::Report& report, const PageFurniture& furniture, bool returnsReport,
                 std::function<void()> more = {});
    // "Total " + the type of the returns query's current row + ":".
    void onTypeFooter(report::Band& footer, report::Label& caption, db::Query& returns);

    ReportInputs& inputs_;
    ReportPipelines& pipelines_;
    StatementReportParts parts_;
};

} // namespace statement
