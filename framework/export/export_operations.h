#pragma once

#include "framework/export/query_sheet.h"

#include <QString>

#include <functional>

namespace db {
class Query;
}

namespace report {
class Report;
}

namespace framework {

// The export operations of the report-request form. Each asks before
// replacing an existing file and stops, writing nothing, when the user
// declines; a file is written under a temporary name and takes its own name
// only once complete.

// The query's rows (the first `columns` fields; 0: all) to an xlsx file,
// each value's kind read from its text with the workstation's formats; then
// "Relatório exportado com sucesso". A failure reaches the caller as
// core::Error.
void exportQueryByText(db::Query& query, const QString& fileName, int columns);

// The query's rows to an xlsx file typed by field (with a guide to its
// columns, formatted by them and with their legend: typedSheetRules), then
// the question whether to see it; true when the user wants to. Any failure
// shows the message of the export and gives false.
bool exportQueryByFieldType(db::Query& query, const QString& fileName, const ColumnGuide& guide = {});

// Writes a whole xlsx file under the name it is given.
using SheetWriter = std::function<void(const QString& fileName)>;

// Rows that are no query's, written by `write`, exported as
// exportQueryByFieldType exports a query's: the same question before
// replacing a file, staging, message on failure and question afterwards.
bool exportSheet(const SheetWriter& write, const QString& fileName);

// The report written to a PDF file as its "PDFFile" device writes it; its
// print settings (device, file name, print dialog) stay as they were. Then
// "Relatório exportado com sucesso". Errors of the report or the file reach
// the caller.
void exportReportToPdf(report::Report& report, const QString& fileName);

} // namespace framework
