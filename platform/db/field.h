#pragma once

#include "platform/core/currency.h"
#include "platform/core/date_time.h"
#include "platform/core/variant.h"

#include <QByteArray>
#include <QString>

namespace db {

class Query;

enum class FieldType { Integer, Float, Numeric, String, DateTime, Date, Boolean, Blob, Other };

// A column of an open query, read at the query's current row. A NULL reads as
// 0, "" or 30/12/1899 through the typed readers; isNull() tells it apart.
class Field {
public:
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    const QString& name() const { return name_; }
    int index() const { return index_; }
    FieldType type() const { return type_; }

    // The caption a grid shows; the name until set. Kept for the field's name
    // across reopening the query.
    QString displayName() const;
    void setDisplayName(const QString& displayName);

    bool isNull() const;
    double asFloat() const;
    qint64 asInteger() const;      // numbers round half away from zero
    QString asString() const;      // value().toString()
    QString asDecimalText() const; // exact decimal with '.' for numbers; else asString()
    core::DateTime asDateTime() const;
    core::Currency asCurrency() const;
    QByteArray asBlob() const; // bytea decoded; text as UTF-8
    bool asBoolean() const;
    core::Variant value() const;

    // Changes the client copy of the current row; only between Query::edit()
    // and post()/cancel(). Never written to the database.
    void setValue(const core::Variant& value);

private:
    friend class Query;
    Field(Query& query, int index, const QString& name, FieldType type);

    Query& query_;
    int index_;
    QString name_;
    FieldType type_;
};

} // namespace db
