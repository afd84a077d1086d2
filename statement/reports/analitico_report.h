#pragma once

#include "platform/report/column_table.h"
#include "statement/reports/column_layout.h"
#include "statement/reports/page_furniture.h"

#include <memory>
#include <vector>

namespace report {
class Band;
class Group;
class Label;
class Report;
} // namespace report

namespace statement {

struct ReportPipelines;

// The twenty detail columns of the analytic statement; the other sales
// reports keep their columns in the same places.
report::ColumnTable analiticoColumns();

// The columns every returns subreport shares, product to unit cost, under
// the main headings of the same name (there is no average-term and no
// discount column); the reports differ in the quantity's mask and the
// PIS/COFINS heading, and add their own profit columns 18 to 20.
std::vector<PlacedColumn> returnsColumnsThroughCost(const QString& quantityMask,
                                                    const QStringList& pisCofinsHeading);

class TotalsAccumulator;

// What the analytic report's handlers change while it generates.
struct AnaliticoParts {
    PageFurniture furniture;
    report::Group* dateGroup = nullptr;   // the billing date
    report::Band* typeFooter = nullptr;   // the returns' type footer
    report::Label* typeCaption = nullptr; // its caption
    report::Band* summary = nullptr;
    // The returns and bonus shipments of the whole period, which the
    // summary's handler gathers for the period rows.
    std::shared_ptr<TotalsAccumulator> periodReturns;
};

// PPR_ResultadoVenda: the billing-date group around the break group, the
// detail, the date footer with "Total Data:", the date's returns subreport
// and "Total Líquido:" in a region below it, and the summary with the period
// rows and the product summary subreport.
// Every total row is worked out from the rows it totals (total_rows.h).
AnaliticoParts buildAnalitico(report::Report& report, ReportPipelines& pipelines);

} // namespace statement
