#pragma once

#include "framework/export/query_sheet.h"
#include "statement/request.h"

namespace statement {

// What the spreadsheet of a form's sales statement (Exportar, --xlsx) tells
// of its columns: a column the report prints has the report's heading as
// caption and its mask; a column with one of those figures over the break,
// the date, the customer or the period ("VENDA_BRUTA_GERAL_DATA") has that
// column's caption with whose figure it is, and its mask; the columns of the
// report's captions and filter block a description of their own;
// percentages show with " %", quantities as whole numbers. The analytic
// statement's billing date, not grouped by date, is the placeholder
// 01/01/1800 on every row: no day, so an empty cell.
framework::ColumnGuide salesSheetGuide(ReportType type);

} // namespace statement
