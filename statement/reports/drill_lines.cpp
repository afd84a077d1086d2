/*
 * Gives printed bands and captions a drill key: a function that, when called during printing,
 * returns a DrillLine with the keys that select the line's rows and its figures as text. A
 * DrillMarker is built once per column table and then marks targets; keysOf supplies the keys from
 * the current row, and a DateSpan can replace the date with the range of a group. Nothing is read
 * while marking, so the pipelines, spans and figure sources must still be alive when the report
 * prints.
 */
#include "statement/reports/drill_lines.h"

#include "platform/core/format.h"
#include "platform/report/column_table.h"
#include "platform/report/pipeline.h"
#include "platform/report/value_format.h"
#include "statement/reports/column_layout.h"
#include "statement/reports/totals/totals_accumulator.h"

#include <stdexcept>

namespace statement {

DrillMarker::DrillMarker(DrillTable table, const report::ColumnTable& columns)
    : reader_(std::make_shared<FigureReader>(columns))
{
    // A value of -1 stays for an amount that no column of the table shows.
    table.rowDecimals.fill(-1);
    for (int number = 1; number <= columns.size(); ++number) {
        const report::Column& column = columns.column(number);
        const std::optional<Figure> figure = figureOfField(column.field);
        // Columns of code or text, and figures that are not amounts, take no part in the drill
        // line.
        if (!figure || !isAmount(*figure))
            continue;
        columns_.push_back({number, *figure, column.mask});
        table.rowDecimals[static_cast<std::size_t>(*figure)] = core::maskDecimals(column.mask);
    }
    // One constant table is shared by every line this marker makes.
    table_ = std::make_shared<const DrillTable>(table);
}

void DrillMarker::mark(std::function<QVariant()>& target, const QString& caption, KeySource keys,
                       TotalsSource figures, const std::map<int, QString>& masks) const
{
    // A copy, so that masks given for one row do not change the marker's columns for the next.
    std::vector<Column> printed = columns_;
    for (Column& column : printed) {
        const auto mask = masks.find(column.number);
        if (mask != masks.end())
            column.mask = mask->second;
    }
    // Indexed by figure, not by column number; a figure without a column keeps an empty mask.
    auto lineMasks = std::make_shared<std::array<QString, amountFigures>>();
    for (const Column& column : printed)
        (*lineMasks)[static_cast<std::size_t>(column.figure)] = column.mask;
    // The function holds copies or shared parts of the marker's data, so it can outlive the
    // marker.
    target = [table = table_, caption, keys = std::move(keys), figures = std::move(figures),
              printed = std::move(printed),
              masks = std::shared_ptr<const std::array<QString, amountFigures>>(lineMasks)] {
        // Keys and totals are fetched at each call, so one marked band gives a different line for
        // each row or group it prints.
        DrillLine line{table, caption, keys(), {}, masks};
        const PrintedTotals totals = figures();
        for (const Column& column : printed)
            line.printed[static_cast<std::size_t>(column.figure)] =
                report::displayText(totals.value(column.figure), column.mask);
        return QVariant::fromValue(line);
    };
}

// A detail line has no caption, and its figures come from the row the pipeline stands on when the
// band prints. The reader is shared, but the pipeline is held by reference.
void DrillMarker::markDetail(report::Band& band, const report::DataPipeline& pipeline, KeySource keys) const
{
    mark(band.drillKey, QString(), std::move(keys),
         [reader = reader_, &pipeline] { return reader->read(pipeline); });
}

std::function<QVariant()>& captionOf(const report::Band& band, const QString& name)
{
    report::Label* label = labelIn(band, name);
    // A wrong name stops the building of the report here instead of leaving a caption without its
    // drill.
    if (!label)
        throw std::logic_error("drill: no caption " + name.toStdString());
    return label->drillKey;
}

// The name goes to the first cell, the caption in a row made by captionedRow. The row must not be
// empty.
std::vector<report::Cell> namedRow(std::vector<report::Cell> row, const QString& name)
{
    row.front().name = name;
    return row;
}

std::map<int, QString> masksOf(const report::ColumnTable& columns)
{
    std::map<int, QString> masks;
    for (int number = 1; number <= columns.size(); ++number)
        masks[number] = columns.column(number).mask;
    return masks;
}

namespace {

core::Variant fieldOf(const report::DataPipeline& pipeline, const char* field)
{
    const int index = pipeline.fieldIndex(QString::fromLatin1(field));
    return index < 0 ? core::Variant() : pipeline.value(index);
}

// Fills only the keys of one field and leaves the others as they are, so keysOf can combine
// several.
void readKey(const report::DataPipeline& rows, KeyField field, DrillKeys& keys)
{
    switch (field) {
    case KeyField::Date: {
        core::Variant date = fieldOf(rows, "DATA_FATURAMENTO");
        // Rows without a billing date, or with an empty one, fall back to the movement date. One
        // row covers one day, so both ends are equal.
        if (date.isNullOrEmpty())
            date = fieldOf(rows, "DATA_MOVIMENTO");
        keys.dateFrom = date;
        keys.dateTo = date;
        break;
    }
    case KeyField::Break:
        keys.breakCode = fieldOf(rows, "CODIGO_QUEBRA");
        // A row without a break code gets 2, one with a code gets 1, so that an empty code is not
        // mistaken for no filter at all.
        keys.breakFilter = keys.breakCode.isNullOrEmpty() ? 2 : 1;
        break;
    case KeyField::Company:
        keys.company = codeOfCaption(fieldOf(rows, "EMPRESA").toString());
        break;
    case KeyField::Customer:
        keys.customerCaption = fieldOf(rows, "DESCRICAO_CLIENTE").toString();
        keys.customer = codeOfCaption(keys.customerCaption);
        break;
    case KeyField::Product:
        keys.product = fieldOf(rows, "CODIGO_PRODUTO");
        break;
    case KeyField::Unit:
        keys.unit = fieldOf(rows, "UNIDADE").toString();
        break;
    case KeyField::Type:
        keys.returnType = fieldOf(rows, "DESCRICAO_TIPO").toString();
        break;
    }
}

} // namespace

// Rows and span are held by reference and pointer and read at each call; the list of fields is the
// function's own.
DrillMarker::KeySource keysOf(const report::DataPipeline& rows, std::vector<KeyField> kept,
                              const DateSpan* span)
{
    return [&rows, kept = std::move(kept), span] {
        DrillKeys keys;
        for (KeyField field : kept)
            readKey(rows, field, keys);
        // Applied last, so a group's range replaces the single day that the Date field may have
        // set.
        if (span)
            span->applyTo(keys);
        return keys;
    };
}

qint64 codeOfCaption(const QString& caption)
{
    // Takes what stands before the first " - ": "0012 - Norte - Sul" gives 12. Text that does not
    // start with a plain number gives 0.
    return caption.section(QStringLiteral(" - "), 0, 0).trimmed().toLongLong();
}

void DateSpan::reset()
{
    first_ = {};
    last_ = {};
}

void DateSpan::accumulate(const report::DataPipeline& pipeline)
{
    const int index = pipeline.fieldIndex(field_);
    if (index < 0)
        return;
    // The last date moves with every row and the first is kept once it is not empty. Rows of day
    // 3, 5 and 9 give 3 to 9; the values are not compared, so the rows must come in date order.
    last_ = pipeline.value(index);
    if (first_.isNullOrEmpty())
        first_ = last_;
}

void DateSpan::applyTo(DrillKeys& keys) const
{
    // Both ends are overwritten even when no row was accumulated, which leaves the dates empty.
    keys.dateFrom = first_;
    keys.dateTo = last_;
}

} // namespace statement
