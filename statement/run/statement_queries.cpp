/*
 * Loads the SQL of every query once, at construction, and finds a query again by its name. The
 * name given to load() both selects the SQL text and becomes the key that named() compares. No
 * query is opened or bound here; that is left to the callers.
 */
#include "statement/run/statement_queries.h"

#include "database/sql/statement_sql.h"

#include <stdexcept>

namespace statement {
namespace {

void load(db::Query& query, const QString& name)
{
    query.setName(name);
    query.setSql(statementSql(name));
}

} // namespace

StatementQueries::StatementQueries()
{
    load(Q_Relatorio, QStringLiteral("Q_Relatorio"));
    load(Q_RelatorioSintetico, QStringLiteral("Q_RelatorioSintetico"));
    load(Q_RelatorioSinteticoCliente, QStringLiteral("Q_RelatorioSinteticoCliente"));
    load(Q_Devolucoes, QStringLiteral("Q_Devolucoes"));
    load(Q_DevolucaoSintetico, QStringLiteral("Q_DevolucaoSintetico"));
    load(Q_DevolucaoSinteticoCliente, QStringLiteral("Q_DevolucaoSinteticoCliente"));
    load(Q_ResumoProduto, QStringLiteral("Q_ResumoProduto"));
    load(Q_Empresa, QStringLiteral("Q_Empresa"));
    load(qryCatSaida, QStringLiteral("qryCatSaida"));
    load(qryCatEntrada, QStringLiteral("qryCatEntrada"));
    load(qryLinha, QStringLiteral("qryLinha"));
}

// The match is exact, including letter case. The reference points to a member, so it lives as long
// as this object.
db::Query& StatementQueries::named(const QString& name)
{
    // A new query needs an entry here as well as a load() in the constructor, or its name ends in
    // the exception below.
    for (db::Query* query : {&Q_Relatorio, &Q_RelatorioSintetico, &Q_RelatorioSinteticoCliente, &Q_Devolucoes,
                             &Q_DevolucaoSintetico, &Q_DevolucaoSinteticoCliente, &Q_ResumoProduto, &Q_Empresa,
                             &qryCatSaida, &qryCatEntrada, &qryLinha}) {
        if (query->name() == name)
            return *query;
    }
    throw std::out_of_range("no statement " + name.toStdString());
}

} // namespace statement
