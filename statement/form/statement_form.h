#pragma once

#include "framework/forms/tf_print_form5.h"
#include "statement/request.h"

#include <memory>

namespace db {
class Query;
}

namespace statement {
class FilterPanel;
class RunReports;
struct Refusal;
} // namespace statement

// The sales result statement form ("Demonstrativo de Resultado de Vendas"):
// a report-request screen whose panel takes the filters and options, and
// whose Visualiza and Imprime run the statement of the chosen form
// (statement::Run) and hand its report to the preview or the printer. The
// last run that opened its statements is kept: Exportar and a later print
// work from it, never from the panel as it is by then.
class TF_RDemonstrativoResultadoVendaNovo : public TF_Print_Form5 {
    Q_OBJECT

public:
    explicit TF_RDemonstrativoResultadoVendaNovo(QWidget* parent = nullptr);
    ~TF_RDemonstrativoResultadoVendaNovo() override;

    statement::FilterPanel* const panel;

    // The report type chosen in "Opção".
    statement::ReportType reportType() const;

    // The run of the panel's request up to its report: a refusal shows its
    // message on the screen, puts the focus on its field and ends the run
    // with a silent abort. Returns the report the run chose.
    report::Report& runStatement();
    // The last run that opened its statements; nullptr before any.
    statement::RunReports* lastRun() const { return lastRun_.get(); }

    // The report type changed: the break format only for Analítico, and the
    // window's height following what the panel shows.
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
    [[noreturn]] void refuse(const statement::Refusal& refusal);

    std::unique_ptr<statement::RunReports> lastRun_;
};
