#pragma once

#include "framework/forms/tf_print_form5.h"
#include "statement/report_inputs.h"
#include "statement/reports/statement_reports.h"
#include "statement/statement_queries.h"

#include <optional>

namespace statement {
class FilterPanel;
}

// The sales result statement form ("Demonstrativo de Resultado de Vendas"):
// a report-request screen whose panel takes the filters and options, and
// whose Visualiza and Imprime run the statement of the chosen form and hand
// its report to the preview or the printer. It owns the statement's queries
// and reports, and is what the reports read while they are generated.
class TF_RDemonstrativoResultadoVendaNovo : public TF_Print_Form5, public statement::ReportInputs {
    Q_OBJECT

public:
    explicit TF_RDemonstrativoResultadoVendaNovo(QWidget* parent = nullptr);
    ~TF_RDemonstrativoResultadoVendaNovo() override;

    statement::FilterPanel* const panel;

    // The report type chosen in "Opção".
    statement::ReportType reportType() const;
    statement::StatementReports& reports() { return reports_; }

    // The run up to its output, shared by Visualiza, Imprime and the command
    // line: the checks, the filter lists and the chosen form's statements.
    // Returns the report to print; a refusal ends it with a silent abort
    // after its message.
    report::Report& runStatement();
    // The chosen form's sales statement (open after a run).
    db::Query& salesStatement();

    // The list flags of the last run (bound as EMPRESA, CATEGORIA_SAIDA,
    // CATEGORIA_ENTRADA and LINHA).
    int Empresa = 0;
    int CategoriaSaida = 0;
    int CategoriaEntrada = 0;
    int Linha = 0;

    // ReportInputs.
    statement::StatementQueries& queries() override { return queries_; }
    const statement::HeaderTexts& headerTexts() const override { return headerTexts_; }
    statement::PanelOptions panelOptions() const override;
    StatementFilters filters() const override;
    db::Query& AbrirConsulta(db::Query& query) override;
    QImage companyLogo() override;

    // The report type changed: the break format only for Analítico, and the
    // form's height for it.
    void rdgTipoRelPropertiesChange();

protected:
    void FormShow() override;
    // The run, for both tool-bar buttons: the sender tells them apart.
    void B_VisualizaClick(QObject* sender) override;
    void B_ImprimeClick(QObject* sender) override;
    // The export dialog over the last run's sales statement and its report.
    void B_ExportarClick(QObject* sender) override;
    // F3 in a filter field opens its lookup.
    bool FormKeyPress(QWidget* focused, QKeyEvent& key) override;

private:
    // Closes the statement and binds the panel's filters to it.
    void bind(db::Query& query);
    void writeFilterLists();
    // Opens the chosen form's statements; the report to print.
    report::Report& openStatements(statement::ReportType type);
    void setFormHeight(int height);

    // What the last run that opened its statements produced, for Exportar.
    struct LastRun {
        db::Query* sales;
        report::Report* report;
    };

    statement::StatementQueries queries_;
    statement::StatementReports reports_;
    statement::HeaderTexts headerTexts_;
    std::optional<LastRun> lastRun_;
};
