/*
 * Flattens a comparison into field names and matching rows of values. The names and the values are
 * built by separate functions that agree by position alone, so a field added, removed or moved in
 * one has to change the same way in the other. comparisonRows puts the key columns first and
 * appends what comparedFigureValues returns, just as comparisonFields appends
 * comparedFigureFields.
 */
#include "statement/compare/comparison_table.h"

namespace statement {
namespace {

core::Variant valueOf(const std::optional<core::Decimal>& value)
{
    return value ? core::Variant(*value) : core::Variant::null();
}

void appendSide(std::vector<core::Variant>& values, const std::optional<Figures>& side)
{
    // An absent side still fills its three places with Null; without them the later figures would
    // slide left under the wrong captions.
    if (!side) {
        values.insert(values.end(), 3, core::Variant::null());
        return;
    }
    values.push_back(core::Variant(side->netSale));
    values.push_back(core::Variant(side->profit));
    values.push_back(valueOf(side->margin));
}

} // namespace

QStringList comparedFigureFields()
{
    return {QStringLiteral("VENDA_LIQUIDA"),
            QStringLiteral("LUCRO"),
            QStringLiteral("MARGEM"),
            QStringLiteral("VENDA_LIQUIDA_COMPARADA"),
            QStringLiteral("LUCRO_COMPARADO"),
            QStringLiteral("MARGEM_COMPARADA"),
            QStringLiteral("VARIACAO_VENDA_LIQUIDA"),
            QStringLiteral("VARIACAO_VENDA_LIQUIDA_PERC"),
            QStringLiteral("VARIACAO_LUCRO"),
            QStringLiteral("VARIACAO_LUCRO_PERC"),
            QStringLiteral("VARIACAO_MARGEM_PP")};
}

std::vector<core::Variant> comparedFigureValues(const ComparedFigures& figures)
{
    std::vector<core::Variant> values;
    appendSide(values, figures.current);
    appendSide(values, figures.other);
    // Changes::of leaves its results empty when a side is missing, so the width stays 3 + 3 + 5 =
    // 11 values, one per name in comparedFigureFields.
    const Changes changes = Changes::of(figures);
    for (const auto* change : {&changes.netSale, &changes.netSalePercent, &changes.profit,
                               &changes.profitPercent, &changes.marginPoints})
        values.push_back(valueOf(*change));
    return values;
}

QStringList comparisonFields(bool byCustomer)
{
    QStringList fields;
    if (byCustomer)
        fields << QStringLiteral("DESCRICAO_CLIENTE");
    fields << QStringLiteral("CODIGO_PRODUTO") << QStringLiteral("DESCRICAO_PRODUTO")
           << QStringLiteral("UNIDADE");
    return fields + comparedFigureFields();
}

std::vector<std::vector<core::Variant>> comparisonRows(const PeriodComparison& comparison)
{
    std::vector<std::vector<core::Variant>> rows;
    for (const ComparedRow& row : comparison.rows) {
        std::vector<core::Variant> values;
        // The same test as in comparisonFields: by customer a row has 1 + 3 + 11 = 15 values,
        // otherwise 14.
        if (comparison.byCustomer)
            values.push_back(core::Variant(row.key.customer));
        values.push_back(core::Variant(row.key.product));
        values.push_back(core::Variant(row.description));
        values.push_back(core::Variant(row.key.unit));
        const std::vector<core::Variant> figures = comparedFigureValues(row.figures);
        values.insert(values.end(), figures.begin(), figures.end());
        rows.push_back(std::move(values));
    }
    return rows;
}

} // namespace statement
