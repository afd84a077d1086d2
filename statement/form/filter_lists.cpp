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
    ClearInList(list.key);
    const QString text = list.memo->toPlainText();
    if (text.trimmed().isEmpty()) {
        result.header = QStringLiteral("<Todas>");
        return result;
    }
    result.flag = 1;
    db::Query& lookup = *list.lookup;
    int values = 0;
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
        // The lists hold numbers, whatever the column's own type.
        AddToInList(list.key, lookup.field(list.codeColumn).asFloat());
        if (values++ > 0)
            result.header += QStringLiteral(" - ");
        result.header += lookup.field(list.shownColumn).asString();
    }
    if (values == 1)
        result.header = lookup.field(list.descriptionColumn).asString();
    return result;
}

} // namespace statement
