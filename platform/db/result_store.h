#pragma once

#include "platform/core/variant.h"
#include "platform/db/field.h"
#include "platform/db/large_buffer.h"

#include <QByteArray>
#include <QString>

#include <libpq-fe.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace db {

// One column of a result, typed and compact: machine numbers for integers
// and floats, a scaled 64-bit integer with its scale for NUMERIC (text only
// beyond 18 digits), milliseconds for timestamps, days for dates, one UTF-8
// buffer with offsets for text, a bitmap for nulls (none when no nulls).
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
    void pushOffset();
    void readInfinityAsNull(std::string_view text, int row);
    std::string_view textAt(int row) const;

    QString name_;
    Storage storage_;
    int rows_ = 0;
    std::size_t textBytes_ = 0;
    LargeBuffer<std::uint64_t> nulls_;
    LargeBuffer<std::int16_t> int16_;
    LargeBuffer<std::int32_t> int32_; // Int32 and Date (days since 30/12/1899)
    LargeBuffer<std::int64_t> int64_; // Int64, Numeric mantissa, Timestamp ms
    LargeBuffer<float> float32_;
    LargeBuffer<double> float64_;
    LargeBuffer<std::int8_t> scale_; // Numeric: decimals of the mantissa
    LargeBuffer<std::uint8_t> bool_;
    LargeBuffer<std::uint32_t> offsets_; // Text, Bytes: rows_ + 1 entries
    LargeBuffer<char> text_;
    std::map<int, std::string> wideNumbers_; // NUMERIC beyond 18 digits, NaN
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
