/*
 * Works out what a drill line's items add up to and sets that beside the figures the line printed.
 * sumItems groups the items into statement rows, rounds each row and adds the rows into
 * PrintedTotals; checkAmounts then formats those totals with the line's own masks, so that two
 * texts are compared. Both walk comparedAmounts(), whose order is also the order of calculation.
 */
#include "statement/drill/item_sums.h"

#include "platform/db/query.h"
#include "platform/report/value_format.h"

#include <map>

namespace statement {
namespace {

// The amounts a statement row rounds to 3 decimals after summing its items.
bool rowRounds(Figure figure)
{
    return figure == Figure::Commission || figure == Figure::NetSale || figure == Figure::Cost;
}

std::size_t slot(Figure figure)
{
    return static_cast<std::size_t>(figure);
}

} // namespace

// Built once and kept until the program ends, because every AmountCheck points into it. Net sale
// and cost must stay ahead of profit: sumItems derives the profit from their already rounded
// values.
const std::vector<ComparedAmount>& comparedAmounts()
{
    static const std::vector<ComparedAmount> amounts = {
        {Figure::Quantity, "Qtde", "QUANTIDADE"},
        {Figure::Weight, "Peso", "PESO"},
        {Figure::Gross, "Venda Bruta", "VENDA_BRUTA"},
        {Figure::Freight, "Frete", "FRETE"},
        {Figure::Commission, "Comissão", "COMISSAO"},
        {Figure::Icms, "ICMS", "ICMS"},
        {Figure::PisCofins, "PIS/COFINS", "PIS_COFINS"},
        {Figure::StIpi, "ST/IPI", "STIPI"},
        {Figure::Discount, "Descontos", "DESCONTO"},
        {Figure::Expenses, "Despesas Acessórias", "DESPESAS_ACESSORIAS"},
        {Figure::NetSale, "Venda Líquida", "VENDA_LIQUIDA"},
        {Figure::Cost, "Custo", "CUSTO_TOTAL"},
        {Figure::Profit, "Lucro", "LUCRO"},
    };
    return amounts;
}

ItemSums sumItems(db::Query& items, const DrillTable& table)
{
    struct Row {
        std::array<core::Decimal, amountFigures> sums{};
        QString unit;
        bool bonus = false; // a bonus shipment's row, which prints no profit
    };
    // Keyed by the row's text, so items of one row come together even when the query does not
    // return them side by side.
    std::map<QString, Row> rows;
    ItemSums result;
    const int kept = items.isOpen() ? items.recNo() : 0;
    for (items.first(); !items.eof(); items.next()) {
        Row& row = rows[items.field(QStringLiteral("LINHA_DEMONSTRATIVO")).asString()];
        for (const ComparedAmount& amount : comparedAmounts()) {
            // Profit is not read from the items; it is worked out per row below.
            if (amount.figure != Figure::Profit)
                row.sums[slot(amount.figure)] +=
                    items.field(QLatin1String(amount.itemField)).value().toDecimal();
        }
        row.unit = items.field(QStringLiteral("UNIDADE")).asString();
        const db::Field* type = items.findField(QStringLiteral("TIPO_DEVOLUCAO"));
        // Unit and bonus mark are overwritten by each item, so the row's last item decides; a
        // query without TIPO_DEVOLUCAO has no bonus rows.
        row.bonus = type && type->asString() != QLatin1String("D");
        ++result.items;
    }
    if (kept > 0)
        items.setRecNo(kept);
    for (auto& [key, row] : rows) {
        PrintedTotals printed;
        for (const ComparedAmount& amount : comparedAmounts()) {
            core::Decimal value = row.sums[slot(amount.figure)];
            if (amount.figure == Figure::Profit) {
                const core::Decimal& netSale = row.sums[slot(Figure::NetSale)];
                value = row.bonus || (table.profitZeroWithoutNetSale && netSale.isZero())
                            ? core::Decimal()
                            : netSale - row.sums[slot(Figure::Cost)];
            } else if (rowRounds(amount.figure)) {
                // Rounded after summing: two items of 0.0004 make 0.0008 and so 0.001, where
                // rounding each item first would give 0. The result goes back into the row for the
                // profit to use.
                value = value.roundedTo(3);
                row.sums[slot(amount.figure)] = value;
            }
            // Negative decimals mean the value is added unrounded.
            const int decimals = table.rowDecimals[slot(amount.figure)];
            printed.add(amount.figure, decimals >= 0 ? value.roundedTo(decimals) : value);
        }
        printed.addUnit(row.unit);
        result.totals += printed;
    }
    result.rows = static_cast<int>(rows.size());
    return result;
}

std::vector<AmountCheck> checkAmounts(const ItemSums& sums, const DrillLine& line)
{
    std::vector<AmountCheck> checks;
    for (const ComparedAmount& amount : comparedAmounts()) {
        const std::size_t index = slot(amount.figure);
        const QString mask = line.masks ? (*line.masks)[index] : QString();
        // An amount the line does not print shows with the statement's 3 decimals.
        checks.push_back({&amount,
                          report::displayText(sums.totals.value(amount.figure),
                                              mask.isEmpty() ? QStringLiteral("#,0.000;-#,0.000") : mask),
                          line.printed[index]});
    }
    return checks;
}

} // namespace statement
