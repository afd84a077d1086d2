#pragma once

#include "platform/core/currency.h"
#include "platform/core/date_time.h"
#include "platform/core/variant.h"

#include <QByteArray>
#include <QString>

#include <libpq-fe.h>

#include <optional>

namespace db {

// A named statement parameter. Values always travel as bound parameters with
// an explicit type: a float as NUMERIC in its shortest round-trip decimal
// text (so server arithmetic stays decimal), an integer as INT8, text as
// TEXT, a date-time as TIMESTAMP (without time zone), a Boolean as BOOLEAN,
// currency as NUMERIC; null and never-bound parameters go as NULL of unknown
// type, so the server infers it. setUntypedText() sends text of unknown type,
// which the server converts to whatever type the context needs (as Oracle
// converts text implicitly), e.g. a code typed as text compared with a
// numeric column.
class Param {
public:
    enum class Type { Unbound, Null, Float, Integer, String, UntypedText, DateTime, Boolean, Currency };

    explicit Param(const QString& name) : name_(name) {}

    const QString& name() const { return name_; }
    Type type() const { return type_; }
    bool isBound() const { return type_ != Type::Unbound; }
    bool isNull() const { return type_ == Type::Unbound || type_ == Type::Null; }

    void setFloat(double value);
    void setInteger(qint64 value);
    void setString(const QString& value);
    void setUntypedText(const QString& value);
    void setDateTime(core::DateTime value);
    void setBoolean(bool value);
    void setCurrency(core::Currency value);
    void setNull();
    // By kind: integers -> INT8, Single/Double -> NUMERIC, Currency and
    // Decimal -> NUMERIC (exact), Date -> TIMESTAMP, text kinds -> TEXT,
    // Boolean -> BOOLEAN, Null/Empty -> NULL.
    void setValue(const core::Variant& value);
    void clear(); // back to never bound (NULL)

    core::Variant value() const;

    // The wire form: type OID (0 = unknown) and text (nullopt for NULL).
    Oid typeOid() const;
    std::optional<QByteArray> wireText() const;

private:
    QString name_;
    Type type_ = Type::Unbound;
    core::Variant value_;
};

} // namespace db
