#pragma once

#include "platform/report/query_pipeline.h"
#include "statement/reports/sales_and_return_dates.h"
#include "statement/reports/totals/returns_pipeline.h"
#include "statement/run/statement_queries.h"

namespace statement {

// The reports' data pipelines over the statement form's queries (the
// original's ppBDEPipeline1 to 7). A pipeline moves its query's own cursor,
// so the handlers read the row being printed; the analytic report's also
// visits the dates that have returns alone; the returns pipelines print a
// bonus shipment without a profit of its own.
struct ReportPipelines {
    explicit ReportPipelines(StatementQueries& queries)
        : relatorio(queries.Q_Relatorio, queries.Q_Devolucoes)
        , relatorioSintetico(queries.Q_RelatorioSintetico)
        , relatorioSinteticoCliente(queries.Q_RelatorioSinteticoCliente)
        , devolucoes(queries.Q_Devolucoes)
        , devolucaoSintetico(queries.Q_DevolucaoSintetico)
        , devolucaoSinteticoCliente(queries.Q_DevolucaoSinteticoCliente)
        , resumoProduto(queries.Q_ResumoProduto)
    {}

    SalesAndReturnDates relatorio;
    report::QueryPipeline relatorioSintetico;
    report::QueryPipeline relatorioSinteticoCliente;
    ReturnsPipeline devolucoes;
    ReturnsPipeline devolucaoSintetico;
    ReturnsPipeline devolucaoSinteticoCliente;
    report::QueryPipeline resumoProduto;
};

} // namespace statement
