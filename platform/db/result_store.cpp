#include "platform/db/result_store.h"

#include "platform/core/format.h"
#include "platform/db/database_error.h"
#include "platform/db/type_oids.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

namespace db {

namespace {

constexpr std::int64_t MSecsPerDay = 86400000;
constexpr int DaysFrom1899To1970 = 25569;
constexpr std::int8_t WideScale = -1; // marks a NUMERIC kept as text

using Storage = StoredColumn::Storage;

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

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's method).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The number written by `count` ASCII digits at `at`, or -1.
int digitsAt(std::string_view s, std::size_t at, std::size_t count)
{
    if (at + count > s.size())
        return -1;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        const unsigned digit = static_cast<unsigned>(s[i] - '0');
        if (digit > 9)
            return -1;
        value = value * 10 + static_cast<int>(digit);
    }
    return value;
}

// "YYYY-MM-DD" (ISO DateStyle) -> days since 30/12/1899. Consecutive rows
// often share a date, so the last conversion is remembered.
bool parseDate(std::string_view s, std::int64_t& days)
{
    thread_local char lastText[10] = {};
    thread_local std::int64_t lastDays = 0;
    if (s.size() != 10 || s[4] != '-' || s[7] != '-')
        return false;
    if (std::memcmp(s.data(), lastText, 10) == 0) {
        days = lastDays;
        return true;
    }
    const int y = digitsAt(s, 0, 4);
    const int m = digitsAt(s, 5, 2);
    const int d = digitsAt(s, 8, 2);
    if (y < 0 || m < 1 || m > 12 || d < 1 || d > 31)
        return false;
    days = daysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) + DaysFrom1899To1970;
    std::memcpy(lastText, s.data(), 10);
    lastDays = days;
    return true;
}

// "YYYY-MM-DD HH:MM:SS[.ffffff][+zz]" -> milliseconds since 30/12/1899,
// rounded to the millisecond; a zone suffix is the session's and ignored.
bool parseTimestamp(std::string_view s, std::int64_t& msecs)
{
    std::int64_t days = 0;
    if (s.size() < 19 || s[10] != ' ' || s[13] != ':' || s[16] != ':' || !parseDate(s.substr(0, 10), days))
        return false;
    const int h = digitsAt(s, 11, 2);
    const int mi = digitsAt(s, 14, 2);
    const int sec = digitsAt(s, 17, 2);
    if (h < 0 || mi < 0 || sec < 0 || s.find("BC", 19) != std::string_view::npos)
        return false;
    std::int64_t micros = 0;
    std::size_t i = 19;
    if (i < s.size() && s[i] == '.') {
        int digits = 0;
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digits)
            if (digits < 6)
                micros = micros * 10 + (s[i] - '0');
        for (; digits < 6; ++digits)
            micros *= 10;
    }
    msecs = days * MSecsPerDay + ((h * 60LL + mi) * 60LL + sec) * 1000LL + (micros + 500) / 1000;
    return true;
}

// NUMERIC text ("-123.4500") -> mantissa and scale, when it fits 18 digits.
bool parseNumeric(std::string_view s, std::int64_t& mantissa, std::int8_t& scale)
{
    std::size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (negative)
        ++i;
    std::int64_t value = 0;
    int significant = 0;
    int decimals = 0;
    bool point = false;
    bool anyDigit = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        anyDigit = true;
        if (point)
            ++decimals;
        if (significant > 0 || c != '0')
            ++significant;
        if (significant > 18 || decimals > 127)
            return false;
        value = value * 10 + (c - '0');
    }
    if (!anyDigit)
        return false;
    mantissa = negative ? -value : value;
    scale = static_cast<std::int8_t>(decimals);
    return true;
}

std::string scaledToText(std::int64_t mantissa, int scale)
{
    // At most 18 digits: the magnitude always fits.
    std::string digits = std::to_string(mantissa < 0 ? -mantissa : mantissa);
    if (scale > 0) {
        if (digits.size() <= static_cast<std::size_t>(scale))
            digits.insert(0, static_cast<std::size_t>(scale) - digits.size() + 1, '0');
        digits.insert(digits.size() - static_cast<std::size_t>(scale), 1, '.');
    }
    return mantissa < 0 ? "-" + digits : digits;
}

double pow10(int exponent)
{
    static const double table[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return table[exponent];
}

[[noreturn]] void unreadable(const QString& column, std::string_view text)
{
    throw DatabaseError(
        QStringLiteral("Valor '%1' da coluna %2 não pode ser lido")
            .arg(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), column));
}

