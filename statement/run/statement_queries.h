#pragma once

#include "platform/db/query.h"

#include <QString>

namespace statement {

// The queries of one statement form, each holding its SQL text from the
// compiled-in resources and named after it (the name appears in the
// messages of a missing field). The run opens them, the reports read them,
// and they stay open after a run for later printing and export.
class StatementQueries {
public:
    StatementQueries();
    StatementQueries(const StatementQueries&) = delete;
    StatementQueries& operator=(const StatementQueries&) = delete;

    // The query of that name (Q_Empresa, qryLinha, ...); throws
    // std::out_of_range for another name.
    db::Query& named(const QString& name);

    // Sales statements of the three forms.
    db::Query Q_Relatorio;
    db::Query Q_RelatorioSintetico;
    db::Query Q_RelatorioSinteticoCliente;
    // Returns and bonus shipments of the three forms.
    db::Query Q_Devolucoes;
    db::Query Q_DevolucaoSintetico;
    db::Query Q_DevolucaoSinteticoCliente;
    // The summary per product of the analytic form.
    db::Query Q_ResumoProduto;
    // Look-ups of the four filter lists' codes.
    db::Query Q_Empresa;
    db::Query qryCatSaida;
    db::Query qryCatEntrada;
    db::Query qryLinha;
};

} // namespace statement
