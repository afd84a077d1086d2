#pragma once

#include <QString>
#include <QStringList>

namespace statement {

// The form of the statement ("Opção", item index of rdgTipoRel).
enum class ReportType { Analitico = 0, Sintetico = 1, SinteticoCliente = 2 };

// "Comparar com" (item index of rdgComparar): the period a synthetic
// statement is compared with (statement/compare/compared_period.h).
enum class Comparison { None = 0, PreviousPeriod = 1, LastYear = 2 };

// Everything a statement is asked for: the filters and options of the
// statement screen's panel, as the user gives them. The panel, the command
// line and remembered requests read and write it through one table of its
// filters (request_fields.h); the run checks it and turns it into the
// statements' parameters (run/).
struct Request {
    // List filters, one code per line as typed (blank lines are skipped).
    QStringList companies;
    QStringList lines;            // product lines
    QStringList outputCategories; // order categories
    QStringList inputCategories;  // input-invoice categories
    // Single codes; 0 means no filter (the cost warehouse has none).
    qint64 agent = 0;
    qint64 customer = 0;
    qint64 order = 0;
    qint64 product = 0;
    qint64 warehouse = 0;
    qint64 cfop = 0;
    // "Listar Clientes da Rede": the customer's whole network.
    bool network = false;
    // The customer's state, in capitals; empty means every state.
    QString state;
    // The billing period as typed, "dd/mm/yyyy"; empty when not given.
    QString from;
    QString to;
    bool groupByDate = false; // "Agrupar por Data Faturamento"
    bool recoverIcms = false; // "Recupera ICMS"
    // Item indexes of the panel's radio groups.
    int value = 0;   // "Opção Valor": 0 Gerencial, 1 Comercial
    int sales = 0;   // "Categoria": 0 Somente Vendas, 1 Transferências, 2 Vendas e Transferências
    int form = 1;    // "Opção": a ReportType
    int breakBy = 0; // "Formato Quebra": 0 Clientes, 1 UF, 2 CFOP, 3 Agente Venda
    // Beyond the original panel: "Comparar com", a Comparison (the
    // synthetic forms), and "Incluir gráficos", the chart page of the sales
    // reports.
    int compare = 0;
    bool charts = false;

    ReportType reportType() const { return static_cast<ReportType>(form); }
    Comparison comparison() const { return static_cast<Comparison>(compare); }

    friend bool operator==(const Request&, const Request&) = default;
};

} // namespace statement
