#pragma once

#include "framework/forms/tf_print_form5.h"
#include "platform/core/date_time.h"
#include "statement/form/period_presets.h"
#include "statement/request.h"

#include <functional>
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
//
// Our additions to the screen: the panel opens with the last request that
// ran for the session's user and company (RememberedRequests), "Limpar"
// puts the opening defaults back, and the period menu fills the dates.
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

    // The server's clock, read for today's date at opening and by the period
    // menu; GetServerDateTime unless replaced (an empty function restores it).
    void setServerClock(std::function<core::DateTime()> clock);
    // Fills both dates with the preset's period on the server's date and
    // leaves them, as if the user had typed them.
    void choosePeriod(statement::PeriodPreset preset);
    // "Limpar": the panel as the window opens without a remembered request.
    void btnLimparClick();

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
    // The session's company and today's date, as the screen opens.
    void showDefaults();
    // The last request that ran for this user and company, its codes looked
    // up again; one that cannot be read is told of and the defaults stay.
    void showRemembered();
    void showRefusal(const statement::Refusal& refusal);
    [[noreturn]] void refuse(const statement::Refusal& refusal);
    core::DateTime serverNow() const;

    std::unique_ptr<statement::RunReports> lastRun_;
    std::function<core::DateTime()> serverClock_;
};
