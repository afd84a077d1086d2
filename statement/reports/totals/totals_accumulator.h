#pragma once

#include "platform/report/components.h"
#include "platform/report/layout.h"
#include "statement/reports/totals/printed_totals.h"

#include <optional>
#include <vector>

namespace report {
class ColumnTable;
class DataPipeline;
} // namespace report

namespace statement {

// The figure a statement column prints in a detail row (QUANTIDADE,
// VENDA_BRUTA, LUCRO_TOTAL or APURACAO, ...); none for the columns a total
// row does not work out (codes, texts, the average term).
std::optional<Figure> figureOfField(const QString& field);

// Reads the amounts of a statement row as a table prints them: every amount
// column of the table rounded to its mask's decimals, the cost from
// CUSTO_TOTAL when the table does not print it, and the row's unit.
class FigureReader {
public:
    explicit FigureReader(const report::ColumnTable& table);

    PrintedTotals read(const report::DataPipeline& pipeline);

private:
    struct Amount {
        Figure figure;
        report::FieldBinding field;
        std::optional<int> decimals; // none: as the statement gives it
    };
    std::vector<Amount> amounts_;
    report::FieldBinding unit_{QStringLiteral("UNIDADE")};
};

// The totals of the rows a layout prints, restarted with a group or not at
// all; of returns statements, also the cost of the bonus shipments among
// them (TIPO_DEVOLUCAO other than "D"), for the bonus-cost line.
class TotalsAccumulator : public report::Accumulator {
public:
    explicit TotalsAccumulator(const report::ColumnTable& table) : reader_(table) {}

    void reset() override;
    void accumulate(const report::DataPipeline& pipeline) override;

    const PrintedTotals& totals() const { return all_; }
    // What the bonus-cost line prints under Lucro Total: minus the cost of
    // the goods given as bonus, to the decimals the column prints.
    core::Decimal bonusCostLine() const;

private:
    FigureReader reader_;
    report::FieldBinding type_{QStringLiteral("TIPO_DEVOLUCAO")};
    PrintedTotals all_;
    core::Decimal bonusCost_;
};

} // namespace statement
