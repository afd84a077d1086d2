#pragma once

#include "platform/core/date_time.h"
#include "statement/statement_filters.h"

#include <QImage>
#include <QString>

namespace db {
class Query;
}

namespace statement {

class StatementQueries;

// The statement form's report type ("Opção", item index of rdgTipoRel).
enum class ReportType { Analitico = 0, Sintetico = 1, SinteticoCliente = 2 };

// The filter captions the run prepares for the report headers (a single
// value's description, several codes joined by " - ", or "<Todas>").
struct HeaderTexts {
    QString empresas;          // EmpresasCabecalho
    QString categoriasSaida;   // output categories
    QString categoriasEntrada; // input categories
    QString linhas;            // LinhasCabecalho
};

// The panel's options that the reports print as marks or obey.
struct PanelOptions {
    // rdjVendas: 0 Somente Vendas, 1 Transferências, 2 Vendas e
    // Transferências, -1 none selected (the marks keep their state).
    int vendas = 0;
    // rdgOpcaoValor: 0 Gerencial, 1 Comercial.
    int opcaoValor = 0;
    bool recuperaIcms = false; // CHK_RecuperaICMS
    bool agruparData = false;  // cbAgruparDataFaturramento
};

// What the statement's reports read from the statement form while they are
// generated. The form implements it; tests implement it over fixed values.
class ReportInputs {
public:
    virtual ~ReportInputs() = default;

    virtual StatementQueries& queries() = 0;
    virtual const HeaderTexts& headerTexts() const = 0;
    virtual PanelOptions panelOptions() const = 0;
    // The panel's filter values now, with the period of the date edits.
    virtual StatementFilters filters() const = 0;
    // The binding step: closes `query`, binds every filter parameter from
    // the panel for the period of the date edits, opens it and returns it.
    virtual db::Query& AbrirConsulta(db::Query& query) = 0;
    // The current company's logo (a null image when there is none).
    virtual QImage companyLogo() = 0;
};

} // namespace statement
