/*
 * Starts the query's open asynchronously and hands the pending open to the progress runner, owning
 * it until that call returns or throws.
 */
#include "statement/form/statement_open.h"

#include "platform/db/pending_open.h"
#include "platform/db/query.h"
#include "platform/ui/database_work.h"

#include <memory>

namespace statement {

void openStatement(db::Query& query, QWidget* form)
{
    const std::unique_ptr<db::PendingOpen> pending = query.openAsync();
    ui::runDatabaseWork(*pending, form, QStringLiteral("Demonstrativo de Resultado de Vendas"));
}

} // namespace statement
