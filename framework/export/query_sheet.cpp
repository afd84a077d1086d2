/*
 * Turns a query's rows into an xlsx workbook, with what differs between exports held in a
 * SheetRules value. typedSheetRules() and textSheetRules() build the two sets, and
 * writeQuerySheet() follows whichever it is given. It adds the sheets, describes each column once,
 * then writes captions and values while ColumnWidths collects the widths they need. Widths and
 * legend come last, just before the save, because any row may still widen a column.
 */
#include "framework/export/query_sheet.h"

#include "framework/export/sheet_cells.h"
#include "framework/export/spreadsheet_format.h"
#include "platform/core/format.h"
#include "platform/db/query.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace framework {
namespace {

// Widens columns as captions and values need, by the rules' paddings.
class ColumnWidths {
public:
    ColumnWidths(int count, const SheetRules& rules)
        : widths_(static_cast<std::size_t>(count), XlsxWorkbook::defaultColumnWidth), rules_(rules)
    {}

    void fitCaption(int column, const QString& caption) { fit(column, caption, rules_.headerPadding); }
    void fitValue(int column, const QString& text) { fit(column, text, rules_.valuePadding); }

    void apply(XlsxSheet& sheet) const
    {
        // Columns still at the default are skipped and get no width of their own.
        for (std::size_t column = 0; column < widths_.size(); ++column)
            if (widths_[column] != XlsxWorkbook::defaultColumnWidth)
                sheet.setColumnWidth(static_cast<int>(column), widths_[column]);
    }

private:
    void fit(int column, const QString& text, double padding)
    {
        double& width = widths_[static_cast<std::size_t>(column)];
        const auto length = static_cast<double>(text.size());
        // The bare length is compared, and padding is added only when the column grows. With
        // paddings 3 and 10, a 20-character caption in a narrower column gives 23; a 22-character
        // value then changes nothing, while one of 24 gives 34.
        if (width < length)
            width = length + padding;
    }

    std::vector<double> widths_;
    // Held by reference: the rules must outlive this object.
    const SheetRules& rules_;
};

// A column as the rules write it: its field's type and what the guide
// says of it.
struct SheetField {
    db::FieldType type;
    SheetColumn column;
    // Null, as opposed to empty, when the column has no placeholder.
    QString noneText;
};

// The text a value shows in its column, for its width.
QString shownText(const SheetField& field, const core::Variant& value)
{
    // Measures the number as printed: 1234.5 under "#,##0.00" takes 8 characters, not 6.
    if (!field.column.mask.isEmpty() && value.isNumeric())
        return core::formatFloat(field.column.mask, value.toDouble());
    return value.toString();
}

// The second sheet: each column's name (as the caption row shows it) and
// its caption.
void writeLegend(XlsxSheet& legend, const QStringList& names, const std::vector<SheetField>& fields,
                 const SheetRules& rules)
{
    ColumnWidths widths(2, rules);
    const QString headings[] = {QStringLiteral("Coluna"), QStringLiteral("Descrição")};
    for (int column = 0; column < 2; ++column) {
        legend.writeHeading(0, column, headings[column]);
        widths.fitCaption(column, headings[column]);
    }
    // names and fields are filled in the same loop, so one index serves both; row 0 holds the
    // headings, hence the + 1 below.
    for (qsizetype row = 0; row < names.size(); ++row) {
        const QString& caption = fields[static_cast<std::size_t>(row)].column.caption;
        const QString texts[] = {names[row], caption.isEmpty() ? names[row] : caption};
        for (int column = 0; column < 2; ++column) {
            legend.write(static_cast<int>(row) + 1, column, texts[column]);
            widths.fitValue(column, texts[column]);
        }
    }
    legend.freezeRows(1);
    widths.apply(legend);
}

} // namespace

SheetRules typedSheetRules(const ColumnGuide& guide)
{
    // The values are positional and must follow the member order of SheetRules; the two paddings
    // could be swapped without a compile error.
    return SheetRules{{QStringLiteral("Relatório"), guide ? QStringLiteral("Legenda") : QString()},
                      true,
                      2,
                      2,
                      typedCell,
                      true,
                      guide};
}

SheetRules textSheetRules()
{
    // Shared because std::function copies its target: the copies use one reader, and its patterns
    // are built once per set of rules. The workstation's formats are those in force at this call.
    auto reader = std::make_shared<const TextCellReader>();
    const auto cell = [reader](db::FieldType, const core::Variant& value) {
        return (*reader)(value.toString());
    };
    return SheetRules{{QString()}, false, 3, 10, cell, false, {}};
}

void writeQuerySheet(db::Query& query, const QString& fileName, const SheetRules& rules, int columns)
{
    const int fieldCount = query.fieldCount();
    // A limit above the field count is cut down to it: 5 columns asked of 3 fields give 3.
    const int count = columns > 0 ? std::min(columns, fieldCount) : fieldCount;
    const int rows = query.recordCount();

    XlsxWorkbook workbook(fileName);
    // value(0) gives an empty name when the list is empty, where indexing would be out of range.
    XlsxSheet sheet = workbook.addSheet(rules.sheetNames.value(0));
    std::vector<XlsxSheet> others;
    for (qsizetype extra = 1; extra < rules.sheetNames.size(); ++extra)
        others.push_back(workbook.addSheet(rules.sheetNames[extra]));

    QStringList names;
    std::vector<SheetField> fields;
    for (int column = 0; column < count; ++column) {
        const db::Field& field = query.fieldAt(column);
        names << field.displayName();
        // The guide is asked by the field's name, while captions and legend show its display name.
        SheetField described{field.type(), rules.guide ? rules.guide(field.name()) : SheetColumn{}, {}};
        if (!described.column.none.isNull())
            described.noneText = described.column.none.toString();
        if (!described.column.mask.isEmpty())
            sheet.setNumberFormat(column, spreadsheetNumberFormat(described.column.mask));
        fields.push_back(std::move(described));
    }

    ColumnWidths widths(count, rules);
    const bool withCaptions = rows > 0 || rules.headerWithoutRows;
    if (withCaptions) {
        for (int column = 0; column < count; ++column) {
            const QString caption = query.fieldAt(column).displayName();
            widths.fitCaption(column, caption);
            if (rules.headingRow)
                sheet.writeHeading(0, column, caption);
            else
                sheet.write(0, column, caption);
        }
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < count; ++column) {
            const SheetField& field = fields[static_cast<std::size_t>(column)];
            const core::Variant value = query.valueAt(row, column);
            // The placeholder is matched by text, so its kind may differ from the field's as long
            // as both print alike. A match neither widens the column nor reaches the cell rule.
            const bool none =
                !field.noneText.isNull() && !value.isNull() && value.toString() == field.noneText;
            if (!value.isNull() && !none)
                widths.fitValue(column, shownText(field, value));
            // Row 0 can be left to the captions unconditionally: they are omitted only when there
            // are no rows.
            sheet.write(row + 1, column, none ? SheetCell{} : rules.cell(field.type, value));
        }
    }
    if (rules.headingRow && withCaptions && count > 0) {
        sheet.freezeRows(1);
        // The range covers the captions and all rows: 5 rows of 3 columns give 0,0 to 5,2. Without
        // the count check the last column would be -1.
        sheet.setAutoFilter(0, 0, rows, count - 1);
    }
    widths.apply(sheet);
    if (rules.guide && !others.empty())
        writeLegend(others.front(), names, fields, rules);
    workbook.save();
}

} // namespace framework
