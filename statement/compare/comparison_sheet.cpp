/*
 * Writes a joined comparison to a one-sheet workbook, captions first, rows below. Captions and
 * rows are both built by comparison_table from the same byCustomer flag, which is what keeps a
 * value under its own caption.
 */
#include "statement/compare/comparison_sheet.h"

#include "framework/export/xlsx_workbook.h"
#include "statement/compare/comparison_table.h"

#include <algorithm>

namespace statement {
namespace {

framework::SheetCell sheetCell(const core::Variant& value)
{
    // Tested before the kind, so an empty side or change becomes a blank cell and not a zero.
    if (value.isNullOrEmpty())
        return std::monostate();
    if (value.kind() == core::Variant::Kind::Decimal)
        return value.toDecimal().toDouble();
    return value.toString();
}

} // namespace

void writeComparisonXlsx(const PeriodComparison& comparison, const QString& fileName)
{
    framework::XlsxWorkbook workbook(fileName);
    framework::XlsxSheet sheet = workbook.addSheet(QStringLiteral("Relatório"));
    const QStringList fields = comparisonFields(comparison.byCustomer);
    for (int column = 0; column < fields.size(); ++column) {
        sheet.write(0, column, fields[column]);
        sheet.setColumnWidth(column, std::max(framework::XlsxWorkbook::defaultColumnWidth,
                                              static_cast<double>(fields[column].size()) + 2));
    }
    // Row 0 holds the captions, so the data starts at 1.
    int row = 1;
    for (const std::vector<core::Variant>& values : comparisonRows(comparison)) {
        for (std::size_t column = 0; column < values.size(); ++column)
            sheet.write(row, static_cast<int>(column), sheetCell(values[column]));
        ++row;
    }
    workbook.save();
}

} // namespace statement
