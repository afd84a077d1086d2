#pragma once

#include "platform/report/column_table.h"
#include "statement/request.h"
#include "statement/reports/page_furniture.h"

namespace report {
class Band;
class Label;
class Report;
} // namespace report

namespace statement {

struct ReportPipelines;

// The columns of a returns report (ppReportDevAnalitico stacks some
// headings differently).
report::ColumnTable devolucaoReportColumns(ReportType type);

struct DevolucaoParts {
    PageFurniture furniture;
    report::Band* typeFooter = nullptr;
    report::Label* typeCaption = nullptr; // its caption
};

// ppReportDevAnalitico, ppReportDevSintetico or
// ppReportDevSinteticoCliente: the returns alone, for a period without
// sales; one pass, an outline node per page and per group.
DevolucaoParts buildDevolucaoReport(report::Report& report, ReportType type, ReportPipelines& pipelines);

} // namespace statement
