/*
 * Builds the cells of the total rows as closures, so a figure is worked out when its row prints
 * and not when the layout is put together. A TotalsSource reads an accumulator at the moment it is
 * called, netOf chains one such source with the returns, and the cell builders pick the columns by
 * the field each one shows. Accumulators are held by reference throughout, so they must outlive
 * every source and cell made from them.
 */
#include "statement/reports/total_rows.h"

#include "platform/report/layout.h"
#include "statement/reports/column_layout.h"
#include "statement/reports/report_style.h"
#include "statement/reports/totals/totals_accumulator.h"

namespace statement {

TotalsSource totalsOf(const TotalsAccumulator& accumulator)
{
    return [&accumulator] { return accumulator.totals(); };
}

TotalsSource netOf(TotalsSource sales, const TotalsAccumulator& returns)
{
    // The sales source is owned by the closure, the returns are only referenced; both are read in
    // the same call, so the net row matches the totals gathered up to then.
    return [sales = std::move(sales), &returns] {
        return PrintedTotals::net(sales(), returns.totals(), returns.bonusCostLine());
    };
}

void addBonusCostLine(report::Band& band, double topMm, const report::ColumnTable& columns,
                      const QString& caption, const TotalsAccumulator& returns)
{
    std::vector<report::Cell> cells;
    for (int number = 1; number <= columns.size(); ++number) {
        if (figureOfField(columns.column(number).field) == Figure::Profit)
            cells.push_back(report::Cell::computed(
                number, [&returns] { return core::Variant(returns.bonusCostLine()); }));
    }
    auto& line = band.add<report::Region>(QStringLiteral("regiaoCustoBonificacoes"));
    line.setGeometry(0, topMm, columns.spanWidthMm(1, columns.size()), style::lineMm + 1);
    // Tests the rounded line, so a cost that rounds to zero prints nothing.
    line.printWhen = [&returns] { return !returns.bonusCostLine().isZero(); };
    std::vector<report::Cell> row = captionedRow(caption, {cells});
    row.front().name = QStringLiteral("lblCustoBonificacoes");
    columns.addRow(line, 0.5, QStringLiteral("vCustoBonificacoes"), row);
}

std::vector<report::Cell> figureCells(const report::ColumnTable& table, const TotalsSource& totals,
                                      const std::map<int, QString>& masks, const std::set<int>& skip)
{
    std::vector<report::Cell> cells;
    for (int number = 1; number <= table.size(); ++number) {
        const std::optional<Figure> figure = figureOfField(table.column(number).field);
        if (!figure || skip.count(number))
            continue;
        const auto mask = masks.find(number);
        // Each cell keeps its own copy of the source and calls it again on printing.
        cells.push_back(report::Cell::computed(
            number, [totals, figure = *figure] { return totals().value(figure); },
            mask == masks.end() ? QString() : mask->second));
    }
    return cells;
}

report::Cell marginCell(int column, const TotalsSource& totals, const QString& mask)
{
    return report::Cell::computed(
        column, [totals] { return totals().value(Figure::Margin); }, mask);
}

std::vector<report::Cell> salesTotalRow(const QString& caption, const report::ColumnTable& columns,
                                        const TotalsSource& totals, const char* averageTerm,
                                        const std::map<int, QString>& masks)
{
    return captionedRow(caption, {figureCells(columns, totals, masks),
                                  {report::Cell::field(6, QString::fromLatin1(averageTerm))}});
}

} // namespace statement
