#pragma once

#include "platform/report/column_table.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace statement {

// One column of a report's table as its layout writes it: stacked heading
// lines, the detail field, its mask and its width; columns stand side by
// side from the left margin in the order written.
struct ColumnDefinition {
    enum class Kind { Number, Text, WrappedText };

    QStringList heading;
    QString field;
    QString mask;
    double widthMm = 0;
    Kind kind = Kind::Number;
    int headingSpan = 1;
};

report::ColumnTable makeColumnTable(const std::vector<ColumnDefinition>& definitions);

// A column of another table (a subreport, a summary) printed under a
// column of the main table (numbered from 1): it keeps that column's place,
// width and alignment. Columns of the main table not placed stay empty, so
// the other table's total rows name the main table's column numbers.
struct PlacedColumn {
    int under = 0;
    QStringList heading;
    QString field;
    QString mask;
};

report::ColumnTable placeUnder(const report::ColumnTable& main, const std::vector<PlacedColumn>& placed);

// A row: its caption over the code and description columns, then the cells
// of each part in order.
std::vector<report::Cell> captionedRow(const QString& caption,
                                       std::initializer_list<std::vector<report::Cell>> parts);

} // namespace statement

namespace report {
class Band;
class DBText;
class Label;
} // namespace report

namespace statement {

// A group's caption ("Data Faturamento:", a section title) in bold.
report::Label& addCaption(report::Band& band, const QString& name, const QString& text, double leftMm,
                          double topMm, double widthMm);
// The label of that name among the band's components (a row's caption, to
// change while printing); nullptr when there is none.
report::Label* labelIn(const report::Band& band, const QString& name);
// A field printed beside such a caption, as the dataset delivers it.
report::DBText& addCaptionField(report::Band& band, const QString& field, double leftMm, double topMm,
                                double widthMm);

} // namespace statement
