#pragma once

#include "platform/report/components.h"

#include <QStringList>

#include <vector>

namespace report {

class Band;
class DataPipeline;

// One column of a tabular report: its stacked heading lines, the detail
// field with its mask, and where it stands.
struct Column {
    QStringList heading;
    QString field;
    QString mask;
    double leftMm = 0;
    double widthMm = 0;
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignTop;
    bool wordWrap = false;
    // The heading spans this column and the next ones (e.g. code and name).
    int headingSpan = 1;
};

// What a total row prints under one column (columns numbered from 1).
struct Cell {
    enum class Source { Field, Sum, Average, Count, Variable, Text, Computed };

    int column = 0;
    Source source = Source::Field;
    QString value; // field, variable name or text
    QString mask;  // empty: the column's mask
    QString name;  // component name; empty: made from the row's prefix
    Variable::Type variableType = Variable::Type::Currency;
    // The cell spans this column and the next ones (e.g. a row's caption
    // over the code and name columns).
    int span = 1;
    // Source::Computed: the value, worked out when the row prints.
    std::function<core::Variant()> compute;

    static Cell field(int column, QString field, QString mask = {});
    static Cell sum(int column, QString field, QString mask = {});
    static Cell average(int column, QString field, QString mask = {});
    static Cell count(int column, QString field, QString mask = {});
    static Cell variable(int column, QString name, Variable::Type type, QString mask = {});
    static Cell text(int column, QString text, int span = 1);
    static Cell computed(int column, std::function<core::Variant()> value, QString mask = {});
};

// Builds the bands of a tabular report from its table of columns, so a
// layout is written once as data: headings, detail fields and total rows.
class ColumnTable {
public:
    ColumnTable(std::vector<Column> columns, FontStyle font = {}, double lineHeightMm = 3.5);

    const std::vector<Column>& columns() const { return columns_; }
    const Column& column(int number) const { return columns_.at(static_cast<std::size_t>(number - 1)); }
    int size() const { return static_cast<int>(columns_.size()); }
    double lineHeightMm() const { return lineHeight_; }

    // The headings, their lines stacked top to bottom; returns the height
    // used in millimetres.
    double addHeadings(Band& band, double topMm, const QString& namePrefix, const FontStyle& font) const;
    double addHeadings(Band& band, double topMm, const QString& namePrefix) const
    {
        return addHeadings(band, topMm, namePrefix, font_);
    }
    // Left edge to the right edge of the last spanned column, in millimetres.
    double spanWidthMm(int number, int span) const;

    // The detail fields, one per column that has a field.
    void addFields(Band& band, double topMm, const QString& namePrefix) const;
    // A row of cells under their columns. Calculations restart with
    // resetGroup; fields read pipeline when given (else the band's).
    void addRow(Band& band, double topMm, const QString& namePrefix, const std::vector<Cell>& cells,
                Group* resetGroup = nullptr, DataPipeline* pipeline = nullptr) const;
    // The same inside a region (positions relative to the region; the row
    // then moves with it).
    void addRow(Region& region, double topMm, const QString& namePrefix, const std::vector<Cell>& cells,
                Group* resetGroup = nullptr, DataPipeline* pipeline = nullptr) const;

private:
    template <class Container>
    void addRowTo(Container& container, double topMm, const QString& namePrefix,
                  const std::vector<Cell>& cells, Group* resetGroup, DataPipeline* pipeline) const;

    std::vector<Column> columns_;
    FontStyle font_;
    double lineHeight_;
};

} // namespace report
