#pragma once

#include "platform/core/variant.h"
#include "platform/db/field.h"
#include "platform/db/large_buffer.h"

#include <QByteArray>
#include <QString>

#include <libpq-fe.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace db {

// One column of a result, typed and compact: machine numbers for integers
// and floats, a scaled 64-bit integer for NUMERIC with its scale kept once
// for the column while every row has the same (text only beyond 18 digits),
// milliseconds for timestamps, days for dates, text in one UTF-8 buffer where
// a row repeating the row before shares its value, a bitmap for nulls (none
// when no nulls).
class StoredColumn {
public:
    enum class Storage {
        Int16,
        Int32,
        Int64,
        Float32,
        Float64,
        Numeric,
        Timestamp,
        Date,
        Boolean,
        Text,
        Bytes
    };

    StoredColumn(const QString& name, Oid typeOid);

    const QString& name() const { return name_; }
    FieldType fieldType() const;
    Storage storage() const { return storage_; }

    // Appends this column's value of each single-row result, in order.
    void appendRows(const PGresult* const* rows, int count, int column);
    void markNull(int row);
    void finish();
    // Bytes of the values' text as the server sent them.
    std::size_t textBytes() const { return textBytes_; }

    bool isNull(int row) const;
    core::Variant value(int row) const;
    double asFloat(int row) const;
    std::optional<qint64> exactInteger(int row) const; // integer storages only
    QString decimalText(int row) const;                // exact, '.'; numbers only
    QByteArray bytes(int row) const;                   // text and bytea
    std::size_t memoryBytes() const;

private:
    void appendText(std::string_view value);
    std::size_t storeText(std::string_view value);
    std::string_view textAt(std::size_t offset) const;
    std::string_view rowText(int row) const;
    void recordScale(int row, std::int8_t scale);
    int scaleAt(std::size_t row) const;
    void readInfinityAsNull(std::string_view text, int row);

    QString name_;
    Storage storage_;
    int rows_ = 0;
    std::size_t textBytes_ = 0;
    LargeBuffer<std::uint64_t> nulls_;
    LargeBuffer<std::int16_t> int16_;
    LargeBuffer<std::int32_t> int32_; // Int32 and Date (days since 30/12/1899)
    LargeBuffer<std::int64_t> int64_; // Int64, Timestamp ms, Numeric mantissa (wide: its text's offset)
    LargeBuffer<float> float32_;
    LargeBuffer<double> float64_;
    // Numeric: the decimals of the mantissa, one per row once rows differ;
    // until then every row has commonScale_.
    LargeBuffer<std::int8_t> scale_;
    std::int8_t commonScale_ = 0;
    bool scaleKnown_ = false;
    LargeBuffer<std::uint8_t> bool_;
    LargeBuffer<std::uint32_t> offsets_; // Text, Bytes: where each row's value is in text_
    // Text and Bytes values, and Numeric values beyond 18 digits, each
    // preceded by its length (7 bits a byte, LEB128).
    LargeBuffer<char> text_;
};

// The whole result of a statement, column by column, filled as its rows
// arrive (libpq's single-row mode) so that no second copy of the result is
// ever held.
class ResultStore {
public:
    // Columns named and typed after the description of any result of the
    // statement (a row or the final, row-less result).
    explicit ResultStore(const PGresult* description);

    // Appends single-row results in order; throws DatabaseError for values it
    // cannot read.
    void appendRows(const PGresult* const* rows, int count);
    // Trims the buffers once the last row is in.
    void finish();

    int rowCount() const { return rows_; }
    int columnCount() const { return static_cast<int>(columns_.size()); }
    const StoredColumn& column(int index) const { return columns_[static_cast<std::size_t>(index)]; }
    std::size_t memoryBytes() const;
    std::size_t textBytes() const; // the rows' text as the server sent them

private:
    int rows_ = 0;
    std::vector<StoredColumn> columns_;
};

} // namespace db
