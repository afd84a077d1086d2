#pragma once

#include "platform/report/column_table.h"
#include "statement/reports/column_layout.h"
#include "statement/reports/page_furniture.h"

#include <vector>

namespace report {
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

// The sums every returns subreport's footers share, quantity to net sale;
// weightMask overrides the weight column's mask when not empty.
std::vector<report::Cell> returnsSums(const QString& weightMask = QString());

// What the analytic report's handlers change while it generates.
struct AnaliticoParts {
    PageFurniture furniture;
    report::Group* dateGroup = nullptr;   // ppGroup2, billing date
    report::Label* typeCaption = nullptr; // caption of the returns' type footer
};

// PPR_ResultadoVenda: billing-date group (ppGroup2) around the break group
// (ppGroup1), the detail, the date footer with "Total Data:", the returns
// subreport ppSubReportDevolucao and the region ppRegion1 with "Total
// Líquido:", and the summary with the period rows and ppSubResumoProduto.
AnaliticoParts buildAnalitico(report::Report& report, ReportPipelines& pipelines);

} // namespace statement
