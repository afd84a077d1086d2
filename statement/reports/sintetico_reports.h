#pragma once

#include "platform/report/column_table.h"
#include "statement/reports/page_furniture.h"

namespace report {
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

struct SinteticoParts {
    PageFurniture furniture;
    report::Label* typeCaption = nullptr; // caption of the returns' type footer
};

// Page header with the column headings, the detail (and the customer group
// ppGroup5), and the summary: "Total Geral:", the returns subreport
// (ppSubReport3 or ppSubReport1) and the region (ppRegion2 or ppRegion3)
// with "Total Líquido:".
SinteticoParts buildSintetico(report::Report& report, SinteticoForm form, ReportPipelines& pipelines);

} // namespace statement
