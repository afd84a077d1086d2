/*
 * Reopens a query on the invoice items behind one printed line: the line's table picks the sales
 * or the returns SQL, and its keys become the parameters. The two branches bind different names,
 * matching the statement chosen before them.
 */
#include "statement/drill/drill_items.h"

#include "database/sql/statement_sql.h"
#include "platform/db/query.h"
#include "statement/run/report_inputs.h"

namespace statement {

void openDrillItems(db::Query& items, ReportInputs& run, const DrillLine& line)
{
    const DrillTable& table = *line.table;
    const DrillKeys& keys = line.keys;
    // The query may still be open from an earlier line, so it is closed before its SQL is
    // replaced.
    items.close();
    items.setSql(
        statementSql(table.returns ? QStringLiteral("Q_ItensDevolucao") : QStringLiteral("Q_ItensVenda")));
    const auto set = [&items](const char* name, const core::Variant& value) {
        items.param(QString::fromLatin1(name)).setValue(value);
    };
    set("ITENS_FORMA", core::Variant(table.form));
    set("ITENS_DATA_DE", keys.dateFrom);
    set("ITENS_DATA_ATE", keys.dateTo);
    set("ITENS_PRODUTO", keys.product);
    set("ITENS_UNIDADE", core::Variant(keys.unit));
    if (table.returns) {
        set("ITENS_TIPO", core::Variant(keys.returnType));
        set("ITENS_DESCRICAO_CLIENTE", core::Variant(keys.customerCaption));
    } else {
        set("ITENS_CUSTO_ARREDONDADO", core::Variant(table.costRounded ? 1 : 0));
        set("ITENS_QUEBRA", core::Variant(keys.breakFilter));
        set("ITENS_CODIGO_QUEBRA", keys.breakCode);
        set("ITENS_EMPRESA", core::Variant(keys.company));
        set("ITENS_CLIENTE", core::Variant(keys.customer));
    }
    // Opens the query, so the line's keys have to be set before it.
    run.AbrirConsulta(items);
}

} // namespace statement
