/*
 * Holds one column of a query result in compact typed buffers and reads it back in several forms.
 * appendRows parses each server text and hands it to append, which stores a value only when it
 * differs from the one before; such runs are given up for one value per row when they stop saving
 * memory, and finish makes the last such choice and trims the buffers. Integers, dates, booleans,
 * decimal mantissas and text offsets share values_, while floats have buffers of their own.
 * Readers first map the row to a stored index with valueIndex, so stored_ counts values, not rows,
 * until perRow_ is set.
 */
#include "platform/db/stored_column.h"

#include "platform/core/format.h"
#include "platform/db/database_error.h"
#include "platform/db/type_oids.h"
#include "platform/db/value_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

namespace db {

namespace {

constexpr std::int8_t WideScale = -1; // marks a NUMERIC kept as text
// Rows read before the runs are first weighed against values per row.
constexpr int RowsBeforeWeighing = 1024;

using Storage = StoredColumn::Storage;

// A type without a case of its own is kept as the text the server sent.
Storage storageFor(Oid oid)
{
    switch (oid) {
    case oid::Bool:
        return Storage::Boolean;
    case oid::Bytea:
        return Storage::Bytes;
    case oid::Int2:
        return Storage::Int16;
    case oid::Int4:
        return Storage::Int32;
    // An oid is an unsigned 32-bit number, so its upper half would not fit Int32.
    case oid::Int8:
    case oid::OidType:
        return Storage::Int64;
    case oid::Float4:
        return Storage::Float32;
    case oid::Float8:
        return Storage::Float64;
    case oid::Numeric:
        return Storage::Numeric;
    case oid::Date:
        return Storage::Date;
    case oid::Timestamp:
    case oid::TimestampTz:
        return Storage::Timestamp;
    default:
        return Storage::Text;
    }
}

// Being [[noreturn]], it may end functions that have to return a value, as parseFloat does.
[[noreturn]] void unreadable(const QString& column, std::string_view text)
{
    throw DatabaseError(
        QStringLiteral("Valor '%1' da coluna %2 não pode ser lido")
            .arg(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), column));
}

// An integer of type T; throws for anything else.
template <typename T>
std::int64_t parseInteger(std::string_view s, const QString& column)
{
    // T sets the accepted range: 40000 in an Int16 column is out of range and throws instead of
    // wrapping.
    T value = 0;
    if (std::from_chars(s.data(), s.data() + s.size(), value).ec != std::errc())
        unreadable(column, s);
    return value;
}

// A float of type T, also "Infinity", "-Infinity" and "NaN".
template <typename T>
T parseFloat(std::string_view s, const QString& column)
{
    T value = 0;
    if (std::from_chars(s.data(), s.data() + s.size(), value).ec == std::errc())
        return value;
    if (s == "NaN")
        return std::numeric_limits<T>::quiet_NaN();
    if (s == "Infinity")
        return std::numeric_limits<T>::infinity();
    if (s == "-Infinity")
        return -std::numeric_limits<T>::infinity();
    unreadable(column, s);
}

// A date or timestamp the session wrote outside the ISO style, except the
// infinities, which read as NULL.
void requireInfinity(std::string_view s, const QString& column)
{
    if (s != "infinity" && s != "-infinity")
        throw DatabaseError(QStringLiteral("Data '%1' da coluna %2 em formato não suportado "
                                           "(a sessão deve usar DateStyle ISO)")
                                .arg(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())), column));
}

template <typename T>
std::size_t capacityBytes(const LargeBuffer<T>& buffer)
{
    return buffer.capacity() * sizeof(T);
}

