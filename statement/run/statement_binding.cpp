/*
 * Fills a statement's parameters from the request and the list flags by walking the field table.
 * Parameters are matched against those the statement declares, so one table serves statements that
 * use different subsets. The query is left closed, for the caller to open.
 */
#include "statement/run/statement_binding.h"

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "statement/request_fields.h"

#include <QSet>
#include <QStringList>

namespace statement {

void bindStatement(db::Query& query, const Request& request, const ListFlags& lists)
{
    query.close();
    QSet<QString> declared;
    // Declared names are upper-cased but the table's are compared as written, so table names must
    // be in capitals to match.
    for (const QString& name : query.paramNames())
        declared.insert(name.toUpper());
    for (const RequestField& field : requestFields()) {
        for (const Parameter& parameter : field.parameters) {
            const QString name = QLatin1String(parameter.name);
            if (declared.contains(name))
                query.param(name).setValue(parameter.value(request, lists));
        }
        if (field.list && declared.contains(QLatin1String(field.list->codesParameter))) {
            // The array in its text form, of the type the statement casts it to.
            QStringList codes;
            for (const double code : lists.*field.list->codes)
                codes << core::floatToDecimalText(code);
            // Codes 1 and 25 become "{1,25}"; an empty list becomes "{}".
            query.param(QLatin1String(field.list->codesParameter))
                .setUntypedText(u'{' + codes.join(u',') + u'}');
        }
    }
}

} // namespace statement
