#pragma once

#include "platform/core/variant.h"
#include "platform/db/field.h"
#include "platform/db/large_buffer.h"
#include "platform/db/packed_integers.h"
#include "platform/db/text_pool.h"

#include <QByteArray>
#include <QString>

#include <libpq-fe.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace db {

// One column of a result, typed and compact. A value is kept once per run of
// equal values on consecutive rows (a group's figures and captions repeat
// on every row of the group) while the runs are long enough to pay for
// their first rows, and once per row from the moment they are not. Values
// are integers of the fewest bytes that hold them: whole numbers, days for
// dates, milliseconds for timestamps, NUMERIC as its mantissa with its scale
// (the scale kept once while every value has the same; the text beyond 18
// digits), texts as the place of their one copy; floats as floats; a bitmap
// for nulls (none while there are none).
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
    StoredColumn(StoredColumn&& other) noexcept;
    StoredColumn& operator=(StoredColumn&&) = delete;

    const QString& name() const { return name_; }
    FieldType fieldType() const;
    Storage storage() const { return storage_; }

    // Appends this column's value of each single-row result, in order;
    // throws DatabaseError for a value it cannot read.
    void appendRows(const PGresult* const* rows, int count, int column);
    // Gives back what loading reserved once the last row is in.
    void finish();
    // Bytes of the values' text as the server sent them.
    std::size_t textBytes() const { return textBytes_; }
    // Values kept: one per run of equal values, or one per row.
    std::size_t storedValues() const { return stored_; }

    bool isNull(int row) const;
    core::Variant value(int row) const;
    double asFloat(int row) const;
    std::optional<qint64> exactInteger(int row) const; // integer storages only
    QString decimalText(int row) const;                // exact, '.'; numbers only
    QByteArray bytes(int row) const;                   // text and bytea
    std::size_t memoryBytes() const;

private:
    // A value as read from the server, before it is stored.
    struct Incoming {
        bool isNull = false;
        std::int64_t integer = 0; // the integer, mantissa, days, milliseconds or bool
        double real = 0;          // floats
        std::int8_t scale = 0;    // numerics
        std::string_view text;    // texts, bytea and numerics beyond 18 digits
        bool hasText = false;
    };

    Incoming read(std::string_view text, bool isNull) const;
    void append(const Incoming& value);
    bool equalsLast(const Incoming& value) const;
    std::size_t valueBytes() const;
    void storeScale(std::int8_t scale);
    void storeNull();
    bool nullAt(std::size_t index) const;
    void usePerRowValues();
    std::size_t valueIndex(int row) const;
    std::int8_t scaleAt(std::size_t index) const;
    std::string_view textAt(std::size_t index) const;

    QString name_;
    Storage storage_;
    int rows_ = 0;
    std::size_t stored_ = 0;
    std::size_t textBytes_ = 0;

    // Runs: the first row of each value kept; empty once values are per row.
    LargeBuffer<std::uint32_t> runStarts_;
    bool perRow_ = false;
    mutable std::atomic<std::size_t> lastRun_{0}; // where the last lookup found its row

    PackedIntegers values_;       // everything but floats
    LargeBuffer<float> floats_;   // Float32
    LargeBuffer<double> doubles_; // Float64
    // Numeric: the scale of each value kept, once values differ; until then
    // every value has commonScale_.
    PackedIntegers scales_;
    std::int8_t commonScale_ = 0;
    bool scaleKnown_ = false;
    LargeBuffer<std::uint64_t> nulls_; // a bit per value kept
    std::size_t nullCount_ = 0;
    TextPool texts_; // Text and Bytes values, numerics beyond 18 digits
};

} // namespace db
