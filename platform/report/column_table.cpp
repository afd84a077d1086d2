/*
 * Turns a table of columns into the labels, field texts and total cells of a report's bands, so
 * that column positions, masks and alignments come from one place. The cell makers fill plain
 * descriptions; nothing reaches a band until addRow hands them to addRowTo, which creates one
 * component per cell and places it by its column. Column numbers count from 1, while the vector
 * behind them counts from 0. The table itself is not changed by building, so one table can serve
 * several bands.
 */
#include "platform/report/column_table.h"

#include "platform/report/layout.h"

#include <algorithm>

namespace report {

namespace {

// Sets what the makers share. The component name stays empty, which makes addRowTo build one from
// the row's prefix, and the span stays 1.
Cell makeCell(int column, Cell::Source source, QString value, QString mask)
{
    Cell cell;
    cell.column = column;
    cell.source = source;
    cell.value = std::move(value);
    cell.mask = std::move(mask);
    return cell;
}

} // namespace

Cell Cell::field(int column, QString field, QString mask)
{
    return makeCell(column, Source::Field, std::move(field), std::move(mask));
}

Cell Cell::sum(int column, QString field, QString mask)
{
    return makeCell(column, Source::Sum, std::move(field), std::move(mask));
}

Cell Cell::average(int column, QString field, QString mask)
{
    return makeCell(column, Source::Average, std::move(field), std::move(mask));
}

Cell Cell::count(int column, QString field, QString mask)
{
    return makeCell(column, Source::Count, std::move(field), std::move(mask));
}

// The name serves as the component's own name too, so the variable can be found under it whatever
// prefix the row has. It is used twice, hence passed on without a move.
Cell Cell::variable(int column, QString name, Variable::Type type, QString mask)
{
    Cell cell = makeCell(column, Source::Variable, name, std::move(mask));
    cell.name = name;
    cell.variableType = type;
    return cell;
}

Cell Cell::text(int column, QString text, int span)
{
    Cell cell = makeCell(column, Source::Text, std::move(text), {});
    cell.span = span;
    return cell;
}

Cell Cell::computed(int column, std::function<core::Variant()> value, QString mask)
{
    Cell cell = makeCell(column, Source::Computed, {}, std::move(mask));
    cell.compute = std::move(value);
    return cell;
}

ColumnTable::ColumnTable(std::vector<Column> columns, FontStyle font, double lineHeightMm)
    : columns_(std::move(columns)), font_(std::move(font)), lineHeight_(lineHeightMm)
{}

double ColumnTable::addHeadings(Band& band, double topMm, const QString& namePrefix,
                                const FontStyle& font) const
{
    int lines = 0;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const Column& column = columns_[i];
        if (column.heading.isEmpty())
            continue;
        // The loop counts from 0, spanWidthMm from 1.
        const double width = spanWidthMm(static_cast<int>(i) + 1, column.headingSpan);
        for (int line = 0; line < column.heading.size(); ++line) {
            auto& label = band.template add<Label>(
                QStringLiteral("%1%2_%3").arg(namePrefix).arg(i + 1).arg(line + 1), column.heading[line]);
            label.setGeometry(column.leftMm, topMm + line * lineHeight_, width, lineHeight_);
            label.setFont(font);
            label.setAlignment(column.headingSpan > 1 ? Qt::AlignLeft | Qt::AlignTop : column.alignment);
        }
        lines = std::max(lines, static_cast<int>(column.heading.size()));
    }
    return lines * lineHeight_;
}

// Gaps between the columns are included: with one column at 0, 15 wide, and the next at 17, 40
// wide, a span of 2 from the first gives 17 + 40 - 0 = 57. A span below 1 counts as 1, and one
// past the last column stops there. A number outside 1 to size() throws std::out_of_range from
// column().
double ColumnTable::spanWidthMm(int number, int span) const
{
    const int last = std::min(size(), number + std::max(span, 1) - 1);
    return column(last).leftMm + column(last).widthMm - column(number).leftMm;
}

void ColumnTable::addFields(Band& band, double topMm, const QString& namePrefix) const
{
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const Column& column = columns_[i];
        if (column.field.isEmpty())
            continue;
        // Named by field, not by column number, so two columns showing one field get the same
        // name. No pipeline is set: the text reads the one of the context it is rendered in.
        auto& text = band.template add<DBText>(namePrefix + column.field, column.field, column.mask);
        text.setGeometry(column.leftMm, topMm, column.widthMm, lineHeight_);
        text.setFont(font_);
        text.setAlignment(column.alignment);
        text.setWordWrap(column.wordWrap);
        // Only a wrapping field may grow; the others keep one line's height.
        text.setAutoHeight(column.wordWrap);
    }
}

void ColumnTable::addRow(Band& band, double topMm, const QString& namePrefix, const std::vector<Cell>& cells,
                         Group* resetGroup, DataPipeline* pipeline) const
{
    addRowTo(band, topMm, namePrefix, cells, resetGroup, pipeline);
}

void ColumnTable::addRow(Region& region, double topMm, const QString& namePrefix,
                         const std::vector<Cell>& cells, Group* resetGroup, DataPipeline* pipeline) const
{
    addRowTo(region, topMm, namePrefix, cells, resetGroup, pipeline);
}

// One body for bands and regions, which need only offer the same add<T>(). Its callers are in this
// file, so the template needs no definition in the header.
template <class Container>
void ColumnTable::addRowTo(Container& band, double topMm, const QString& namePrefix,
                           const std::vector<Cell>& cells, Group* resetGroup, DataPipeline* pipeline) const
{
    for (const Cell& cell : cells) {
        const Column& where = column(cell.column);
        const QString mask = cell.mask.isEmpty() ? where.mask : cell.mask;
        const QString name =
            cell.name.isEmpty() ? QStringLiteral("%1%2").arg(namePrefix).arg(cell.column) : cell.name;
        // Each case must set this, as it is used after the switch: a new Source needs a case of
        // its own.
        TextComponent* component = nullptr;
        switch (cell.source) {
        case Cell::Source::Field: {
            auto& text = band.template add<DBText>(name, cell.value, mask);
            // Null is allowed here: the text then falls back to the pipeline of its context.
            text.setPipeline(pipeline);
            component = &text;
            break;
        }
        case Cell::Source::Sum:
        case Cell::Source::Average:
        case Cell::Source::Count: {
            const DBCalc::Kind kind = cell.source == Cell::Source::Sum       ? DBCalc::Kind::Sum
                                      : cell.source == Cell::Source::Average ? DBCalc::Kind::Average
                                                                             : DBCalc::Kind::Count;
            auto& calc = band.template add<DBCalc>(name, cell.value, kind, mask);
            calc.setResetGroup(resetGroup);
            component = &calc;
            break;
        }
        case Cell::Source::Variable:
            component = &band.template add<Variable>(name, cell.variableType, mask);
            break;
        case Cell::Source::Text:
            component = &band.template add<Label>(name, cell.value);
            break;
        case Cell::Source::Computed:
            // The function is copied into the component and called at render time, so whatever it
            // refers to must live until then.
            component = &band.template add<Computed>(name, cell.compute, mask);
            break;
        }
        // The span applies to every kind of cell, though among the makers only text() sets it.
        component->setGeometry(where.leftMm, topMm, spanWidthMm(cell.column, cell.span), lineHeight_);
        component->setFont(font_);
        component->setAlignment(cell.source == Cell::Source::Text ? Qt::AlignLeft | Qt::AlignTop
                                                                  : where.alignment);
    }
}

} // namespace report
