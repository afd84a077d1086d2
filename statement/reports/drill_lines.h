#pragma once

// Drill-down (ours, beyond the original reports): the keys the reports
// attach to their detail and total lines, invisible on the page, that lead
// from a printed line to the invoice items behind it (statement/drill).

#include "platform/core/variant.h"
#include "platform/report/column_table.h"
#include "platform/report/layout.h"
#include "statement/reports/total_rows.h"
#include "statement/reports/totals/printed_totals.h"

#include <QDataStream>
#include <QMetaType>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>

namespace report {
class Band;
class ColumnTable;
class Component;
class DataPipeline;
} // namespace report

namespace statement {

class FigureReader;

// Which items the lines of a table total, and how the statement sums the
// items into its rows.
struct DrillTable {
    bool returns = false; // returns and bonus shipments, else sales
    int form = 0;         // the items' statement: 0 analytic, 1 synthetic, 2 by customer, 3 product summary
    bool costRounded = false;              // each item's cost rounded to 3 decimals before its row sums it
    bool profitZeroWithoutNetSale = false; // a row without net sale prints no profit
    // The decimals each amount of a row prints with (the table's masks), to
    // which a total row rounds each row before adding; -1 where the table
    // does not print the amount (the row's figure as the statement gives it).
    std::array<int, amountFigures> rowDecimals{};
};

// The items a line totals; an unset key takes every value.
struct DrillKeys {
    core::Variant dateFrom; // billing or movement date, whole days
    core::Variant dateTo;
    int breakFilter = 0; // 0 any break, 1 breakCode, 2 the break without code
    core::Variant breakCode;
    qint64 company = 0;
    qint64 customer = 0;     // sales: the customer's code
    QString customerCaption; // returns: "code - name" as the statement gives it
    core::Variant product;
    QString unit;
    QString returnType; // DESCRICAO_TIPO
};

// What a drill area of a page holds: the line's table, caption and keys,
// and the texts it printed under each amount (empty: none printed).
struct DrillLine {
    std::shared_ptr<const DrillTable> table;
    QString caption;
    DrillKeys keys;
    std::array<QString, amountFigures> printed;
    // The masks the line printed each amount with.
    std::shared_ptr<const std::array<QString, amountFigures>> masks;
};

// Attaches drill keys to the lines of one table of a report.
class DrillMarker {
public:
    DrillMarker(DrillTable table, const report::ColumnTable& columns);

    // The line's key is made when it is laid out: `keys` read from the row
    // being printed, the printed texts from `figures` with the table's masks
    // or those `masks` gives by column number.
    using KeySource = std::function<DrillKeys()>;
    void mark(std::function<QVariant()>& target, const QString& caption, KeySource keys, TotalsSource figures,
              const std::map<int, QString>& masks = {}) const;
    // A detail band: its row's figures as the table prints them.
    void markDetail(report::Band& band, const report::DataPipeline& pipeline, KeySource keys) const;

private:
    struct Column {
        int number;
        Figure figure;
        QString mask;
    };
    std::shared_ptr<const DrillTable> table_;
    std::vector<Column> columns_;
    std::shared_ptr<FigureReader> reader_;
};

// The drill key of a total line: its caption label, named in the band.
std::function<QVariant()>& captionOf(const report::Band& band, const QString& name);
// A row whose caption (its first cell) has that name.
std::vector<report::Cell> namedRow(std::vector<report::Cell> row, const QString& name);
// Every column's mask by number: a line printed with another table's masks.
std::map<int, QString> masksOf(const report::ColumnTable& columns);

// The code before " - " in a caption ("01 - Matriz", "123 - Cliente"); 0 when none.
qint64 codeOfCaption(const QString& caption);

// The first and last value of a date field over the rows a footer totals,
// restarted with its group: the dates a total line spans.
class DateSpan : public report::Accumulator {
public:
    explicit DateSpan(const char* field) : field_(QString::fromLatin1(field)) {}
    void reset() override;
    void accumulate(const report::DataPipeline& pipeline) override;
    void applyTo(DrillKeys& keys) const;

private:
    QString field_;
    core::Variant first_;
    core::Variant last_;
};

// The keys a line takes from the row being printed (a footer's: the last
// row of its group): the billing or movement date, the break, the company
// (EMPRESA), the customer (DESCRICAO_CLIENTE), the product, the unit and
// the return type; and, for a total over returns, the dates its rows span.
enum class KeyField { Date, Break, Company, Customer, Product, Unit, Type };
DrillMarker::KeySource keysOf(const report::DataPipeline& rows, std::vector<KeyField> kept,
                              const DateSpan* span = nullptr);

// A line written to a QDataStream and read back to the same line: a page
// keeps its drill keys in that form (report::serializePage). The table and
// the masks, shared by the lines of a table, are written first, so that the
// lines of a page begin alike.
QDataStream& operator<<(QDataStream& stream, const DrillLine& line);
QDataStream& operator>>(QDataStream& stream, DrillLine& line);

} // namespace statement

// After the stream operators: the line's meta type writes and reads it.
Q_DECLARE_METATYPE(statement::DrillLine)