// Compares representations, not numbers: a NaN matches the same NaN and so can continue a run,
// while 0.0 and -0.0 stay apart and keep their signs.
template <typename T>
bool sameBits(T a, T b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

StoredColumn::StoredColumn(const QString& name, Oid typeOid) : name_(name), storage_(storageFor(typeOid)) {}

// Written out because the atomic lastRun_ cannot be moved; a new field has to be added here by
// hand. The counters are copied while the buffers move away, so the source must not be read
// afterwards.
StoredColumn::StoredColumn(StoredColumn&& other) noexcept
    : name_(std::move(other.name_))
    , storage_(other.storage_)
    , rows_(other.rows_)
    , stored_(other.stored_)
    , textBytes_(other.textBytes_)
    , runStarts_(std::move(other.runStarts_))
    , perRow_(other.perRow_)
    , lastRun_(other.lastRun_.load())
    , values_(std::move(other.values_))
    , floats_(std::move(other.floats_))
    , doubles_(std::move(other.doubles_))
    , scales_(std::move(other.scales_))
    , commonScale_(other.commonScale_)
    , scaleKnown_(other.scaleKnown_)
    , nulls_(std::move(other.nulls_))
    , nullCount_(other.nullCount_)
    , texts_(std::move(other.texts_))
{}

FieldType StoredColumn::fieldType() const
{
    switch (storage_) {
    case Storage::Int16:
    case Storage::Int32:
    case Storage::Int64:
        return FieldType::Integer;
    case Storage::Float32:
    case Storage::Float64:
        return FieldType::Float;
    case Storage::Numeric:
        return FieldType::Numeric;
    case Storage::Timestamp:
        return FieldType::DateTime;
    case Storage::Date:
        return FieldType::Date;
    case Storage::Boolean:
        return FieldType::Boolean;
    case Storage::Bytes:
        return FieldType::Blob;
    case Storage::Text:
        return FieldType::String;
    }
    return FieldType::Other;
}

// Parses one server text by the column's storage without changing the column. hasText tells append
// that the value belongs in texts_ rather than in values_ directly.
StoredColumn::Incoming StoredColumn::read(std::string_view s, bool isNull) const
{
    Incoming value;
    value.isNull = isNull;
    if (isNull)
        return value;
    switch (storage_) {
    case Storage::Int16:
        value.integer = parseInteger<std::int16_t>(s, name_);
        break;
    case Storage::Int32:
        value.integer = parseInteger<std::int32_t>(s, name_);
        break;
    case Storage::Int64:
        value.integer = parseInteger<std::int64_t>(s, name_);
        break;
    case Storage::Float32:
        value.real = parseFloat<float>(s, name_);
        break;
    case Storage::Float64:
        value.real = parseFloat<double>(s, name_);
        break;
    case Storage::Numeric:
        // A decimal that parseNumeric does not take keeps its full text, and WideScale marks it so
        // that readers go to texts_ instead of reading values_ as a mantissa.
        if (!value_text::parseNumeric(s, value.integer, value.scale)) {
            value.scale = WideScale;
            value.text = s;
            value.hasText = true;
        }
        break;
    case Storage::Timestamp:
        if (!value_text::parseTimestamp(s, value.integer)) {
            // Throws for anything but an infinity, so only the two infinities go on to become
            // NULL.
            requireInfinity(s, name_);
            value.isNull = true;
        }
        break;
    case Storage::Date:
        if (!value_text::parseDate(s, value.integer)) {
            requireInfinity(s, name_);
            value.isNull = true;
        }
        break;
    case Storage::Boolean:
        value.integer = !s.empty() && s[0] == 't' ? 1 : 0;
        break;
    case Storage::Text:
    case Storage::Bytes:
        value.text = s;
        value.hasText = true;
        break;
    }
    return value;
}

// Each PGresult carries a single row, hence the row index 0 throughout. The storage mode is
// weighed once per call, after all its rows are in.
void StoredColumn::appendRows(const PGresult* const* rows, int count, int column)
{
    for (int i = 0; i < count; ++i) {
        const PGresult* result = rows[i];
        const int length = PQgetlength(result, 0, column);
        // Only an empty value can be a NULL.
        const bool isNull = length == 0 && PQgetisnull(result, 0, column) != 0;
        const std::string_view text(PQgetvalue(result, 0, column), static_cast<std::size_t>(length));
        textBytes_ += text.size();
        // Bytea takes its own path because its text has to be unescaped into a separate buffer
        // first; a NULL has nothing to unescape and goes through read.
        if (storage_ != Storage::Bytes || isNull) {
            append(read(text, isNull));
            continue;
        }
        std::size_t size = 0;
        // The result is allocated by libpq: it has to be released with PQfreemem, and only after
        // append has taken the bytes.
        unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text.data()), &size);
        if (!raw)
            unreadable(name_, text);
        Incoming value;
        value.text = std::string_view(reinterpret_cast<const char*>(raw), size);
        value.hasText = true;
        append(value);
        PQfreemem(raw);
    }
    // Runs pay for their first rows (four bytes each) only while they are
    // long enough; from the moment they are not, values are kept per row.
    if (!perRow_ && rows_ >= RowsBeforeWeighing &&
        stored_ * (valueBytes() + sizeof(std::uint32_t)) > static_cast<std::size_t>(rows_) * valueBytes())
        usePerRowValues();
}

