#pragma once

#include "platform/core/date_time.h"

namespace db {
class Query;
}

namespace statement {

class ReportInputs;
class TotalsAccumulator;

// The database work behind the statement's total rows while a report
// generates, and the state that keeps it from running twice in one report
// run. The rows themselves are worked out from what the reports print
// (total_rows.h); this part only makes the right rows available:
//  - the returns of a billing date, for the analytic date footer;
//  - the product summary and the period's returns, for the analytic summary;
//  - the returns statement of a synthetic form, for its summary.
class StatementTotals {
public:
    explicit StatementTotals(ReportInputs& inputs) : inputs_(inputs) {}

    // The summary's database work is done for this report run.
    bool AbriuResumo = false;

    // Restricts the open Q_Devolucoes to the movement date, without querying
    // again, and rewinds it for the date footer's returns subreport.
    void restrictReturnsToDate(core::DateTime date);
    // The analytic summary: opens Q_ResumoProduto once per run (never for a
    // sales statement without rows) and gathers every row of Q_Devolucoes
    // into periodReturns, as the returns subreport would print them.
    void openPeriodTotals(TotalsAccumulator& periodReturns);
    // A synthetic summary: opens its returns statement once per run.
    void openSyntheticReturns(db::Query& returns);

private:
    ReportInputs& inputs_;
};

} // namespace statement
