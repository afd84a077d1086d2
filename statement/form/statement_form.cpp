/*
 * Drives the statement screen: it fills the panel, runs the request and prints, previews or
 * exports the result. Opening shows the defaults and then lays the remembered request over them.
 * Print and preview share one path, which prepares the request, opens its data, remembers the
 * request and builds the reports. `lastRun_` holds the outcome between the buttons, so export
 * works from the last run and not from what the panel holds now. A refusal shows its message and
 * aborts the action under way.
 */
#include "statement/form/statement_form.h"

#include "erp/routines.h"
#include "framework/forms/field_exit.h"
#include "platform/core/abort.h"
#include "platform/report/report.h"
#include "platform/ui/database_work.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/error_dispatch.h"
#include "platform/ui/language.h"
#include "statement/compare/comparison_report.h"
#include "statement/compare/comparison_sheet.h"
#include "statement/drill/drill_down.h"
#include "statement/form/date_mask_edit.h"
#include "statement/form/filter_panel.h"
#include "statement/form/panel_exits.h"
#include "statement/form/panel_lookups.h"
#include "statement/form/radio_group.h"
#include "statement/form/remembered_requests.h"
#include "statement/reports/run_reports.h"
#include "statement/reports/sales_sheet_guide.h"
#include "statement/request_fields.h"
#include "statement/run/known_codes.h"
#include "statement/run/statement_run.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

using statement::ReportType;

namespace {

const QString kCaption = QStringLiteral("Demonstrativo de Resultado de Vendas");

} // namespace

TF_RDemonstrativoResultadoVendaNovo::TF_RDemonstrativoResultadoVendaNovo(QWidget* parent)
    : TF_Print_Form5(parent), panel(new statement::FilterPanel(clientArea()))
{
    setObjectName(QStringLiteral("F_RDemonstrativoResultadoVendaNovo"));
    // The screen's own caption, the same in every language.
    siLang_F_Print_Form5->add({}, "windowTitle", {kCaption, kCaption, kCaption});

    auto* layout = new QVBoxLayout(clientArea());
    layout->addWidget(panel);
    statement::bindPanelExits(*panel);
    statement::bindPanelLookups(*panel);
    connect(panel->rdgTipoRel, &statement::RadioGroup::itemIndexChanged, this,
            ui::guarded([this](int) { rdgTipoRelPropertiesChange(); }));
    connect(panel, &statement::FilterPanel::periodChosen, this,
            ui::guarded([this](statement::PeriodPreset preset) { choosePeriod(preset); }));
    connect(panel->btnLimpar, &QPushButton::clicked, this, ui::guarded([this](bool) { btnLimparClick(); }));
    // The radio group signals only changes, so the opening state has to be applied by hand.
    rdgTipoRelPropertiesChange();
    // A shortcut of its own: the button's caption sets its mnemonic again at
    // each change of language.
    B_Exportar->show();
    // The shortcut goes through `click`, so it does nothing while the button is disabled.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this, B_Exportar, &QToolButton::click);
}

TF_RDemonstrativoResultadoVendaNovo::~TF_RDemonstrativoResultadoVendaNovo() = default;

ReportType TF_RDemonstrativoResultadoVendaNovo::reportType() const
{
    // The item index is cast as it is: the radio items must stay in the order of ReportType's
    // values.
    return static_cast<ReportType>(panel->rdgTipoRel->itemIndex());
}

void TF_RDemonstrativoResultadoVendaNovo::FormShow()
{
    TF_Print_Form5::FormShow();
    // The defaults must come first: showRemembered starts from the request the panel then holds.
    showDefaults();
    showRemembered();
}

void TF_RDemonstrativoResultadoVendaNovo::setServerClock(std::function<core::DateTime()> clock)
{
    serverClock_ = std::move(clock);
}

core::DateTime TF_RDemonstrativoResultadoVendaNovo::serverNow() const
{
    return serverClock_ ? serverClock_() : GetServerDateTime();
}

void TF_RDemonstrativoResultadoVendaNovo::showDefaults()
{
    const core::Variant company = GetCurrentCompany();
    panel->dbeEmpresa->setPlainText(company.isNull() ? QString() : QString::number(company.toInt()));
    // Text set by code does not count as leaving the field, so the exit rule is run here to bring
    // the label in line.
    framework::runExitHandler(panel->dbeEmpresa);
    // One reading of the clock serves both dates, so midnight passing between them cannot set them
    // apart.
    const core::DateTime today = serverNow();
    panel->cxDataInicial->setDate(today);
    panel->cxDataFinal->setDate(today);
}

