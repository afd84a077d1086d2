#pragma once

#include "platform/core/decimal_value.h"
#include "statement/reports/totals/printed_totals.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace statement {

class RunSnapshot;

// The figures a comparison sets side by side, as the synthetic report
// prints them: net sale and profit to three decimals, the margin to two.
// The margin is empty where the net sale is zero: a percentage of nothing.
struct Figures {
    core::Decimal netSale;
    core::Decimal profit;
    std::optional<core::Decimal> margin;

    // A total row's figures: its amounts and the margin of its own totals
    // (profit / gross sale x 100, as the report's total rows).
    static Figures ofTotals(const PrintedTotals& totals);
    // The bonus-cost line's: no net sale, its profit, no margin.
    static Figures ofBonusCostLine(const core::Decimal& line);

    friend bool operator==(const Figures&, const Figures&) = default;
};

// What identifies a row of a synthetic statement in either period: the
// customer (the by-customer form; empty otherwise), the product and its
// unit (a product sold in two units has a row for each).
struct FigureKey {
    QString customer; // DESCRICAO_CLIENTE, "code - name"
    core::Decimal product;
    QString unit;
};

bool operator<(const FigureKey& a, const FigureKey& b);

struct PeriodRow {
    FigureKey key;
    QString description; // DESCRICAO_PRODUTO
    Figures figures;
};

// One period of a comparison, read from its run: every row of the form's
// sales statement with the figures its detail row prints (the statement's
// own margin, PERCENTUAL_LUCRO), and the totals the report's total rows
// work out from them (PrintedTotals): each customer's, the sales', the
// returns and bonus shipments' of the form's returns statement, the
// bonus-cost line, and the net of them all.
struct PeriodFigures {
    std::vector<PeriodRow> rows; // as the statement orders them
    std::map<QString, PrintedTotals> customers;
    PrintedTotals sales;
    PrintedTotals returns;
    core::Decimal bonusCostLine; // minus the cost of the goods given as bonus
    PrintedTotals net;
    bool hasReturns = false;

    static PeriodFigures read(RunSnapshot& run);
};

} // namespace statement
