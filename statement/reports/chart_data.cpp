/*
 * Turns the rows of a run's sales statement into the figures of the chart page. The report form
 * decides which query is read, with which columns, and whether a field names the customer. A
 * single pass over the rows adds each one to a total per product and, where possible, per
 * customer; the totals are then sorted and cut to the lengths the page draws. The query belongs to
 * the run, so its position is put back after the pass.
 */
#include "statement/reports/chart_data.h"

#include "platform/db/query.h"
#include "platform/report/query_pipeline.h"
#include "statement/reports/analitico_report.h"
#include "statement/reports/sintetico_reports.h"
#include "statement/reports/totals/totals_accumulator.h"
#include "statement/run/report_inputs.h"
#include "statement/run/statement_queries.h"

#include <algorithm>
#include <map>

namespace statement {
namespace {

struct Source {
    db::Query* statement;
    report::ColumnTable columns;
    const char* customerField; // nullptr: the rows name no customer
};

// The by-customer form leaves the switch and takes the return below it, which also gives the
// function a result on every path.
Source sourceOf(ReportInputs& run, ReportType form)
{
    StatementQueries& queries = run.queries();
    switch (form) {
    case ReportType::Analitico:
        // Broken by customer, the break names the customer.
        return {&queries.Q_Relatorio, analiticoColumns(),
                run.request().breakBy == 0 ? "DESCRICAO_QUEBRA" : nullptr};
    case ReportType::Sintetico:
        return {&queries.Q_RelatorioSintetico, sinteticoColumns(SinteticoForm::Produto), nullptr};
    case ReportType::SinteticoCliente:
        break;
    }
    return {&queries.Q_RelatorioSinteticoCliente, sinteticoColumns(SinteticoForm::Cliente),
            "DESCRICAO_CLIENTE"};
}

// Strict, as a sort needs: for 5 and 3, 3 - 5 is negative, so 5 is greater; for equal values
// neither is greater and the stable sort leaves them in place.
bool greater(const core::Decimal& a, const core::Decimal& b)
{
    return (b - a).isNegative();
}

// Ties keep the labels' order, so the ranking does not depend on the map.
std::vector<ChartBar> ranking(const std::map<QString, PrintedTotals>& totals)
{
    std::vector<ChartBar> bars;
    for (const auto& [label, figures] : totals) {
        const core::Variant margin = figures.value(Figure::Margin);
        bars.push_back(
            {label, figures.amount(Figure::Profit),
             figures.amount(Figure::Gross).isZero() ? std::nullopt : std::optional(margin.toDecimal())});
    }
    std::stable_sort(bars.begin(), bars.end(),
                     [](const ChartBar& a, const ChartBar& b) { return greater(a.profit, b.profit); });
    // Only a longer list is cut: resizing 4 bars to 15 would add 11 blank ones.
    if (bars.size() > ChartData::rankingSize)
        bars.resize(ChartData::rankingSize);
    return bars;
}

QString text(const report::DataPipeline& rows, const QString& field)
{
    // A field the rows lack gives an empty text, so its rows gather under an empty label.
    const int index = rows.fieldIndex(field);
    return index < 0 ? QString() : rows.value(index).toString();
}

} // namespace

ChartData ChartData::read(ReportInputs& run, ReportType form)
{
    Source source = sourceOf(run, form);
    ChartData data;
    data.namesCustomers = source.customerField != nullptr;
    // A statement that is not open gives empty lists and zero totals, but namesCustomers is
    // already set, so the page still picks the right message.
    if (!source.statement->isOpen())
        return data;
    FigureReader reader(source.columns);
    std::map<QString, PrintedTotals> products;
    std::map<QString, PrintedTotals> customers;
    // The report may be printing from the statement: its row is kept.
    const int current = source.statement->recNo();
    report::QueryPipeline rows(*source.statement);
    for (rows.first(); !rows.eof(); rows.next()) {
        const PrintedTotals row = reader.read(rows);
        products[text(rows, QStringLiteral("CODIGO_PRODUTO")) + QStringLiteral(" - ") +
                 text(rows, QStringLiteral("DESCRICAO_PRODUTO"))] += row;
        if (source.customerField)
            customers[text(rows, QLatin1String(source.customerField))] += row;
    }
    if (current > 0)
        source.statement->setRecNo(current);
    data.products = ranking(products);
    data.customers = ranking(customers);
    // Counted from the map, before any cut: with 40 products this is 40 while the ranking holds
    // 15.
    data.productCount = static_cast<int>(products.size());

    for (const auto& [label, figures] : products) {
        data.netSale += figures.amount(Figure::NetSale);
        data.pareto.push_back({label, figures.amount(Figure::NetSale), {}});
    }
    std::stable_sort(data.pareto.begin(), data.pareto.end(),
                     [](const ParetoBar& a, const ParetoBar& b) { return greater(a.netSale, b.netSale); });
    // Cut only after netSale has summed every product, so with more than 30 products the last
    // share can stay below 100 %.
    if (data.pareto.size() > paretoSize)
        data.pareto.resize(paretoSize);
    core::Decimal cumulative;
    for (ParetoBar& bar : data.pareto) {
        // Net sales of 500, 300 and 200 make a whole of 1000, so the shares run 50, 80 and 100. A
        // whole of zero gives 0 instead of a division by zero.
        cumulative += bar.netSale;
        bar.cumulativePercent =
            data.netSale.isZero() ? core::Decimal() : cumulative.shiftedLeft(2).dividedBy(data.netSale);
    }
    return data;
}

} // namespace statement
