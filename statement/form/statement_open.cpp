#include "statement/form/statement_open.h"

#include "platform/db/query.h"

namespace statement {

void openStatement(db::Query& query, QWidget*)
{
    query.open();
}

} // namespace statement