void TF_RDemonstrativoResultadoVendaNovo::showRemembered()
{
    const auto stored = statement::RememberedRequests::forSession().load();
    if (!stored)
        return;
    if (const QString* wrong = std::get_if<QString>(&*stored)) {
        ui::Dialogs::instance().information(
            QStringLiteral("O último pedido deste demonstrativo não pôde ser lido (%1); o painel mostra os "
                           "valores iniciais.")
                .arg(*wrong));
        return;
    }
    const statement::RequestDocument& document = std::get<statement::RequestDocument>(*stored);
    // A field the stored request leaves out keeps what the screen opens with.
    statement::Request request = panel->request();
    for (const statement::RequestField& field : statement::requestFields()) {
        if (document.given.contains(QLatin1String(field.name)))
            statement::setFieldText(field, request, statement::fieldText(field, document.request));
    }
    // From here on `known.request` is what counts, not `request`: it is the one shown, and
    // `known.dropped` holds a refusal for each code to report.
    const statement::KnownCodes known = statement::keepKnownCodes(request);
    panel->setRequest(known.request);
    // A field filled shows the label that leaving it shows, an empty one its
    // opening label (an empty cost warehouse is not refused).
    for (const statement::RequestField& field : statement::requestFields()) {
        // bindPanelExits skips the fields without a row too, so they have no label to refresh
        // here.
        if (!field.row)
            continue;
        // Running the handler on an empty cost warehouse would show its warning and abort, leaving
        // the remaining fields undone. For a stored customer the handler also enables "Listar
        // Clientes da Rede" and leaves its tick alone.
        if (statement::fieldText(field, known.request).isEmpty())
            panel->descriptionLabel(field)->setText(QString::fromUtf8(field.row->initialLabel));
        else
            framework::runExitHandler(panel->control(field));
    }
    rdgTipoRelPropertiesChange();
    // The messages come last, when the panel already shows the request they speak of.
    for (const statement::Refusal& dropped : known.dropped)
        showRefusal(dropped);
}

void TF_RDemonstrativoResultadoVendaNovo::choosePeriod(statement::PeriodPreset preset)
{
    const statement::Period period = statement::periodOf(preset, serverNow().toQDate());
    panel->cxDataInicial->setDate(core::DateTime::fromQDate(period.from));
    panel->cxDataFinal->setDate(core::DateTime::fromQDate(period.to));
    // Both dates are set before either handler runs, so neither run finds a new start beside an
    // old end.
    framework::runExitHandler(panel->cxDataInicial);
    framework::runExitHandler(panel->cxDataFinal);
}

void TF_RDemonstrativoResultadoVendaNovo::btnLimparClick()
{
    panel->clear();
    // Clearing empties the company and the dates as well, so the opening values are put back. The
    // remembered request is neither shown nor deleted, and `lastRun_` stays available for export.
    showDefaults();
    rdgTipoRelPropertiesChange();
}

void TF_RDemonstrativoResultadoVendaNovo::rdgTipoRelPropertiesChange()
{
    // The break format belongs to the analytic form; the window's height
    // follows what the panel shows (its layout has a fixed size).
    panel->rdgFormatoQuebra->setVisible(reportType() == ReportType::Analitico);
    // Goes from the panel outwards, so that each enclosing layout is computed from the new size of
    // the one inside it, at once and not at the next pass of the event loop.
    for (QWidget* widget = panel; widget; widget = widget->parentWidget()) {
        if (widget->layout())
            widget->layout()->activate();
    }
}

bool TF_RDemonstrativoResultadoVendaNovo::FormKeyPress(QWidget* focused, QKeyEvent& key)
{
    if (key.key() == Qt::Key_F3 && key.modifiers() == Qt::NoModifier) {
        // Gives a button only when the focus is on a filter's own control; otherwise the key goes
        // on to the date fields and then to the base form.
        if (QToolButton* button = statement::lookupButtonOf(*panel, focused)) {
            button->click();
            return true;
        }
        // In a date field, the period menu, worked with the arrow keys.
        if (focused == panel->cxDataInicial || focused == panel->cxDataFinal) {
            QToolButton* periods = panel->btnPeriodo;
            // `popup` returns at once, so the key handler ends while the menu is open. The menu
            // hangs from the button's lower left corner.
            periods->menu()->popup(periods->mapToGlobal(QPoint(0, periods->height())));
            return true;
        }
    }
    return TF_Print_Form5::FormKeyPress(focused, key);
}

void TF_RDemonstrativoResultadoVendaNovo::B_ImprimeClick(QObject* sender)
{
    // The sender is passed on because B_VisualizaClick tells printing from previewing by it alone.
    B_VisualizaClick(sender);
}

