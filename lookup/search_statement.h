#pragma once

#include "platform/db/field.h"
#include "platform/db/sql/statement_lines.h"

#include <QString>
#include <QStringList>

namespace lookup {

// The lookup dialogs keep their working statement as lines of a fixed shape:
//   wrapper opening, the caller's statement, wrapper closing,
//   WHERE marker, [search condition], ORDER BY marker, [sort line]
// (the markers of db::sql). The search and the sort (db::sql::orderByColumn)
// edit those lines in place, so a search keeps the current sort and a sort
// keeps the current search.

// The bound parameter that carries the search text. The typed text never
// enters the statement's text.
inline const QString kSearchParam = QStringLiteral("VALOR_PESQUISA");

// The search operators, in the order of the usual operator list, and in the
// order of the older dialog, which starts with "Contendo".
const QStringList& searchOperators();
const QStringList& searchOperatorsContainingFirst();

enum class CaseOption { Upper, Lower, Identical };

// The comparison part of a search condition: the operator followed by the
// bound parameter, and the value to bind to it. The search text is trimmed;
// the LIKE operators wrap it in '%' ('%' and '_' typed by the user keep their
// LIKE meaning). Throws core::Error for an operator outside the fixed list.
struct Comparison {
    QString text;  // e.g. "LIKE :VALOR_PESQUISA"
    QString value; // e.g. "%ABC%"
};
Comparison Predicado(const QString& operador, const QString& valor);

// The search condition line for a column of the statement's result, and the
// value to bind. With the upper- or lower-case option the column's text is
// compared in that case with the search text converted likewise; with the
// identical option the column is compared as it is. Columns that are not
// text are compared through their text for LIKE and the case options (dates
// as dd/mm/yyyy); comparison operators on the identical column let the server
// convert the text to the column's type.
struct SearchColumn {
    QString name;
    db::FieldType type = db::FieldType::String;
};
Comparison searchCondition(const SearchColumn& column, CaseOption caseOption, const QString& operador,
                           const QString& text);

// The base statement: opening, the caller's statement, closing and both
// markers.
QStringList baseStatement(const QString& opening, const QString& callerSql, const QString& closing);

// Replaces the search condition (the lines between the two markers of a
// base statement) by one condition line.
void replaceSearchCondition(QStringList& lines, const QString& conditionLine);

} // namespace lookup