// Integers must parse; floats may also be "Infinity", "-Infinity", "NaN".
template <typename T>
T parseNonFiniteFloat(std::string_view s, const QString& column)
{
    if constexpr (std::is_floating_point_v<T>) {
        if (s == "NaN")
            return std::numeric_limits<T>::quiet_NaN();
        if (s == "Infinity")
            return std::numeric_limits<T>::infinity();
        if (s == "-Infinity")
            return -std::numeric_limits<T>::infinity();
    }
    unreadable(column, s);
}

template <typename T>
std::size_t vectorBytes(const LargeBuffer<T>& v)
{
    return v.capacity() * sizeof(T);
}

} // namespace

StoredColumn::StoredColumn(const QString& name, Oid typeOid) : name_(name), storage_(storageFor(typeOid)) {}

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

void StoredColumn::markNull(int row)
{
    const auto r = static_cast<std::size_t>(row);
    if (r / 64 >= nulls_.size())
        nulls_.resize(r / 64 + 1);
    nulls_[r / 64] |= std::uint64_t(1) << (r % 64);
}

namespace {

// Calls visit(text, isNull, row) for one column of single-row results, the
// first being row `firstRow`; returns the bytes of text visited.
template <typename Visit>
std::size_t forEachValue(const PGresult* const* rows, int count, int column, int firstRow, Visit visit)
{
    std::size_t bytes = 0;
    for (int i = 0; i < count; ++i) {
        const PGresult* result = rows[i];
        const int length = PQgetlength(result, 0, column);
        // Only an empty value can be a NULL.
        const bool isNull = length == 0 && PQgetisnull(result, 0, column) != 0;
        const char* text = PQgetvalue(result, 0, column);
        bytes += static_cast<std::size_t>(length);
        visit(std::string_view(text, static_cast<std::size_t>(length)), isNull, firstRow + i);
    }
    return bytes;
}

template <typename T>
std::size_t appendNumbers(LargeBuffer<T>& target, const PGresult* const* rows, int count, int column,
                          int firstRow, StoredColumn& owner, const QString& name)
{
    return forEachValue(rows, count, column, firstRow, [&](std::string_view s, bool isNull, int row) {
        T v = 0;
        if (isNull)
            owner.markNull(row);
        else if (std::from_chars(s.data(), s.data() + s.size(), v).ec != std::errc())
            v = parseNonFiniteFloat<T>(s, name);
        target.push_back(v);
    });
}

} // namespace

void StoredColumn::appendRows(const PGresult* const* rows, int count, int column)
{
    const int first = rows_;
    rows_ += count;
    std::size_t& bytes = textBytes_;
    switch (storage_) {
    case Storage::Int16:
        bytes += appendNumbers(int16_, rows, count, column, first, *this, name_);
        break;
    case Storage::Int32:
        bytes += appendNumbers(int32_, rows, count, column, first, *this, name_);
        break;
    case Storage::Int64:
        bytes += appendNumbers(int64_, rows, count, column, first, *this, name_);
        break;
    case Storage::Float32:
        bytes += appendNumbers(float32_, rows, count, column, first, *this, name_);
        break;
    case Storage::Float64:
        bytes += appendNumbers(float64_, rows, count, column, first, *this, name_);
        break;
    case Storage::Numeric:
        bytes += forEachValue(rows, count, column, first, [&](std::string_view s, bool isNull, int row) {
            std::int64_t mantissa = 0;
            std::int8_t scale = 0;
            if (isNull) {
                markNull(row);
                if (!scale_.empty())
                    scale_.push_back(0);
            } else {
                if (!parseNumeric(s, mantissa, scale)) {
                    mantissa = static_cast<std::int64_t>(storeText(s));
                    scale = WideScale;
                }
                recordScale(row, scale);
            }
            int64_.push_back(mantissa);
        });
        break;
    case Storage::Timestamp:
        bytes += forEachValue(rows, count, column, first, [&](std::string_view s, bool isNull, int row) {
            std::int64_t ms = 0;
            if (isNull)
                markNull(row);
            else if (!parseTimestamp(s, ms))
                readInfinityAsNull(s, row);
            int64_.push_back(ms);
        });
        break;
    case Storage::Date:
        bytes += forEachValue(rows, count, column, first, [&](std::string_view s, bool isNull, int row) {
            std::int64_t days = 0;
            if (isNull)
                markNull(row);
            else if (!parseDate(s, days))
                readInfinityAsNull(s, row);
            int32_.push_back(static_cast<std::int32_t>(days));
        });
        break;
    case Storage::Boolean:
        bytes += forEachValue(rows, count, column, first, [&](std::string_view s, bool isNull, int row) {
            if (isNull)
                markNull(row);
            bool_.push_back(!isNull && !s.empty() && s[0] == 't' ? 1 : 0);
        });
        break;
    case Storage::Text:
        bytes += forEachValue(rows, count, column, first, [&](std::string_view s, bool isNull, int row) {
            if (isNull)
                markNull(row);
            appendText(s);
        });
        break;
    case Storage::Bytes:
        bytes += forEachValue(rows, count, column, first, [&](std::string_view s, bool isNull, int row) {
            if (isNull) {
                markNull(row);
                appendText({});
                return;
            }
            std::size_t size = 0;
            unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(s.data()), &size);
            if (!raw)
                unreadable(name_, s);
            appendText(std::string_view(reinterpret_cast<const char*>(raw), size));
            PQfreemem(raw);
        });
        break;
    }
}

