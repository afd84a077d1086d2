#pragma once

#include "framework/export/xlsx_workbook.h"
#include "platform/core/variant.h"
#include "platform/db/field.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Query;
}

namespace framework {

// What a caller knows of one of the query's columns, for whoever reads the
// sheet without the report at hand.
struct SheetColumn {
    // What the report calls the column; the legend's description (empty:
    // the column's name).
    QString caption;
    // The FormatFloat mask its numbers print with (platform/core/format.h),
    // given to the column as a spreadsheet number format; empty: the
    // format of the field's type.
    QString mask;
    // A value that stands for none in this column (a placeholder the report
    // prints but no reader should count or filter on): an empty cell.
    core::Variant none;
};

// A column's description by its field's name.
using ColumnGuide = std::function<SheetColumn(const QString& name)>;

// How a query's rows become a worksheet.
struct SheetRules {
    // The worksheets of the file; the rows go to the first. An empty name
    // takes the default name.
    QStringList sheetNames;
    // Whether a query without rows still gets its row of field captions.
    bool headerWithoutRows = true;
    // A column narrower than its caption becomes the caption's length plus
    // headerPadding; one narrower than a value's text, that length plus
    // valuePadding. Columns start at the default width.
    double headerPadding = 0;
    double valuePadding = 0;
    // The cell a value of a field of that type becomes.
    std::function<SheetCell(db::FieldType, const core::Variant&)> cell;
    // The caption row in bold, kept in view and with filter buttons.
    bool headingRow = false;
    // When given: each column's numbers in its mask (widths measured on
    // the text so formatted), its placeholder left empty, and the second
    // sheet a legend of the columns ("Coluna", "Descrição": each column's
    // name and caption) instead of an empty one.
    ColumnGuide guide;
};

// By field type, as `exportar_excel2` writes: a "Relatório" sheet and a
// second one, empty (or, with a guide, the legend "Legenda"); numbers,
// integers and dates typed by the field; the caption row in bold, kept in
// view, with filter buttons; columns as wide as their captions and values.
SheetRules typedSheetRules(const ColumnGuide& guide = {});
// By the values' texts, as `exportar_excel` writes: one sheet; kinds read
// from each value's text; captions widen a column to their length + 3,
// values to theirs + 10; no caption row when the query is empty.
SheetRules textSheetRules();

// Writes the query's visible rows to the xlsx file `fileName`: row 0 holds the fields' display names, each
// query row the next row. `columns` limits the export to the first fields (0: all). The query's current row
// does not move. The file is whole when this returns; every failure throws core::Error. The file is written
// where it is named: callers write to a staged file (platform/files/staged_file.h) and put it in place.
void writeQuerySheet(db::Query& query, const QString& fileName, const SheetRules& rules, int columns = 0);

} // namespace framework