// Bytes one stored value takes in the fixed-width buffers, the scale byte included once scales are
// written out. Text itself is left out, because both modes keep it once per run and repeat only
// the offset.
std::size_t StoredColumn::valueBytes() const
{
    const std::size_t scale = scales_.empty() ? 0 : 1;
    switch (storage_) {
    case Storage::Float32:
        return sizeof(float);
    case Storage::Float64:
        return sizeof(double);
    default:
        return static_cast<std::size_t>(values_.width()) + scale;
    }
}

bool StoredColumn::equalsLast(const Incoming& value) const
{
    if (stored_ == 0)
        return false;
    const std::size_t last = stored_ - 1;
    const bool lastIsNull = nullAt(last);
    // Two NULLs count as equal, so neighbouring NULLs form one run; a NULL never equals a value.
    if (lastIsNull || value.isNull)
        return lastIsNull && value.isNull;
    switch (storage_) {
    case Storage::Float32:
        return sameBits(floats_[last], static_cast<float>(value.real));
    case Storage::Float64:
        return sameBits(doubles_[last], value.real);
    case Storage::Numeric:
        // 1.0 and 1.00 are equal numbers with different scales; they are kept apart so that each
        // row shows its own digits.
        if (scaleAt(last) != value.scale)
            return false;
        // The scales are equal here, so either both values are wide and compare as text, or both
        // are mantissas.
        return value.hasText ? textAt(last) == value.text : values_[last] == value.integer;
    case Storage::Text:
    case Storage::Bytes:
        return textAt(last) == value.text;
    default:
        return values_[last] == value.integer;
    }
}

// Adds one row, and a stored value unless the row continues the current run. Every buffer in use
// gets an entry at index stored_, also for a NULL, so that one index fits all of them.
void StoredColumn::append(const Incoming& value)
{
    const int row = rows_++;
    if (!perRow_ && equalsLast(value))
        return; // the run of the value before goes on
    if (!perRow_)
        runStarts_.push_back(static_cast<std::uint32_t>(row));
    if (value.isNull)
        storeNull();
    switch (storage_) {
    case Storage::Float32:
        floats_.push_back(static_cast<float>(value.real));
        break;
    case Storage::Float64:
        doubles_.push_back(value.real);
        break;
    default:
        if (!value.hasText) {
            // Without runs this check alone keeps repeated text from being stored again. With runs
            // an equal value has already returned above.
            values_.push_back(value.integer);
        } else if (perRow_ && equalsLast(value)) {
            values_.push_back(values_[stored_ - 1]); // the same text as the row before
        } else {
            const std::size_t offset = texts_.add(value.text);
            // Text offsets are limited to 32 bits; a column that grows past that fails instead of
            // being cut.
            if (offset > std::numeric_limits<std::uint32_t>::max())
                throw DatabaseError(QStringLiteral("Resultado grande demais na coluna %1").arg(name_));
            values_.push_back(static_cast<std::int64_t>(offset));
        }
        break;
    }
    if (storage_ == Storage::Numeric) {
        // A NULL has no scale of its own. Once scales are written out it still needs an entry, or
        // later scales would shift by one.
        if (!value.isNull)
            storeScale(value.scale);
        else if (!scales_.empty())
            scales_.push_back(0);
    }
    // Raised last, because storeNull and storeScale use it as the new value's index and equalsLast
    // takes stored_ - 1 as the value before.
    ++stored_;
}

