#pragma once

#include "platform/core/variant.h"
#include "platform/db/field.h"
#include "platform/db/large_allocator.h"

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

    StoredColumn(const QString& name, Oid typeOid, int rows);

    const QString& name() const { return name_; }
    FieldType fieldType() const;
    Storage storage() const { return storage_; }

    // Appends rows [from, to) of a result's column; rows come in order.
    void appendRows(const PGresult* result, int column, int from, int to);
    void markNull(int row);
    void finish();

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
    int expectedRows_;
    int rows_ = 0;
    LargeVector<std::uint64_t> nulls_;
    LargeVector<std::int16_t> int16_;
    LargeVector<std::int32_t> int32_; // Int32 and Date (days since 30/12/1899)
    LargeVector<std::int64_t> int64_; // Int64, Numeric mantissa, Timestamp ms
    LargeVector<float> float32_;
    LargeVector<double> float64_;
    LargeVector<std::int8_t> scale_; // Numeric: decimals of the mantissa
    LargeVector<std::uint8_t> bool_;
    LargeVector<std::uint32_t> offsets_; // Text, Bytes: rows_ + 1 entries
    LargeVector<char> text_;
    std::map<int, std::string> wideNumbers_; // NUMERIC beyond 18 digits, NaN
};

// The whole result of a statement, column by column.
class ResultStore {
public:
    // Copies the result; throws DatabaseError for values it cannot read.
    explicit ResultStore(const PGresult* result);

    int rowCount() const { return rows_; }
    int columnCount() const { return static_cast<int>(columns_.size()); }
    const StoredColumn& column(int index) const { return columns_[static_cast<std::size_t>(index)]; }
    std::size_t memoryBytes() const;

private:
    int rows_;
    std::vector<StoredColumn> columns_;
};

} // namespace db
