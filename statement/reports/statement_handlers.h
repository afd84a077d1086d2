#pragma once

#include "statement/reports/analitico_report.h"
#include "statement/reports/returns_reports.h"
#include "statement/reports/sintetico_reports.h"
#include "statement/reports/totals/statement_totals.h"

namespace report {
class Band;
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

// The before-print handlers of the statement's reports, under the names
// the statement form gave them, with the net totals' state. They live with
// the reports rather than on the form: they act on report components and
// on the queries the reports print, and read from the form only what
// ReportInputs offers, so the reports can be generated and tested without
// the screen. Binding them to the reports' events is done here too.
class StatementHandlers {
public:
    StatementHandlers(ReportInputs& inputs, ReportPipelines& pipelines, const StatementReportParts& parts);

    StatementTotals totals;

    // PPR_ResultadoVenda.
    void PPR_ResultadoVendaBeforePrint();
    void ppHeaderBand1BeforePrint();
    void ppGroupFooterBand2BeforePrint();
    void ppSummaryBand1BeforePrint();
    void ppGroupFooterBand3BeforePrint();

    // PPR_ResultadoVendaSintetico.
    void PPR_ResultadoVendaSinteticoBeforePrint();
    void ppHeaderBand2BeforePrint();
    void ppSummaryBand3BeforePrint();
    void ppGroupFooterBand6BeforePrint();

    // PPR_ResultadoVendaSinteticoCliente.
    void PPR_ResultadoVendaSinteticoClienteBeforePrint();
    void ppHeaderBand3BeforePrint();
    void ppSummaryBand4BeforePrint();
    void ppGroupFooterBand4BeforePrint();

    // The returns reports.
    void ppReportDevAnaliticoBeforePrint();
    void ppReportDevSinteticoBeforePrint();
    void ppReportDevSinteticoClienteBeforePrint();
    void ppGroupFooterBand8BeforePrint();
    void ppGroupFooterBand9BeforePrint();
    void ppGroupFooterBand10BeforePrint();

private:
    void bindEvents();

    ReportInputs& inputs_;
    ReportPipelines& pipelines_;
    StatementReportParts parts_;
};

} // namespace statement
