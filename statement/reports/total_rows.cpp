#include "statement/reports/total_rows.h"

#include "statement/reports/column_layout.h"
#include "statement/reports/totals/totals_accumulator.h"

namespace statement {

TotalsSource totalsOf(const TotalsAccumulator& accumulator)
{
    return [&accumulator] { return accumulator.totals(); };
}

TotalsSource netOf(TotalsSource sales, const TotalsAccumulator& returns)
{
    return [sales = std::move(sales), &returns] {
        return PrintedTotals::net(sales(), returns.returned(), returns.bonus());
    };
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
        cells.push_back(report::Cell::computed(
            number, [totals, figure = *figure] { return totals().value(figure); },
            mask == masks.end() ? QString() : mask->second));
    }
    return cells;
}

report::Cell marginCell(int column, const TotalsSource& totals, const QString& mask)
{
    return report::Cell::computed(column, [totals] { return totals().value(Figure::Margin); }, mask);
}

std::vector<report::Cell> salesTotalRow(const QString& caption, const report::ColumnTable& columns,
                                        const TotalsSource& totals, const char* averageTerm,
                                        const std::map<int, QString>& masks)
{
    return captionedRow(caption, {figureCells(columns, totals, masks),
                                  {report::Cell::field(6, QString::fromLatin1(averageTerm))}});
}

} // namespace statement