// Numeric columns mostly keep one scale for all values (a rounded or typed
// column): the scale of each value is only written once one differs.
void StoredColumn::storeScale(std::int8_t scale)
{
    // Scales 2, 2, 3 show the steps: the first sets commonScale_, the second writes nothing, and
    // the third fills in 2, 2 for the values before it and then adds 3.
    if (!scaleKnown_) {
        commonScale_ = scale;
        scaleKnown_ = true;
    }
    if (scales_.empty()) {
        if (scale == commonScale_)
            return;
        for (std::size_t i = 0; i < stored_; ++i)
            scales_.push_back(commonScale_);
    }
    scales_.push_back(scale);
}

void StoredColumn::storeNull()
{
    // Value 130 is bit 2 of word 2, so the bitmap grows to three words. New words have to start at
    // zero, since bits are only ever added.
    if (stored_ / 64 >= nulls_.size())
        nulls_.resize(stored_ / 64 + 1);
    nulls_[stored_ / 64] |= std::uint64_t(1) << (stored_ % 64);
    ++nullCount_;
}

// Repeats each run's value on every row of the run.
void StoredColumn::usePerRowValues()
{
    // The new buffers are filled from the old ones and swapped in at the end, because every step
    // still reads the runs. Texts stay where they are; only their offsets are repeated.
    const std::size_t runs = stored_;
    const auto rowsOf = [&](std::size_t run) {
        // The last run has no successor and ends at rows_: starts 0, 3, 4 with 6 rows give lengths
        // 3, 1 and 2.
        const std::size_t end = run + 1 < runs ? runStarts_[run + 1] : static_cast<std::size_t>(rows_);
        return end - runStarts_[run];
    };
    PackedIntegers values;
    PackedIntegers scales;
    LargeBuffer<float> floats;
    LargeBuffer<double> doubles;
    LargeBuffer<std::uint64_t> nulls;
    if (nullCount_ > 0)
        nulls.resize((static_cast<std::size_t>(rows_) + 63) / 64);
    std::size_t row = 0;
    std::size_t nullRows = 0;
    for (std::size_t run = 0; run < runs; ++run) {
        const bool isNull = nullAt(run);
        for (std::size_t n = rowsOf(run); n > 0; --n, ++row) {
            // A buffer that was empty stays empty. For scales_ that matters, as an empty one means
            // commonScale_ applies to all values.
            if (!values_.empty())
                values.push_back(values_[run]);
            if (!scales_.empty())
                scales.push_back(scales_[run]);
            if (!floats_.empty())
                floats.push_back(floats_[run]);
            if (!doubles_.empty())
                doubles.push_back(doubles_[run]);
            if (isNull) {
                nulls[row / 64] |= std::uint64_t(1) << (row % 64);
                ++nullRows;
            }
        }
    }
    values_ = std::move(values);
    scales_ = std::move(scales);
    floats_ = std::move(floats);
    doubles_ = std::move(doubles);
    nulls_ = std::move(nulls);
    // The count changes its unit from null runs to null rows, in step with stored_.
    nullCount_ = nullRows;
    stored_ = static_cast<std::size_t>(rows_);
    runStarts_ = LargeBuffer<std::uint32_t>();
    perRow_ = true;
}

