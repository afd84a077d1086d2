#pragma once

// The module's shared database routines. Each creates a temporary query on
// the alias "Data_Base", runs one statement, copies out what it needs and
// frees the query, also when the statement fails.

#include "platform/core/date_time.h"
#include "platform/core/variant.h"

#include <QImage>
#include <QString>

// The company's name in upper case; "<Todas>" for a code <= 0 (without
// touching the database); empty for an unknown code.
QString GetCompanyName(double codigoEmpresa);

// The current company's logo; a null image when it has none, when the
// stored picture cannot be read, or on any error (never raises).
QImage GetCompanyLogo();

// The value of `column` in the first row of `table` whose `keyColumn`
// equals `key` (sent as a bound value), further restricted by
// `extraCondition` when it is not empty; Null when there is no such row or
// the value is null. A Null, Empty or empty-text key finds no row. Table and column names and the extra
// condition are written by the calling code, never typed by the user.
core::Variant LookupValue(const QString& table, const QString& column, const QString& keyColumn,
                          const QString& extraCondition, const core::Variant& key);

// The current company of the database session (Null when none is set).
core::Variant GetCurrentCompany();

// The database server's clock.
core::DateTime GetServerDateTime();

// Empties the IN-list `chave` of the session's work table.
void ClearInList(int chave);

// Adds a member to the IN-list `chave`: numbers go to NUMERO, dates to DATA,
// text to CARACTER; any other kind raises "Tipo de dado inválido!".
void AddToInList(int chave, const core::Variant& value);

// The parameters the host left in norva.norva_session ("*BDE*" rows, in
// n_value order) as "NAME=value" lines separated by CR LF; the rows read
// are deleted (when there are none, nothing is written).
QString ReadHostSessionParams();