// A row equal to the row before shares its value: grouped results repeat
// their group's texts, and parameter echoes are the same on every row.
void StoredColumn::appendText(std::string_view value)
{
    if (!offsets_.empty()) {
        const std::uint32_t previous = offsets_[offsets_.size() - 1];
        if (textAt(previous) == value) {
            offsets_.push_back(previous);
            return;
        }
    }
    offsets_.push_back(static_cast<std::uint32_t>(storeText(value)));
}

// Appends the value after its length; returns where it starts.
std::size_t StoredColumn::storeText(std::string_view value)
{
    const std::size_t offset = text_.size();
    if (offset > std::numeric_limits<std::uint32_t>::max())
        throw DatabaseError(QStringLiteral("Resultado grande demais na coluna %1").arg(name_));
    char length[10];
    std::size_t used = 0;
    std::size_t rest = value.size();
    do {
        length[used++] = static_cast<char>((rest & 0x7F) | (rest > 0x7F ? 0x80 : 0));
        rest >>= 7;
    } while (rest);
    text_.append(length, used);
    text_.append(value.data(), value.size());
    return offset;
}

std::string_view StoredColumn::textAt(std::size_t offset) const
{
    const char* at = text_.data() + offset;
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*at++);
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            break;
    }
    return std::string_view(at, length);
}

std::string_view StoredColumn::rowText(int row) const
{
    return textAt(offsets_[static_cast<std::size_t>(row)]);
}

// Numeric columns mostly keep one scale for all rows (a rounded or typed
// column): the per-row scales are only written once a row differs.
void StoredColumn::recordScale(int row, std::int8_t scale)
{
    if (!scaleKnown_) {
        commonScale_ = scale;
        scaleKnown_ = true;
    }
    if (scale_.empty()) {
        if (scale == commonScale_)
            return;
        scale_.resize(static_cast<std::size_t>(row));
        std::memset(scale_.data(), commonScale_, static_cast<std::size_t>(row));
    }
    scale_.push_back(scale);
}

int StoredColumn::scaleAt(std::size_t row) const
{
    return scale_.empty() ? commonScale_ : scale_[row];
}

void StoredColumn::readInfinityAsNull(std::string_view s, int row)
{
    if (s != "infinity" && s != "-infinity")
        throw DatabaseError(QStringLiteral("Data '%1' da coluna %2 em formato não suportado "
                                           "(a sessão deve usar DateStyle ISO)")
                                .arg(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())), name_));
    markNull(row);
}

void StoredColumn::finish()
{
    if (!nulls_.empty())
        nulls_.resize((static_cast<std::size_t>(rows_) + 63) / 64);
    // Growth reserves up to twice what was filled; give the rest back.
    const auto shrink = [](auto&... buffers) { (buffers.shrink_to_fit(), ...); };
    shrink(nulls_, int16_, int32_, int64_, float32_, float64_, scale_, bool_, offsets_, text_);
}

bool StoredColumn::isNull(int row) const
{
    const auto r = static_cast<std::size_t>(row);
    return !nulls_.empty() && (nulls_[r / 64] >> (r % 64) & 1U);
}