void TF_RDemonstrativoResultadoVendaNovo::B_VisualizaClick(QObject* sender)
{
    TF_Print_Form5::B_VisualizaClick(sender);
    // A refused or empty run aborts inside this call, so nothing below it prints or previews.
    report::Report& report = runStatement();
    if (sender == B_Imprime) {
        report.allowPrintToFile = true;
        report.deviceType = report::device::printer;
        report.print();
    } else {
        report.deviceType = report::device::screen;
        Preview(sender, report);
    }
}

void TF_RDemonstrativoResultadoVendaNovo::B_ExportarClick(QObject*)
{
    // Empty before the first run, and also after a run that failed while opening its data.
    if (!lastRun_) {
        ui::Dialogs::instance().information(QStringLiteral("O demonstrativo ainda não foi gerado!"));
        return;
    }
    if (lastRun_->snapshot().nothingToReport()) {
        ui::Dialogs::instance().information(statement::nothingToReportText());
        return;
    }
    // A comparison exports the rows it joined, as the command line does.
    if (const statement::ComparisonReport* comparison = lastRun_->comparison()) {
        const statement::PeriodComparison& rows = comparison->comparison();
        // The writer holds the rows by reference, so `lastRun_` must stay in place until the file
        // is written.
        exportar_relatorio(
            [&rows](const QString& fileName) { statement::writeComparisonXlsx(rows, fileName); },
            lastRun_->chosen());
        return;
    }
    // The type comes from the snapshot, since the user may have picked another in the panel after
    // the run.
    statement::RunSnapshot& snapshot = lastRun_->snapshot();
    exportar_relatorio(snapshot.salesStatement(), lastRun_->chosen(), 0,
                       statement::salesSheetGuide(snapshot.chosen().type));
}

report::Report& TF_RDemonstrativoResultadoVendaNovo::runStatement()
{
    // A refusal at this point leaves the previous run in place, still ready for export. Because
    // `refuse` ends in an abort, the code below can count on `prepared` holding a Run.
    std::variant<statement::Run, statement::Refusal> prepared = statement::Run::prepare(panel->request());
    if (const auto* refusal = std::get_if<statement::Refusal>(&prepared))
        refuse(*refusal);
    // The previous run's rows go before the new one's come: nothing to
    // export until a run succeeds.
    lastRun_.reset();
    const statement::OpenWaiter wait = [this](db::PendingOpen& open) {
        ui::runDatabaseWork(open, this, kCaption);
    };
    std::shared_ptr<statement::RunSnapshot> snapshot = std::get<statement::Run>(prepared).open(wait);
    // Saved once the data has opened but before the test for an empty result, so a request that
    // found nothing is remembered too, while one that failed to open is not. It is the snapshot's
    // request that is stored, not a new reading of the panel.
    statement::RememberedRequests::forSession().save(snapshot->request());
    // A report of nothing would not say what it reports: the message
    // instead, and nothing to preview, print or export.
    if (snapshot->nothingToReport()) {
        // The empty run is kept as well, so that export can say there is nothing to report instead
        // of claiming that no run took place.
        lastRun_ = statement::RunReports::make(std::move(snapshot), wait);
        ui::Dialogs::instance().information(statement::nothingToReportText());
        core::abort();
    }
    lastRun_ = statement::RunReports::make(std::move(snapshot), wait);
    // Done only after `lastRun_` owns the reports, since the drill-down is attached to that very
    // object.
    statement::installDrillDown(*lastRun_);
    return lastRun_->chosen();
}

void TF_RDemonstrativoResultadoVendaNovo::refuse(const statement::Refusal& refusal)
{
    showRefusal(refusal);
    // A list's unknown code sends the user back to the list.
    if (refusal.dialog == statement::Refusal::Dialog::Error && !refusal.field.isEmpty())
        panel->control(statement::requestField(refusal.field))->setFocus();
    core::abort();
}

// Only shows the message and returns, so showRemembered can report several dropped codes in a row;
// `refuse` adds the focus and the abort.
void TF_RDemonstrativoResultadoVendaNovo::showRefusal(const statement::Refusal& refusal)
{
    ui::Dialogs& dialogs = ui::Dialogs::instance();
    switch (refusal.dialog) {
    case statement::Refusal::Dialog::Information:
        dialogs.information(refusal.text);
        break;
    case statement::Refusal::Dialog::Error:
        dialogs.error(refusal.text);
        break;
    case statement::Refusal::Dialog::Warning:
        dialogs.messageBox(refusal.text, QStringLiteral("Atenção"), QMessageBox::Warning);
        break;
    }
}
