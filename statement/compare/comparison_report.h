#pragma once

#include "platform/report/column_table.h"
#include "platform/report/report.h"
#include "statement/compare/period_comparison.h"
#include "statement/reports/page_furniture.h"

#include <memory>

namespace statement {

class ReportInputs;

// The report of a comparison of two periods (our addition to the
// statement): the statement's page header and footer over the current run,
// then per product (within each customer in the by-customer form) the net
// sale, profit and margin of the period, of the compared period and their
// changes; "Total Cliente:", "Total Geral:", "Total
// Devoluções/Bonificações:", "Custo das Bonificações:" (when either period
// gave goods away) and "Total Líquido:" the same way. The
// synthetic report's twenty columns fill the page, so the comparison is a
// report of its own rather than more columns of it.
class ComparisonReport {
public:
    ComparisonReport(ReportInputs& current, PeriodComparison comparison);
    ~ComparisonReport();
    ComparisonReport(const ComparisonReport&) = delete;
    ComparisonReport& operator=(const ComparisonReport&) = delete;

    report::Report& report() { return report_; }
    const PeriodComparison& comparison() const { return comparison_; }

private:
    class Rows;

    void build();

    ReportInputs& inputs_;
    PeriodComparison comparison_;
    std::unique_ptr<Rows> rows_;
    report::Report report_{QStringLiteral("PPR_ComparacaoPeriodos")};
    PageFurniture furniture_;
};

// The report's columns: product, description and unit, then the compared
// figures (comparison_table.h) under columns 4 to 14.
report::ColumnTable comparisonColumns();

// The comparison's caption on the panel ("Período anterior de mesma
// duração", "Mesmo período do ano anterior").
QString comparisonCaption(Comparison comparison);

} // namespace statement
