/*
 * Sorts a grid by rewriting the text of its statement and reopening the query. sortedStatement
 * splits the text at its WHERE and ORDER BY and puts it together again with the new sort;
 * OrdenarPorColuna applies the result and goes back to the previous statement if it cannot be
 * opened. The current direction is stored nowhere but in the statement text itself.
 */
#include "lookup/ordenar_por_coluna.h"

#include "lookup/dialog_parts.h"
#include "lookup/search_statement.h"
#include "platform/core/abort.h"
#include "platform/db/query.h"
#include "platform/db/sql/statement_lines.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid/data_grid.h"

namespace lookup {

namespace {
// The trailing comments mark a sort written here, and sortedStatement looks for this exact text to
// choose the next direction. Changing either constant changes what counts as already sorted.
const QString kAscending = QStringLiteral(" ASC /* ORDER ASC */");
const QString kDescending = QStringLiteral(" DESC /* ORDER DESC */");
const QString kWhere = QStringLiteral("where");
const QString kOrderBy = QStringLiteral("order by");
} // namespace

QString sortedStatement(const QString& statement, const QString& columnName)
{
    const QString lower = statement.toLower();
    const qsizetype where = lower.indexOf(kWhere);
    qsizetype orderBy = lower.indexOf(kOrderBy);
    if (orderBy >= 0 && where >= 0 && orderBy < where)
        orderBy = -1;

    const QString head = statement.left(where >= 0 ? where : orderBy >= 0 ? orderBy : statement.size());
    QString condition;
    if (where >= 0) {
        // Skips the keyword and the one character that separates it from the condition.
        const qsizetype start = where + kWhere.size() + 1;
        condition = orderBy >= 0 ? statement.mid(start, orderBy - start) : statement.mid(start);
    }
    const QString orderText =
        orderBy >= 0 ? statement.mid(orderBy + kOrderBy.size() + 1).trimmed() : QString();

    QString sorted = head;
    if (!condition.trimmed().isEmpty())
        sorted += QStringLiteral(" where ") + condition.trimmed();
    const QString quoted = db::sql::quotedIdentifier(columnName);
    // Only an ascending sort on this same column turns into a descending one. Repeated clicks on
    // column A therefore give ASC, DESC, ASC, while a click on column B starts again at ASC.
    const QString direction =
        statement.contains(QStringLiteral(" order by ") + quoted + kAscending) ? kDescending : kAscending;
    // A statement already sorted by exactly that column runs unsorted.
    if (orderText != quoted)
        sorted += QStringLiteral(" order by ") + quoted + direction;
    return sorted;
}

void OrdenarPorColuna(ui::DataGrid& grid, int column)
{
    db::Query* query = grid.query();
    if (!query || !query->isOpen() || column < 0 || column >= query->fieldCount())
        return;
    WaitCursor wait;
    // The old lines are kept for the way back, and the column name is read while the query is
    // still open.
    const QStringList previous = query->sql();
    const QString columnName = query->fieldAt(column).name();
    query->close();
    query->setSql(sortedStatement(previous.join(QLatin1Char('\n')), columnName));
    try {
        query->open();
    } catch (const std::exception&) {
        ui::Dialogs::instance().error(QStringLiteral("Erro no filtro!"));
        query->close();
        query->setSql(previous);
        query->open();
        // The grid shows the previous rows again by now; the abort stops the rest of the caller's
        // action without a second message.
        core::abort();
    }
}

} // namespace lookup
