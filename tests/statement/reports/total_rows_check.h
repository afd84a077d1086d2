#pragma once

// Reads a generated statement report as its reader would check it with a
// calculator: every total row against the rows printed above it.

#include "platform/report/column_table.h"
#include "platform/report/document.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace statement::testing {

// How the report nests its total rows.
enum class TotalsLayout {
    Analitico,        // break "Total:", "Total Data:", the date's returns, its "Total Líquido:", the period rows
    Sintetico,        // "Total Geral:", the returns, "Total Líquido:"
    SinteticoCliente, // "Total Cliente:" too, in the sales and (within each type) in the returns
    Returns,          // a returns report: customer, type and "Total Devoluções/Bonificações"
};

struct TotalsCheck {
    int checkedRows = 0;   // total rows compared
    int skippedRows = 0;   // period rows of a report not grouped by date (nothing above them)
    QStringList failures;  // "page n, <caption>, column c: printed x, expected y"
};

// Checks every total row of the document: amounts (quantity, weight, gross
// sale, freight, commission, ICMS, PIS/COFINS, ST/IPI, discount, expenses,
// net sale, cost, profit) are the sums of the printed rows they total;
// average weight, price, net unit value, unit profit and margin are worked
// out from the row's own totals (per unit of measure when its rows share one
// unit, per kilogram when they mix units); a bonus row prints no profit, and
// the bonus-cost line under a returns total is minus the cost of the bonus
// rows above it; net rows are, column by column, the sales total above less
// the returns-and-bonus total, their profit plus the bonus-cost line, to the
// last digit. unitOf gives a product code's unit. The unit cost is checked
// where the table prints the cost, and elsewhere against net unit value less
// unit profit.
TotalsCheck checkTotals(const report::Document& document, const report::ColumnTable& table, TotalsLayout layout,
                        const std::function<QString(const QString& productCode)>& unitOf);

} // namespace statement::testing
