/*
 * Opens and positions the queries that the total rows depend on. Both summary methods share the
 * AbriuResumo flag, which nothing here clears, so it must be false again before another report
 * run.
 */
#include "statement/reports/totals/statement_totals.h"

#include "platform/db/query.h"
#include "statement/reports/totals/returns_pipeline.h"
#include "statement/reports/totals/totals_accumulator.h"
#include "statement/run/report_inputs.h"
#include "statement/run/statement_queries.h"

namespace statement {

void StatementTotals::restrictReturnsToDate(core::DateTime date)
{
    db::Query& returns = inputs_.queries().Q_Devolucoes;
    returns.setFiltered(false);
    returns.setFilter(QStringLiteral("DATA_MOVIMENTO"), core::Variant(date));
    returns.setFiltered(true);
    returns.first();
}

void StatementTotals::openPeriodTotals(TotalsAccumulator& periodReturns)
{
    if (AbriuResumo)
        return;
    StatementQueries& queries = inputs_.queries();
    if (queries.Q_Relatorio.isOpen() && queries.Q_Relatorio.recordCount() > 0) {
        inputs_.AbrirConsulta(queries.Q_ResumoProduto);
        db::Query& returns = queries.Q_Devolucoes;
        // Lifts the date filter that restrictReturnsToDate leaves on; otherwise only one date's
        // returns would be totalled.
        returns.setFiltered(false);
        ReturnsPipeline rows(returns);
        periodReturns.reset();
        for (rows.first(); !rows.eof(); rows.next())
            periodReturns.accumulate(rows);
    }
    // Set even when the sales statement is empty, in which case periodReturns keeps what it had.
    AbriuResumo = true;
}

void StatementTotals::openSyntheticReturns(db::Query& returns)
{
    if (AbriuResumo)
        return;
    inputs_.AbrirConsulta(returns);
    AbriuResumo = true;
}

} // namespace statement
