/*
 * Turns the printed rows of a statement into running totals. A FigureReader is set up once from a
 * table's columns, binding each amount to its field and decimals; for every row, accumulate() has
 * it read the amounts, adds them to the total, and adds the cost to a separate sum when the row is
 * a bonus shipment.
 */
#include "statement/reports/totals/totals_accumulator.h"

#include "platform/core/format.h"
#include "platform/report/column_table.h"
#include "platform/report/pipeline.h"
#include "statement/reports/report_style.h"

namespace statement {
namespace {

struct FieldFigure {
    const char* field;
    Figure figure;
};

// The statements' detail columns and the figure each prints; the sales and
// the returns statements name the profit columns differently.
const FieldFigure fieldFigures[] = {
    {"QUANTIDADE", Figure::Quantity},
    {"PESO", Figure::Weight},
    {"VENDA_BRUTA", Figure::Gross},
    {"FRETE", Figure::Freight},
    {"COMISSAO", Figure::Commission},
    {"ICMS", Figure::Icms},
    {"PIS_COFINS", Figure::PisCofins},
    {"STIPI", Figure::StIpi},
    {"DESCONTO", Figure::Discount},
    {"DESPESAS_ACESSORIAS", Figure::Expenses},
    {"TOTAL_VENDA_LIQUIDA", Figure::NetSale},
    {"CUSTO_TOTAL", Figure::Cost},
    {"LUCRO_TOTAL", Figure::Profit},
    {"APURACAO", Figure::Profit},
    {"PESO_MEDIO", Figure::AverageWeight},
    {"PRECO", Figure::Price},
    {"VENDA_LIQUIDA1", Figure::NetUnit},
    {"CUSTO", Figure::UnitCost},
    {"LUCRO_UNITARIO", Figure::UnitProfit},
    {"APURACAO_UNITARIO", Figure::UnitProfit},
    {"PERCENTUAL_LUCRO_TOTAL", Figure::Margin},
    {"PERCENTUAL_LUCRO", Figure::Margin},
};

const QString costField = QStringLiteral("CUSTO_TOTAL");

} // namespace

std::optional<Figure> figureOfField(const QString& field)
{
    for (const FieldFigure& each : fieldFigures) {
        if (field.compare(QLatin1String(each.field), Qt::CaseInsensitive) == 0)
            return each.figure;
    }
    return std::nullopt;
}

FigureReader::FigureReader(const report::ColumnTable& table)
{
    bool printsCost = false;
    for (const report::Column& column : table.columns()) {
        const std::optional<Figure> figure = figureOfField(column.field);
        // Ratios are left out because they cannot be summed; PrintedTotals works them out from the
        // amounts.
        if (!figure || !isAmount(*figure))
            continue;
        amounts_.push_back({*figure, report::FieldBinding(column.field), core::maskDecimals(column.mask)});
        printsCost = printsCost || *figure == Figure::Cost;
    }
    // The cost is needed even when no column shows it, since the bonus-cost sum is taken from it.
    // It has no mask to follow, so it stays unrounded.
    if (!printsCost)
        amounts_.push_back({Figure::Cost, report::FieldBinding(costField), std::nullopt});
}

PrintedTotals FigureReader::read(const report::DataPipeline& pipeline)
{
    PrintedTotals row;
    for (Amount& amount : amounts_) {
        const int index = amount.field.index(pipeline);
        // A statement without this field simply adds nothing to the figure.
        if (index < 0)
            continue;
        const core::Variant value = pipeline.value(index);
        if (value.isNullOrEmpty())
            continue;
        const core::Decimal exact = value.toDecimal();
        // Rounds before adding: two rows of 1.006 printed with two decimals add up to 2.02, as the
        // column reads, and not to 2.01.
        row.add(amount.figure, amount.decimals ? exact.roundedTo(*amount.decimals) : exact);
    }
    const int unit = unit_.index(pipeline);
    if (unit >= 0)
        row.addUnit(pipeline.value(unit).toString());
    return row;
}

void TotalsAccumulator::reset()
{
    all_ = {};
    bonusCost_ = {};
}

void TotalsAccumulator::accumulate(const report::DataPipeline& pipeline)
{
    const PrintedTotals row = reader_.read(pipeline);
    all_ += row;
    const int type = type_.index(pipeline);
    // A bonus row is also part of the overall total above; sales statements lacking the type field
    // never reach the bonus sum.
    if (type >= 0 && pipeline.value(type).toString() != QLatin1String("D"))
        bonusCost_ += row.amount(Figure::Cost);
}

core::Decimal TotalsAccumulator::bonusCostLine() const
{
    // Rounded once on the whole sum, then negated, so that net() can add it to the profit as a
    // deduction.
    return -bonusCost_.roundedTo(core::maskDecimals(style::valor));
}

} // namespace statement
