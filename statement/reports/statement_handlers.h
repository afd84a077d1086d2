#pragma once

#include "statement/reports/analitico_report.h"
#include "statement/reports/totals/statement_totals.h"

namespace report {
class Band;
class Report;
} // namespace report

namespace statement {

class ReportInputs;

// The reports' parts the handlers act on.
struct StatementReportParts {
    report::Report* analitico = nullptr;
    AnaliticoParts analiticoParts;
};

// The before-print handlers of the statement's reports, under the names
// the statement form gave them, with the net totals' state. They live with
// the reports rather than on the form: they act on report components and
// on the queries the reports print, and read from the form only what
// ReportInputs offers, so the reports can be generated and tested without
// the screen. Binding them to the reports' events is done here too.
class StatementHandlers {
public:
    StatementHandlers(ReportInputs& inputs, const StatementReportParts& parts);

    StatementTotals totals;

    // PPR_ResultadoVenda.
    void PPR_ResultadoVendaBeforePrint();
    void ppHeaderBand1BeforePrint();
    void ppGroupFooterBand2BeforePrint();
    void ppSummaryBand1BeforePrint();
    void ppGroupFooterBand3BeforePrint();

private:
    void bindEvents();

    ReportInputs& inputs_;
    StatementReportParts parts_;
};

} // namespace statement