// Call it once all rows are in; it settles the storage mode and releases spare memory.
void StoredColumn::finish()
{
    // Unlike in appendRows no minimum of rows applies, so short results are weighed here. With
    // 4-byte values a run costs 8 bytes: 10 rows in 5 runs take 40 against 40 and keep their runs,
    // 6 runs take 48 and lose them.
    if (!perRow_ &&
        stored_ * (valueBytes() + sizeof(std::uint32_t)) > static_cast<std::size_t>(rows_) * valueBytes())
        usePerRowValues();
    if (nullCount_ > 0)
        nulls_.resize((stored_ + 63) / 64);
    else
        nulls_ = LargeBuffer<std::uint64_t>();
    // Growth reserves up to twice what was filled; give the rest back.
    runStarts_.shrink_to_fit();
    values_.shrink_to_fit();
    scales_.shrink_to_fit();
    floats_.shrink_to_fit();
    doubles_.shrink_to_fit();
    nulls_.shrink_to_fit();
    texts_.finish();
}

// The value kept for the row: the row itself, or its run, found from the
// run of the last lookup (rows are mostly read in order) or by bisection.
std::size_t StoredColumn::valueIndex(int row) const
{
    // The row has to lie in 0 to rows_ - 1; nothing here checks it.
    if (perRow_)
        return static_cast<std::size_t>(row);
    const auto r = static_cast<std::uint32_t>(row);
    const std::size_t runs = stored_;
    const auto holds = [&](std::size_t run) {
        return run < runs && runStarts_[run] <= r && (run + 1 == runs || runStarts_[run + 1] > r);
    };
    // Only a hint, which is why relaxed order is enough: holds tests it against runStarts_ before
    // use, so an outdated one costs a search, not a wrong result.
    const std::size_t last = lastRun_.load(std::memory_order_relaxed);
    if (holds(last))
        return last;
    if (holds(last + 1)) {
        lastRun_.store(last + 1, std::memory_order_relaxed);
        return last + 1;
    }
    const std::uint32_t* begin = runStarts_.data();
    // Finds the first run starting after the row and steps back one: with starts 0, 3, 4 and row 3
    // it finds index 2 and returns 1. The first run starts at row 0, so there is one to step back
    // to.
    const std::size_t run = static_cast<std::size_t>(std::upper_bound(begin, begin + runs, r) - begin) - 1;
    lastRun_.store(run, std::memory_order_relaxed);
    return run;
}

std::int8_t StoredColumn::scaleAt(std::size_t index) const
{
    return scales_.empty() ? commonScale_ : static_cast<std::int8_t>(scales_[index]);
}

// For text, bytes and wide decimals values_ holds an offset into texts_; for other values the
// lookup would be meaningless.
std::string_view StoredColumn::textAt(std::size_t index) const
{
    return texts_.at(static_cast<std::size_t>(values_[index]));
}

// The bitmap reaches as far as the last null stored.
bool StoredColumn::nullAt(std::size_t index) const
{
    return index / 64 < nulls_.size() && (nulls_[index / 64] >> (index % 64) & 1U);
}

bool StoredColumn::isNull(int row) const
{
    // A column without NULLs answers from the count alone and skips the run search.
    return nullCount_ > 0 && nullAt(valueIndex(row));
}

