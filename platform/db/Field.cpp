#include "db/Field.h"

#include "db/DatabaseError.h"
#include "db/Query.h"

namespace db {

Field::Field(Query& query, int index, const QString& name, FieldType type)
    : query_(query), index_(index), name_(name), type_(type)
{
}

QString Field::displayName() const { return name_; }
void Field::setDisplayName(const QString&) {}
bool Field::isNull() const { return value().isNull(); }
double Field::asFloat() const { return isNull() ? 0.0 : value().toDouble(); }
qint64 Field::asInteger() const { return isNull() ? 0 : value().toInt64(); }
QString Field::asString() const { return value().toString(); }
QString Field::asDecimalText() const { return asString(); }
core::DateTime Field::asDateTime() const { return isNull() ? core::DateTime() : value().toDateTime(); }
core::Currency Field::asCurrency() const { return isNull() ? core::Currency() : value().toCurrency(); }
QByteArray Field::asBlob() const { return asString().toUtf8(); }
bool Field::asBoolean() const { return !isNull() && value().toBool(); }
core::Variant Field::value() const { return query_.valueAt(query_.recNo() - 1, index_); }
void Field::setValue(const core::Variant&) { throw DatabaseError(QStringLiteral("não implementado")); }

} // namespace db
