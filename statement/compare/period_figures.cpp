/*
 * Reads one run's sales and returns queries into the figures and totals that a comparison joins.
 * PeriodFigures::read walks the sales rows first, adding each to the period's totals and, by
 * customer, to that customer's, then accumulates the returns, and last derives the net from both
 * and the bonus-cost line. Figures and FigureKey supply the rounding of total rows and the row
 * order that the join relies on.
 */
#include "statement/compare/period_figures.h"

#include "platform/db/query.h"
#include "platform/report/query_pipeline.h"
#include "statement/reports/report_style.h"
#include "statement/reports/sintetico_reports.h"
#include "statement/reports/totals/returns_pipeline.h"
#include "statement/reports/totals/totals_accumulator.h"
#include "statement/run/statement_run.h"

namespace statement {
namespace {

constexpr int amountDecimals = 3; // style::valor
constexpr int marginDecimals = 2; // style::preco

std::optional<core::Decimal> marginOf(const core::Decimal& netSale, const core::Variant& margin)
{
    if (netSale.isZero() || margin.isNullOrEmpty())
        return std::nullopt;
    return margin.toDecimal().roundedTo(marginDecimals);
}

// A field the query does not have gives an empty text, not an error.
QString text(const report::DataPipeline& rows, const QString& field)
{
    const int index = rows.fieldIndex(field);
    return index < 0 ? QString() : rows.value(index).toString();
}

core::Variant value(const report::DataPipeline& rows, const QString& field)
{
    const int index = rows.fieldIndex(field);
    return index < 0 ? core::Variant::null() : rows.value(index);
}

} // namespace

Figures Figures::ofTotals(const PrintedTotals& totals)
{
    // Rounded before marginOf tests it for zero: a net sale of 0.0004 becomes 0.000 and gets no
    // margin.
    const core::Decimal netSale = totals.amount(Figure::NetSale).roundedTo(amountDecimals);
    return {netSale, totals.amount(Figure::Profit).roundedTo(amountDecimals),
            marginOf(netSale, totals.value(Figure::Margin))};
}

Figures Figures::ofBonusCostLine(const core::Decimal& line)
{
    return {core::Decimal(), line.roundedTo(amountDecimals), std::nullopt};
}

// Strict order for use as a map key. Products compare as numbers by the sign of their difference,
// so 9 comes before 10, and the unit decides only between rows of the same customer and product.
bool operator<(const FigureKey& a, const FigureKey& b)
{
    if (a.customer != b.customer)
        return a.customer < b.customer;
    if (!(a.product == b.product))
        return (a.product - b.product).isNegative();
    return a.unit < b.unit;
}

PeriodFigures PeriodFigures::read(RunSnapshot& run)
{
    const bool byCustomer = run.request().reportType() == ReportType::SinteticoCliente;
    const SinteticoForm form = byCustomer ? SinteticoForm::Cliente : SinteticoForm::Produto;
    StatementQueries& queries = run.queries();
    PeriodFigures period;

    // The sales rows, read as the detail rows print them.
    FigureReader salesReader(sinteticoColumns(form));
    db::Query& sales = run.salesStatement();
    report::QueryPipeline salesRows(sales);
    for (salesRows.first(); !salesRows.eof(); salesRows.next()) {
        const PrintedTotals row = salesReader.read(salesRows);
        PeriodRow printed;
        printed.key.customer = byCustomer ? text(salesRows, QStringLiteral("DESCRICAO_CLIENTE")) : QString();
        printed.key.product = value(salesRows, QStringLiteral("CODIGO_PRODUTO")).toDecimal();
        printed.key.unit = text(salesRows, QStringLiteral("UNIDADE"));
        printed.description = text(salesRows, QStringLiteral("DESCRICAO_PRODUTO"));
        const core::Decimal netSale = row.amount(Figure::NetSale);
        printed.figures = {netSale, row.amount(Figure::Profit),
                           marginOf(netSale, value(salesRows, QStringLiteral("PERCENTUAL_LUCRO")))};
        // The totals add the whole PrintedTotals row, not just the three figures kept in printed.
        period.sales += row;
        if (byCustomer)
            period.customers[printed.key.customer] += row;
        period.rows.push_back(std::move(printed));
    }

    // The returns and bonus shipments, as the summary's returns subreport
    // gathers them.
    db::Query& returns = byCustomer ? queries.Q_DevolucaoSinteticoCliente : queries.Q_DevolucaoSintetico;
    // The query may already be open in this run; it is then read again from its first row without
    // being reopened.
    if (!returns.isOpen())
        run.AbrirConsulta(returns);
    // A filter left on the query would keep rows out of the totals.
    returns.setFiltered(false);
    TotalsAccumulator returned(sinteticoReturnsColumns(form));
    ReturnsPipeline returnRows(returns);
    for (returnRows.first(); !returnRows.eof(); returnRows.next())
        returned.accumulate(returnRows);
    period.hasReturns = returns.recordCount() > 0;
    period.returns = returned.totals();
    period.bonusCostLine = returned.bonusCostLine();
    // Needs its three parts complete, so it comes after both loops.
    period.net = PrintedTotals::net(period.sales, period.returns, period.bonusCostLine);
    return period;
}

} // namespace statement
