/*
 * Reads one column at its query's current row and converts the cell to the type asked for. A Field
 * holds no cell data: the row, edits, stored columns and captions belong to the Query, so results
 * change as the query moves. The readers that go to the stored column directly look for an edited
 * value first, and without a current row they return a null or default value.
 */
#include "platform/db/field.h"

#include "platform/core/format.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "platform/db/result_store.h"

namespace db {

Field::Field(Query& query, int index, const QString& name, FieldType type)
    : query_(query), index_(index), name_(name), type_(type)
{}

QString Field::displayName() const
{
    // Keys are upper-cased, so a caption set for "Total" is also found for "TOTAL". Using find()
    // keeps a read from adding an entry.
    const auto it = query_.displayNames_.find(name_.toUpper());
    return it == query_.displayNames_.end() ? name_ : it->second;
}

void Field::setDisplayName(const QString& displayName)
{
    query_.displayNames_[name_.toUpper()] = displayName;
}

core::Variant Field::value() const
{
    const int row = query_.currentRow();
    return row < 0 ? core::Variant::null() : query_.cellValue(row, index_);
}

bool Field::isNull() const
{
    return value().isNull();
}

double Field::asFloat() const
{
    const int row = query_.currentRow();
    if (row < 0)
        return 0.0;
    if (const core::Variant* edited = query_.editedValue(row, index_))
        return edited->isNull() ? 0.0 : edited->toDouble();
    const StoredColumn& column = query_.store_->column(index_);
    // A text column is converted through its Variant; the other types use the column's own
    // conversion.
    if (type_ == FieldType::String)
        return column.isNull(row) ? 0.0 : column.value(row).toDouble();
    return column.asFloat(row);
}

qint64 Field::asInteger() const
{
    const int row = query_.currentRow();
    if (row < 0)
        return 0;
    // Prefers the column's exact integer to a conversion through Variant. An edited cell, or a row
    // for which the column offers none, falls through to value().
    if (!query_.editedValue(row, index_)) {
        if (const auto exact = query_.store_->column(index_).exactInteger(row))
            return *exact;
    }
    const core::Variant v = value();
    return v.isNull() ? 0 : v.toInt64();
}

QString Field::asString() const
{
    return value().toString();
}

QString Field::asDecimalText() const
{
    const int row = query_.currentRow();
    if (row < 0)
        return QString();
    const bool numeric =
        type_ == FieldType::Integer || type_ == FieldType::Float || type_ == FieldType::Numeric;
    if (const core::Variant* edited = query_.editedValue(row, index_)) {
        if (edited->isNull())
            return QString();
        // Goes by the kind of the edited value, not the field's type, since setValue() takes any
        // Variant: a number put into a String field still gives decimal text.
        return edited->isNumeric() ? edited->toDecimal().toText() : edited->toString();
    }
    return numeric ? query_.store_->column(index_).decimalText(row) : asString();
}

core::DateTime Field::asDateTime() const
{
    const core::Variant v = value();
    return v.isNull() ? core::DateTime() : v.toDateTime();
}

core::Currency Field::asCurrency() const
{
    const int row = query_.currentRow();
    // isNull() reads through value(), so the stored text below is not parsed for a null cell.
    if (row < 0 || isNull())
        return core::Currency();
    // An unedited NUMERIC is parsed from its decimal text, avoiding a detour through a Variant; if
    // that yields no Currency, the Variant conversion decides.
    if (!query_.editedValue(row, index_) && type_ == FieldType::Numeric) {
        if (const auto exact =
                core::Currency::fromDecimalText(query_.store_->column(index_).decimalText(row)))
            return *exact;
    }
    return value().toCurrency();
}

QByteArray Field::asBlob() const
{
    const int row = query_.currentRow();
    if (row < 0)
        return QByteArray();
    // An edited cell yields the UTF-8 bytes of its text, even in a Blob column.
    if (const core::Variant* edited = query_.editedValue(row, index_))
        return edited->toString().toUtf8();
    return query_.store_->column(index_).isNull(row) ? QByteArray()
                                                     : query_.store_->column(index_).bytes(row);
}

bool Field::asBoolean() const
{
    const core::Variant v = value();
    return !v.isNull() && v.toBool();
}

void Field::setValue(const core::Variant& value)
{
    if (query_.state() != Query::State::Edit)
        throw DatabaseError(QStringLiteral("A consulta não está em modo de edição"));
    // Kept per column, so a second call before post() replaces the first value.
    query_.pending_[index_] = value;
}

} // namespace db
