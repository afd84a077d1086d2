#pragma once

#include "platform/report/components.h"
#include "statement/reports/chart_data.h"

#include <functional>

namespace report {
class Report;
}

namespace statement {

// The chart page's drawing (our addition to the statement): the 15
// products and the 15 customers of largest profit as horizontal bars with
// their profit and margin, and below them the Pareto of net sale (the 30
// products of largest net sale as columns, their cumulative share of the
// whole net sale as a line on a 0 to 100 % scale). Bars are filled
// rectangles, axes and the line are lines, every label is text of the page
// document, so the PDF keeps them as vectors and text; numbers print in the
// Brazilian format. The figures are read when the page prints.
class ChartPage : public report::Component {
public:
    ChartPage(QString name, std::function<ChartData()> data);

    report::Coord render(report::RenderContext& context, std::vector<report::PageItem>& out,
                         QPoint origin) override;

private:
    std::function<ChartData()> data_;
};

// Appends the chart page to a sales report of that form, over the run's
// figures; the column headings of the page header are left out on that
// page.
void addChartPage(report::Report& report, ReportInputs& run, ReportType form);

} // namespace statement
