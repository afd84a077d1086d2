#pragma once

#include "platform/report/column_table.h"
#include "statement/reports/page_furniture.h"

namespace report {
class Band;
class Label;
class Report;
} // namespace report

namespace statement {

struct ReportPipelines;

// The two synthetic forms: PPR_ResultadoVendaSintetico (one line per
// product) and PPR_ResultadoVendaSinteticoCliente (grouped by customer).
enum class SinteticoForm { Produto, Cliente };

// The twenty columns of a synthetic form, in the places of the analytic
// report's columns.
report::ColumnTable sinteticoColumns(SinteticoForm form);
// The columns of the form's returns subreport, under those columns.
report::ColumnTable sinteticoReturnsColumns(SinteticoForm form);

struct SinteticoParts {
    PageFurniture furniture;
    report::Band* summary = nullptr;
    report::Band* typeFooter = nullptr;   // the returns' type footer
    report::Label* typeCaption = nullptr; // its caption
};

// Page header with the column headings, the detail (and the customer group),
// and the summary: "Total Geral:", the returns subreport and, in a region
// below it, "Total Líquido:".
SinteticoParts buildSintetico(report::Report& report, SinteticoForm form, ReportPipelines& pipelines);

} // namespace statement
