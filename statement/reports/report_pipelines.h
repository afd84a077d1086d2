#pragma once

#include "platform/report/query_pipeline.h"
#include "statement/statement_queries.h"

namespace statement {

// The reports' data pipelines over the statement form's queries (the
// original's ppBDEPipeline1 to 7 and ppBDETotal). A pipeline moves its
// query's own cursor, so the handlers read the row being printed.
struct ReportPipelines {
    explicit ReportPipelines(StatementQueries& queries)
        : relatorio(queries.Q_Relatorio)
        , relatorioSintetico(queries.Q_RelatorioSintetico)
        , relatorioSinteticoCliente(queries.Q_RelatorioSinteticoCliente)
        , devolucoes(queries.Q_Devolucoes)
        , devolucaoSintetico(queries.Q_DevolucaoSintetico)
        , devolucaoSinteticoCliente(queries.Q_DevolucaoSinteticoCliente)
        , total(queries.Q_Total)
        , resumoProduto(queries.Q_ResumoProduto)
    {}

    report::QueryPipeline relatorio;
    report::QueryPipeline relatorioSintetico;
    report::QueryPipeline relatorioSinteticoCliente;
    report::QueryPipeline devolucoes;
    report::QueryPipeline devolucaoSintetico;
    report::QueryPipeline devolucaoSinteticoCliente;
    report::QueryPipeline total;
    report::QueryPipeline resumoProduto;
};

} // namespace statement