core::Variant StoredColumn::value(int row) const
{
    if (isNull(row))
        return core::Variant::null();
    const std::size_t i = valueIndex(row);
    switch (storage_) {
    case Storage::Int16:
        return core::Variant::smallInt(static_cast<qint16>(values_[i]));
    case Storage::Int32:
        return core::Variant(static_cast<int>(values_[i]));
    case Storage::Int64:
        return core::Variant(static_cast<long long>(values_[i]));
    case Storage::Float32:
        return core::Variant::single(floats_[i]);
    case Storage::Float64:
        return core::Variant(doubles_[i]);
    case Storage::Numeric:
        if (scaleAt(i) != WideScale)
            return core::Variant(core::Decimal::fromScaled(values_[i], scaleAt(i)));
        // The text kept for a wide decimal is parsed again on each call; what Decimal cannot hold
        // falls back to a double.
        if (const auto wide = core::Decimal::fromText(decimalText(row)))
            return core::Variant(*wide);
        return core::Variant(asFloat(row)); // NaN, or beyond 38 integer digits
    case Storage::Timestamp:
        return core::Variant(core::DateTime::fromMSecs(values_[i]));
    case Storage::Date:
        return core::Variant(core::DateTime(static_cast<double>(values_[i])));
    case Storage::Boolean:
        return core::Variant(values_[i] != 0);
    case Storage::Text: {
        const std::string_view s = textAt(i);
        return core::Variant(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
    }
    case Storage::Bytes: {
        const std::string_view s = textAt(i);
        // Latin-1 maps each byte to one character, so binary data keeps its length and every byte
        // value.
        return core::Variant::ansiString(QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())));
    }
    }
    return core::Variant::null();
}

double StoredColumn::asFloat(int row) const
{
    if (isNull(row))
        return 0.0;
    const std::size_t i = valueIndex(row);
    switch (storage_) {
    case Storage::Float64:
        return doubles_[i];
    case Storage::Float32:
        return floats_[i];
    case Storage::Numeric: {
        // 10^22 is the largest power of ten a double holds exactly, and integers below 2^53 are
        // exact too, so the single division rounds only once: 12345 at scale 2 gives 123.45.
        const int scale = scaleAt(i);
        // For a wide value this is a text offset, not a number; the WideScale test keeps it out of
        // the division.
        const std::int64_t mantissa = values_[i];
        // Both operands exact: the quotient is the double nearest the decimal.
        if (scale != WideScale && scale <= 22 && mantissa < (std::int64_t(1) << 53) &&
            mantissa > -(std::int64_t(1) << 53))
            return static_cast<double>(mantissa) / value_text::pow10(scale);
        return std::strtod(decimalText(row).toLatin1().constData(), nullptr);
    }
    default:
        // value() comes back to asFloat only for Numeric storage, which is handled above, so the
        // two cannot call each other endlessly.
        return value(row).toDouble();
    }
}

// Does not look at the null flag, so a caller has to rule out NULL first, as decimalText does.
std::optional<qint64> StoredColumn::exactInteger(int row) const
{
    switch (storage_) {
    case Storage::Int16:
    case Storage::Int32:
    case Storage::Int64:
        return values_[valueIndex(row)];
    default:
        return std::nullopt;
    }
}

QString StoredColumn::decimalText(int row) const
{
    if (isNull(row))
        return QString();
    switch (storage_) {
    case Storage::Int16:
    case Storage::Int32:
    case Storage::Int64:
        // The dereference holds because exactInteger has a value for exactly these three storages.
        return QString::number(*exactInteger(row));
    case Storage::Float32:
    case Storage::Float64:
        return core::floatToDecimalText(asFloat(row));
    case Storage::Numeric: {
        const std::size_t i = valueIndex(row);
        if (scaleAt(i) == WideScale) {
            const std::string_view text = textAt(i);
            return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
        }
        return QString::fromStdString(value_text::scaledToText(values_[i], scaleAt(i)));
    }
    default:
        return value(row).toString();
    }
}

QByteArray StoredColumn::bytes(int row) const
{
    // Stored bytes are returned directly, without a detour through QString that could alter
    // invalid UTF-8.
    if (storage_ == Storage::Text || storage_ == Storage::Bytes) {
        const std::string_view s = textAt(valueIndex(row));
        return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
    }
    return value(row).toString().toUtf8();
}

// Counts reserved capacity rather than filled size, so the figure can drop after finish.
std::size_t StoredColumn::memoryBytes() const
{
    return sizeof(*this) + capacityBytes(runStarts_) + values_.capacityBytes() + capacityBytes(floats_) +
           capacityBytes(doubles_) + scales_.capacityBytes() + capacityBytes(nulls_) + texts_.memoryBytes();
}

} // namespace db
