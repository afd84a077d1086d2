/*
 * Passes a returns row through unchanged except for the profit figures of a bonus shipment, which
 * it replaces with zero on reading; the query's own data is not touched.
 */
#include "statement/reports/totals/returns_pipeline.h"

#include "platform/db/query.h"
#include "statement/reports/totals/totals_accumulator.h"

namespace statement {

core::Variant ReturnsPipeline::value(int field) const
{
    return isBonusProfit(field) ? core::Variant(core::Decimal()) : QueryPipeline::value(field);
}

bool ReturnsPipeline::isBonusProfit(int field) const
{
    if (field < 0 || !query().isOpen() || query().recordCount() == 0)
        return false;
    const std::optional<Figure> figure = figureOfField(query().fieldAt(field).name());
    if (figure != Figure::Profit && figure != Figure::UnitProfit && figure != Figure::Margin)
        return false;
    const int type = fieldIndex(QStringLiteral("TIPO_DEVOLUCAO"));
    // Without a TIPO_DEVOLUCAO column no row counts as a bonus.
    return type >= 0 && QueryPipeline::value(type).toString() != QLatin1String("D");
}

} // namespace statement