core::Variant StoredColumn::value(int row) const
{
    if (isNull(row))
        return core::Variant::null();
    const auto r = static_cast<std::size_t>(row);
    switch (storage_) {
    case Storage::Int16:
        return core::Variant::smallInt(int16_[r]);
    case Storage::Int32:
        return core::Variant(static_cast<int>(int32_[r]));
    case Storage::Int64:
        return core::Variant(static_cast<long long>(int64_[r]));
    case Storage::Float32:
        return core::Variant::single(float32_[r]);
    case Storage::Float64:
        return core::Variant(float64_[r]);
    case Storage::Numeric:
        if (scaleAt(r) != WideScale)
            return core::Variant(core::Decimal::fromScaled(int64_[r], scaleAt(r)));
        if (const auto wide = core::Decimal::fromText(decimalText(row)))
            return core::Variant(*wide);
        return core::Variant(asFloat(row)); // NaN, or beyond 38 integer digits
    case Storage::Timestamp:
        return core::Variant(core::DateTime::fromMSecs(int64_[r]));
    case Storage::Date:
        return core::Variant(core::DateTime(static_cast<double>(int32_[r])));
    case Storage::Boolean:
        return core::Variant(bool_[r] != 0);
    case Storage::Text: {
        const std::string_view s = rowText(row);
        return core::Variant(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
    }
    case Storage::Bytes: {
        const std::string_view s = rowText(row);
        return core::Variant::ansiString(QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())));
    }
    }
    return core::Variant::null();
}

double StoredColumn::asFloat(int row) const
{
    if (isNull(row))
        return 0.0;
    const auto r = static_cast<std::size_t>(row);
    switch (storage_) {
    case Storage::Float64:
        return float64_[r];
    case Storage::Float32:
        return float32_[r];
    case Storage::Numeric: {
        const int scale = scaleAt(r);
        const std::int64_t mantissa = int64_[r];
        // Both operands exact: the quotient is the double nearest the decimal.
        if (scale != WideScale && scale <= 22 && mantissa < (std::int64_t(1) << 53) &&
            mantissa > -(std::int64_t(1) << 53))
            return static_cast<double>(mantissa) / pow10(scale);
        return std::strtod(decimalText(row).toLatin1().constData(), nullptr);
    }
    default:
        return value(row).toDouble();
    }
}

std::optional<qint64> StoredColumn::exactInteger(int row) const
{
    const auto r = static_cast<std::size_t>(row);
    switch (storage_) {
    case Storage::Int16:
        return int16_[r];
    case Storage::Int32:
        return int32_[r];
    case Storage::Int64:
        return int64_[r];
    default:
        return std::nullopt;
    }
}

QString StoredColumn::decimalText(int row) const
{
    if (isNull(row))
        return QString();
    const auto r = static_cast<std::size_t>(row);
    switch (storage_) {
    case Storage::Int16:
    case Storage::Int32:
    case Storage::Int64:
        return QString::number(*exactInteger(row));
    case Storage::Float32:
    case Storage::Float64:
        return core::floatToDecimalText(asFloat(row));
    case Storage::Numeric:
        if (scaleAt(r) == WideScale) {
            const std::string_view text = textAt(static_cast<std::size_t>(int64_[r]));
            return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
        }
        return QString::fromStdString(scaledToText(int64_[r], scaleAt(r)));
    default:
        return value(row).toString();
    }
}

QByteArray StoredColumn::bytes(int row) const
{
    if (storage_ == Storage::Text || storage_ == Storage::Bytes) {
        const std::string_view s = rowText(row);
        return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
    }
    return value(row).toString().toUtf8();
}

std::size_t StoredColumn::memoryBytes() const
{
    return sizeof(*this) + vectorBytes(nulls_) + vectorBytes(int16_) + vectorBytes(int32_) +
           vectorBytes(int64_) + vectorBytes(float32_) + vectorBytes(float64_) + vectorBytes(scale_) +
           vectorBytes(bool_) + vectorBytes(offsets_) + vectorBytes(text_);
}

ResultStore::ResultStore(const PGresult* description)
{
    const int columns = PQnfields(description);
    columns_.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c)
        columns_.emplace_back(QString::fromUtf8(PQfname(description, c)), PQftype(description, c));
}

void ResultStore::appendRows(const PGresult* const* rows, int count)
{
    // Column by column: tight loops per type while the rows stay in cache.
    for (std::size_t c = 0; c < columns_.size(); ++c)
        columns_[c].appendRows(rows, count, static_cast<int>(c));
    rows_ += count;
}

void ResultStore::finish()
{
    for (StoredColumn& column : columns_)
        column.finish();
}

std::size_t ResultStore::memoryBytes() const
{
    std::size_t bytes = sizeof(*this);
    for (const StoredColumn& column : columns_)
        bytes += column.memoryBytes();
    return bytes;
}

std::size_t ResultStore::textBytes() const
{
    std::size_t bytes = 0;
    for (const StoredColumn& column : columns_)
        bytes += column.textBytes();
    return bytes;
}

} // namespace db
