/*
 * Turns a memo of typed codes into the rows of a work-table list and the text the report header
 * shows for it. Each line is looked up first, and the codes are stored only after the last one is
 * found.
 */
#include "statement/form/filter_lists.h"

#include "module/routines.h"
#include "platform/core/abort.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"

#include <QPlainTextEdit>

namespace statement {

FilterListResult writeFilterList(const FilterList& list)
{
    FilterListResult result;
    // Cleared before the memo is examined, so an empty memo also drops the codes of an earlier
    // run.
    ClearInList(list.key);
    const QString text = list.memo->toPlainText();
    if (text.trimmed().isEmpty()) {
        result.header = QStringLiteral("<Todas>");
        return result;
    }
    result.flag = 1;
    db::Query& lookup = *list.lookup;
    // The lists hold numbers, whatever the column's own type; all of them go
    // to the work table in one statement once every line is known.
    QList<double> codes;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty())
            continue;
        lookup.close();
        lookup.param(list.param).setString(line);
        lookup.open();
        if (lookup.isEmpty()) {
            ui::Dialogs::instance().error(list.messagePrefix + line + QStringLiteral(") não cadastrada!"));
            list.memo->setFocus();
            core::abort();
        }
        codes << lookup.field(list.codeColumn).asFloat();
        if (codes.size() > 1)
            result.header += QStringLiteral(" - ");
        result.header += lookup.field(list.shownColumn).asString();
    }
    AddNumbersToInList(list.key, codes);
    // The look-up still stands on the row of the last line looked up. The same code typed twice
    // counts as two and gives the joined text.
    if (codes.size() == 1)
        result.header = lookup.field(list.descriptionColumn).asString();
    return result;
}

} // namespace statement
