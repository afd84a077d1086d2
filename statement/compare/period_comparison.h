#pragma once

#include "statement/compare/compared_period.h"
#include "statement/compare/period_figures.h"

#include <optional>
#include <vector>

namespace statement {

// A figure of both periods side by side. A side is empty where its period
// has nothing to show (a product sold in one period only): empty, not zero.
struct ComparedFigures {
    std::optional<Figures> current;
    std::optional<Figures> other;
};

// The changes from the other period to the current one, each empty where a
// side is empty or, for a percentage, where its base is zero:
// Δ = current - other; Δ % = Δ / |other| x 100; the margin's change in
// percentage points = current margin - other margin.
struct Changes {
    std::optional<core::Decimal> netSale;
    std::optional<core::Decimal> netSalePercent;
    std::optional<core::Decimal> profit;
    std::optional<core::Decimal> profitPercent;
    std::optional<core::Decimal> marginPoints;

    static Changes of(const ComparedFigures& figures);
};

struct ComparedRow {
    FigureKey key;
    QString description;
    ComparedFigures figures;
};

struct ComparedCustomer {
    QString customer;
    ComparedFigures totals;
};

// Two periods of a synthetic statement joined by customer, product and
// unit, in that order; the total rows of both side by side. Nothing is
// worked out anew: each side is what its own run prints.
struct PeriodComparison {
    Period current;
    Period other;
    Comparison comparison = Comparison::None;
    bool byCustomer = false;
    std::vector<ComparedRow> rows;
    std::vector<ComparedCustomer> customers; // by-customer form, in the rows' order
    ComparedFigures sales;                   // "Total Geral:"
    ComparedFigures returns;                 // "Total Devoluções/Bonificações:"
    // "Custo das Bonificações:", both sides empty when neither period gave
    // goods away.
    ComparedFigures bonusCost;
    ComparedFigures net; // "Total Líquido:"

    static PeriodComparison join(const PeriodFigures& current, const PeriodFigures& other);
    // Both runs' figures joined: `other` ran the compared request of
    // `current`'s (comparedRequest).
    static PeriodComparison of(RunSnapshot& current, RunSnapshot& other);
};

} // namespace statement
