#include "statement/run/statement_binding.h"

#include "platform/db/query.h"
#include "statement/request_fields.h"

#include <QSet>

namespace statement {

void bindStatement(db::Query& query, const Request& request, const ListFlags& lists)
{
    query.close();
    QSet<QString> declared;
    for (const QString& name : query.paramNames())
        declared.insert(name.toUpper());
    for (const RequestField& field : requestFields()) {
        for (const Parameter& parameter : field.parameters) {
            const QString name = QLatin1String(parameter.name);
            if (declared.contains(name))
                query.param(name).setValue(parameter.value(request, lists));
        }
    }
}

} // namespace statement
