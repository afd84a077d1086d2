/*
 * Builds the column tables of the reports and the small pieces placed around them. makeColumnTable
 * turns a list of definitions into columns set side by side, and placeUnder derives from such a
 * table another with the same geometry but other fields, so that both line up on paper. The
 * remaining functions make rows of cells and add or find captions on a band, with the fonts and
 * line height of the shared style.
 */
#include "statement/reports/column_layout.h"

#include "platform/report/layout.h"
#include "statement/reports/report_style.h"

namespace statement {
namespace {

// Space left between two columns.
constexpr double gapMm = 0.6;

} // namespace

report::ColumnTable makeColumnTable(const std::vector<ColumnDefinition>& definitions)
{
    std::vector<report::Column> columns;
    double left = 0;
    for (const ColumnDefinition& definition : definitions) {
        report::Column column;
        column.heading = definition.heading;
        column.field = definition.field;
        column.mask = definition.mask;
        // Each column starts after the widths and gaps before it: widths of 10 and 20 mm put the
        // first three at 0, 10.6 and 31.2 mm.
        column.leftMm = left;
        column.widthMm = definition.widthMm;
        column.alignment =
            (definition.kind == ColumnDefinition::Kind::Number ? Qt::AlignRight : Qt::AlignLeft) |
            Qt::AlignTop;
        column.wordWrap = definition.kind == ColumnDefinition::Kind::WrappedText;
        column.headingSpan = definition.headingSpan;
        columns.push_back(std::move(column));
        left += definition.widthMm + gapMm;
    }
    return report::ColumnTable(std::move(columns), style::tableFont(), style::lineMm);
}

report::ColumnTable placeUnder(const report::ColumnTable& main, const std::vector<PlacedColumn>& placed)
{
    std::vector<report::Column> columns = main.columns();
    // The columns are emptied, not removed, so that the numbers and positions of the main table
    // still hold.
    for (report::Column& column : columns) {
        column.heading.clear();
        column.field.clear();
        column.mask.clear();
    }
    for (const PlacedColumn& place : placed) {
        // Numbers start at 1, the vector at 0. A number outside the main table, 0 included, makes
        // at() throw instead of writing elsewhere. Two entries for one column leave the later one.
        report::Column& column = columns.at(static_cast<std::size_t>(place.under - 1));
        column.heading = place.heading;
        column.field = place.field;
        column.mask = place.mask;
    }
    return report::ColumnTable(std::move(columns), style::tableFont(), style::lineMm);
}

std::vector<report::Cell> captionedRow(const QString& caption,
                                       std::initializer_list<std::vector<report::Cell>> parts)
{
    // The caption starts in column 1 and spans 2, so the cells of the parts are expected from
    // column 3 on.
    std::vector<report::Cell> cells{report::Cell::text(1, caption, 2)};
    for (const auto& part : parts)
        cells.insert(cells.end(), part.begin(), part.end());
    return cells;
}

report::Label& addCaption(report::Band& band, const QString& name, const QString& text, double leftMm,
                          double topMm, double widthMm)
{
    auto& label = band.add<report::Label>(name, text);
    label.setGeometry(leftMm, topMm, widthMm, style::lineMm + 0.5);
    label.setFont(style::font(7, true));
    return label;
}

report::Label* labelIn(const report::Band& band, const QString& name)
{
    for (const auto& component : band.components()) {
        // The first component of that name ends the search; if it is not a label, the cast gives
        // nullptr, the same answer as for a missing name.
        if (component->name() == name)
            return dynamic_cast<report::Label*>(component.get());
    }
    return nullptr;
}

report::DBText& addCaptionField(report::Band& band, const QString& field, double leftMm, double topMm,
                                double widthMm)
{
    // The component is named after its field, so DATA_MOVIMENTO becomes dbDATA_MOVIMENTO.
    auto& text = band.add<report::DBText>(QStringLiteral("db") + field, field);
    text.setGeometry(leftMm, topMm, widthMm, style::lineMm + 0.5);
    text.setFont(style::font(7, true));
    return text;
}

} // namespace statement
