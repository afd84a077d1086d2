#include "platform/report/column_table.h"

#include "platform/report/layout.h"

namespace report {

Cell Cell::field(int column, QString field, QString mask)
{
    return Cell{column, Source::Field, std::move(field), std::move(mask), {}, Variable::Type::Currency};
}

Cell Cell::sum(int column, QString field, QString mask)
{
    return Cell{column, Source::Sum, std::move(field), std::move(mask), {}, Variable::Type::Currency};
}

Cell Cell::average(int column, QString field, QString mask)
{
    return Cell{column, Source::Average, std::move(field), std::move(mask), {}, Variable::Type::Currency};
}

Cell Cell::count(int column, QString field, QString mask)
{
    return Cell{column, Source::Count, std::move(field), std::move(mask), {}, Variable::Type::Currency};
}

Cell Cell::variable(int column, QString name, Variable::Type type, QString mask)
{
    Cell cell{column, Source::Variable, name, std::move(mask), name, type};
    return cell;
}

Cell Cell::text(int column, QString text)
{
    return Cell{column, Source::Text, std::move(text), {}, {}, Variable::Type::Currency};
}

ColumnTable::ColumnTable(std::vector<Column> columns, FontSpec font, double lineHeightMm)
    : columns_(std::move(columns)), font_(std::move(font)), lineHeight_(lineHeightMm)
{}

double ColumnTable::addHeadings(Band& band, double topMm, const QString& namePrefix,
                                const FontSpec& font) const
{
    int lines = 0;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const Column& column = columns_[i];
        if (column.heading.isEmpty())
            continue;
        double width = 0;
        for (std::size_t j = i;
             j < std::min(columns_.size(), i + static_cast<std::size_t>(column.headingSpan)); ++j)
            width = columns_[j].leftMm + columns_[j].widthMm - column.leftMm;
        for (int line = 0; line < column.heading.size(); ++line) {
            auto& label = band.add<Label>(QStringLiteral("%1%2_%3").arg(namePrefix).arg(i + 1).arg(line + 1),
                                          column.heading[line]);
            label.setGeometry(column.leftMm, topMm + line * lineHeight_, width, lineHeight_);
            label.setFont(font);
            label.setAlignment(column.headingSpan > 1 ? Qt::AlignLeft | Qt::AlignTop : column.alignment);
        }
        lines = std::max(lines, static_cast<int>(column.heading.size()));
    }
    return lines * lineHeight_;
}

void ColumnTable::addFields(Band& band, double topMm, const QString& namePrefix) const
{
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const Column& column = columns_[i];
        auto& text = band.add<DBText>(namePrefix + column.field, column.field, column.mask);
        text.setGeometry(column.leftMm, topMm, column.widthMm, lineHeight_);
        text.setFont(font_);
        text.setAlignment(column.alignment);
        text.setWordWrap(column.wordWrap);
        text.setAutoHeight(column.wordWrap);
    }
}

void ColumnTable::addRow(Band& band, double topMm, const QString& namePrefix, const std::vector<Cell>& cells,
                         Group* resetGroup, DataPipeline* pipeline) const
{
    for (const Cell& cell : cells) {
        const Column& where = column(cell.column);
        const QString mask = cell.mask.isEmpty() ? where.mask : cell.mask;
        const QString name =
            cell.name.isEmpty() ? QStringLiteral("%1%2").arg(namePrefix).arg(cell.column) : cell.name;
        TextComponent* component = nullptr;
        switch (cell.source) {
        case Cell::Source::Field: {
            auto& text = band.add<DBText>(name, cell.value, mask);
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
            auto& calc = band.add<DBCalc>(name, cell.value, kind, mask);
            calc.setResetGroup(resetGroup);
            component = &calc;
            break;
        }
        case Cell::Source::Variable:
            component = &band.add<Variable>(name, cell.variableType, mask);
            break;
        case Cell::Source::Text:
            component = &band.add<Label>(name, cell.value);
            break;
        }
        component->setGeometry(where.leftMm, topMm, where.widthMm, lineHeight_);
        component->setFont(font_);
        component->setAlignment(cell.source == Cell::Source::Text ? Qt::AlignLeft | Qt::AlignTop
                                                                  : where.alignment);
    }
}

} // namespace report
