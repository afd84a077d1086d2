#pragma once

#include "platform/core/date_time.h"
#include "statement/statement_queries.h"

namespace report {
class Report;
}

namespace statement {

class ReportInputs;

// The statements and report variables of one synthetic form's net totals
// (C for PPR_ResultadoVendaSintetico, D for the report by customer).
struct SyntheticNetTotals {
    db::Query StatementQueries::*sales;
    db::Query StatementQueries::*returns;
    const char* salesDespesas; // the sales statement's accessory expenses total
    const char* qtde;
    const char* peso;
    const char* vendaBruta;
    const char* comissao;
    const char* icms;
    const char* pisCofins;
    const char* stipi;
    const char* frete;
    const char* vendaLiquidaUni;
    const char* custoUni;
    const char* custo;
    const char* bonificacao;
    const char* despesas;
    const char* margem;
    const char* percMargem;
    const char* percLucro;
    const char* vendaLiquida;
};

extern const SyntheticNetTotals sinteticoNetTotals;
extern const SyntheticNetTotals sinteticoClienteNetTotals;

// The net figures of the statement (sales less returns and bonuses), put
// together while a report generates, and the state that keeps each piece
// of work from running twice in one report run:
//  A  the net total of a billing date (analytic date footer);
//  B  the period totals and the product summary (analytic summary);
//  C  the net totals of the synthetic report (its summary);
//  D  the same for the synthetic report by customer.
// Each difference is taken on the statements' exact decimals and stored,
// rounded half away from zero, into a report variable (currency: four
// decimals; quantities: whole numbers); later steps use the stored values.
class StatementTotals {
public:
    explicit StatementTotals(ReportInputs& inputs) : inputs_(inputs) {}

    // Billing date whose net total was last computed (0 before any).
    core::DateTime DataDevolucao;
    // The summary's database work is done for this report run.
    bool AbriuResumo = false;

    // A, into the variables of the analytic report. Stops when the date is
    // the one computed last (the event raised again, or the second pass).
    void netTotalOfDate(report::Report& analitico);
    // B: opens Q_Total with the period's sales totals and Q_ResumoProduto,
    // once per run and never for a sales statement without rows.
    void openPeriodTotals();
    // C and D: opens the synthetic returns statement once per run, then
    // sets the "Total Líquido:" variables.
    void netTotalsOfSynthetic(report::Report& report, const SyntheticNetTotals& names);

private:
    ReportInputs& inputs_;
};

} // namespace statement
