#include "framework/export/query_sheet.h"

#include "framework/export/sheet_cells.h"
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
        for (std::size_t column = 0; column < widths_.size(); ++column)
            if (widths_[column] != XlsxWorkbook::defaultColumnWidth)
                sheet.setColumnWidth(static_cast<int>(column), widths_[column]);
    }

private:
    void fit(int column, const QString& text, double padding)
    {
        double& width = widths_[static_cast<std::size_t>(column)];
        const auto length = static_cast<double>(text.size());
        if (width < length)
            width = length + padding;
    }

    std::vector<double> widths_;
    const SheetRules& rules_;
};

} // namespace

SheetRules typedSheetRules()
{
    return SheetRules{{QStringLiteral("Relatório"), QString()}, true, 2, 2, typedCell};
}

SheetRules textSheetRules()
{
    auto reader = std::make_shared<const TextCellReader>();
    return SheetRules{{QString()}, false, 3, 10, [reader](db::FieldType, const core::Variant& value) {
                          return (*reader)(value.toString());
                      }};
}

void writeQuerySheet(db::Query& query, const QString& fileName, const SheetRules& rules, int columns)
{
    const int fieldCount = query.fieldCount();
    const int count = columns > 0 ? std::min(columns, fieldCount) : fieldCount;
    const int rows = query.recordCount();

    XlsxWorkbook workbook(fileName);
    XlsxSheet sheet = workbook.addSheet(rules.sheetNames.value(0));
    for (qsizetype extra = 1; extra < rules.sheetNames.size(); ++extra)
        workbook.addSheet(rules.sheetNames[extra]);

    ColumnWidths widths(count, rules);
    if (rows > 0 || rules.headerWithoutRows) {
        for (int column = 0; column < count; ++column) {
            const QString caption = query.fieldAt(column).displayName();
            widths.fitCaption(column, caption);
            sheet.write(0, column, caption);
        }
    }
    std::vector<db::FieldType> types;
    for (int column = 0; column < count; ++column)
        types.push_back(query.fieldAt(column).type());
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < count; ++column) {
            const core::Variant value = query.valueAt(row, column);
            if (!value.isNull())
                widths.fitValue(column, value.toString());
            sheet.write(row + 1, column, rules.cell(types[static_cast<std::size_t>(column)], value));
        }
    }
    widths.apply(sheet);
    workbook.save();
}

} // namespace framework
