#pragma once

#include <QString>

namespace ui {
class DataGrid;
}

namespace lookup {

// The statement text sorted by a column, for grids whose caller wrote the
// whole statement: the statement's own ORDER BY (outside parentheses; words
// in strings, quoted names and comments do not count) is replaced by
// "order by <quoted column>" with a direction that alternates between
// ascending and descending on repeated calls for the same column; the WHERE
// condition and any LIMIT, OFFSET, FETCH or FOR clause stay.
QString sortedStatement(const QString& statement, const QString& columnName);

// Sorts a grid's query by one of its columns (see sortedStatement) and
// reopens it with the same parameter values. When the sorted statement
// fails, shows "Erro no filtro!", reopens the previous statement and ends
// the action with a silent abort.
void OrdenarPorColuna(ui::DataGrid& grid, int column);

} // namespace lookup
