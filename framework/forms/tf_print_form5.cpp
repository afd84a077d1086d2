/*
 * Runs a report-request window whose tool-bar clicks go to virtual handlers. bindClick wraps each
 * click in the error guard; Visualiza and Imprime also pass through runCommand, which leaves the
 * focused field and holds BotaoClicado while the command lasts. The export methods hand their work
 * to the export functions or to a modal dialog filled with the data sources. Showing the window
 * centres it once and then calls FormShow.
 */
#include "framework/forms/tf_print_form5.h"

#include "framework/export/export_operations.h"
#include "framework/export/spreadsheet_opener.h"
#include "framework/forms/field_exit.h"
#include "framework/forms/form_window.h"
#include "framework/forms/print_form_texts.h"
#include "framework/forms/tf_relatorio_exportar.h"
#include "framework/preview/tf_preview.h"
#include "platform/core/abort.h"
#include "platform/ui/error_dispatch.h"
#include "platform/ui/language.h"
#include "platform/ui/modal_runner.h"

#include <QKeyEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Clears the running flag when the command ends, also when it fails.
class CommandFlag {
public:
    explicit CommandFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~CommandFlag() { flag_ = false; }
    CommandFlag(const CommandFlag&) = delete;
    CommandFlag& operator=(const CommandFlag&) = delete;

private:
    bool& flag_;
};

} // namespace

// formLayout installs the form's layout while strip_ is being built, so layout() is already set in
// the body and is known to be a QVBoxLayout. The key lambda calls FormKeyPress when a key arrives,
// not now, so a descendant's override is the one that runs.
TF_Print_Form5::TF_Print_Form5(QWidget* parent)
    : QWidget(parent)
    , strip_(this, framework::formLayout(this))
    , clientArea_(new QWidget(this))
    , keyPreview_(this, [this](QWidget* focused, QKeyEvent& key) { return FormKeyPress(focused, key); })
{
    framework::initFormWindow(this, Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Relatorio"));
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    static_cast<QVBoxLayout*>(layout())->addWidget(clientArea_, 1);
    // A fixed-size window: it takes the size its screen's controls need.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    B_Visualiza =
        strip_.addButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                         QStringLiteral("Exibir o relatório em vídeo"), QStyle::SP_FileDialogContentsView);
    B_Imprime = strip_.addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                 QStringLiteral("Imprimir o relatório"), QStyle::SP_DialogSaveButton);
    B_Exportar = strip_.addButton(QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"),
                                  QStringLiteral("Exportar"), QStyle::SP_DriveFDIcon);
    B_Envia = strip_.addButton(QStringLiteral("B_Envia"), QStringLiteral("&Envia"),
                               QStringLiteral("Enviar E-mail"), QStyle::SP_ArrowForward);
    B_Sair = strip_.addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                              QStringLiteral("Fechar a janela"), QStyle::SP_DialogCloseButton);
    strip_.addDivider(QStringLiteral("ToolButton1"));
    // Exportar and Envia start hidden, so a descendant that handles them must also show them.
    B_Exportar->hide();
    B_Envia->hide();

    // A pointer to a virtual member still dispatches on the object's real class, so a click on
    // Visualiza runs the descendant's override although the base function is named here.
    bindClick(B_Visualiza, &TF_Print_Form5::B_VisualizaClick, true);
    bindClick(B_Imprime, &TF_Print_Form5::B_ImprimeClick, true);
    bindClick(B_Exportar, &TF_Print_Form5::B_ExportarClick, false);
    bindClick(B_Envia, &TF_Print_Form5::B_EnviaClick, false);
    bindClick(B_Sair, &TF_Print_Form5::B_SairClick, false);

    siLang_F_Print_Form5 = new ui::Translator(this);
    siLang_F_Print_Form5->setObjectName(QStringLiteral("siLang_F_Print_Form5"));
    framework::addPrintFormTexts(*siLang_F_Print_Form5);
}

TF_Print_Form5::~TF_Print_Form5()
{
    // The dialog refers to the printer: it goes first.
    delete printDialog_;
}

void TF_Print_Form5::bindClick(QToolButton* button, ClickHandler handler, bool guarded)
{
    connect(button, &QToolButton::clicked, this, ui::guarded([this, button, handler, guarded](bool) {
                if (guarded)
                    runCommand(handler, button);
                else
                    (this->*handler)(button);
            }));
}

void TF_Print_Form5::runCommand(ClickHandler handler, QObject* sender)
{
    // The focused field's exit handler runs now; a failing validation there
    // stops the command before it starts.
    framework::leaveActiveControl(this);
    // A second click can arrive while the first command runs its own event loop, such as a modal
    // preview. It finds the flag true and ends in a silent abort; once the first command ends, the
    // flag is false and clicks work again.
    if (BotaoClicado)
        core::abort();
    // Created after the test above because its destructor writes false: made earlier, it would
    // clear the flag of the command still running when the abort unwinds.
    const CommandFlag running(BotaoClicado);
    (this->*handler)(sender);
}

QPrintDialog& TF_Print_Form5::PrintDialog1()
{
    // Printer and dialog are made together, so a non-null printDialog_ means printer_ is set too.
    // Later calls return the same pair, with the settings it has by then.
    if (!printDialog_) {
        printer_ = std::make_unique<QPrinter>();
        printDialog_ = new QPrintDialog(printer_.get(), this);
        printDialog_->setObjectName(QStringLiteral("PrintDialog1"));
        printDialog_->setOption(QAbstractPrintDialog::PrintPageRange, true);
    }
    return *printDialog_;
}

void TF_Print_Form5::Preview(QObject*, report::Report& report)
{
    // Owned by the form, so it stays in front of it and is centred on it.
    const auto window = std::make_unique<TF_Preview>(this);
    window->Execute(report);
}

void TF_Print_Form5::exportar_excel(db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas)
{
    framework::exportQueryByText(Q_Registro, caminho, NumeroTotalColunas);
}

void TF_Print_Form5::exportar_excel2(db::Query& Q_Registro, const QString& caminho)
{
    // The file is opened only when the export returns true.
    if (framework::exportQueryByFieldType(Q_Registro, caminho))
        AbrirPlanilha(caminho);
}

void TF_Print_Form5::exportar_pdf(report::Report& ppRelatorio, const QString& caminho)
{
    framework::exportReportToPdf(ppRelatorio, caminho);
}

void TF_Print_Form5::exportar_relatorio(db::Query& Q_Registro, report::Report& ppRelatorio,
                                        int NumeroTotalColunas, const framework::ColumnGuide& columnGuide)
{
    // The dialog borrows the query and the report by address, so both must last until the modal
    // run returns.
    const auto dialog = std::make_unique<TF_RelatorioExportar>();
    dialog->Q_Registro = &Q_Registro;
    dialog->ppRelatorio = &ppRelatorio;
    dialog->NumeroTotalColunas = NumeroTotalColunas;
    dialog->columnGuide = columnGuide;
    ui::execModal(*dialog);
}

void TF_Print_Form5::exportar_relatorio(const framework::SheetWriter& writeSheet, report::Report& ppRelatorio)
{
    const auto dialog = std::make_unique<TF_RelatorioExportar>();
    // Q_Registro is not set here; the dialog takes its rows from writeSheet whenever one is given.
    dialog->writeSheet = writeSheet;
    dialog->ppRelatorio = &ppRelatorio;
    ui::execModal(*dialog);
}

void TF_Print_Form5::AbrirPlanilha(const QString& fileName)
{
    framework::openSpreadsheet(fileName);
}

// The base handlers do nothing, so a descendant overrides just the commands it offers.
void TF_Print_Form5::B_VisualizaClick(QObject*) {}

void TF_Print_Form5::B_ImprimeClick(QObject*) {}

void TF_Print_Form5::B_ExportarClick(QObject*) {}

void TF_Print_Form5::B_EnviaClick(QObject*) {}

void TF_Print_Form5::B_SairClick(QObject*)
{
    close();
}

void TF_Print_Form5::ToolButton6Click(QObject*)
{
    close();
}

void TF_Print_Form5::B_ConfiguraClick(QObject*)
{
    ui::execModal(PrintDialog1());
}

bool TF_Print_Form5::FormKeyPress(QWidget* focused, QKeyEvent& key)
{
    if (!framework::isEnterKey(key))
        return false;
    // Returning false lets Enter reach the focused control, for controls where it should not move
    // the focus on.
    if (!framework::enterMovesToNextControl(focused, true))
        return false;
    focusNextChild();
    return true;
}

void TF_Print_Form5::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shows that come from the window system, as on restoring a minimized window, neither centre
    // the form again nor call FormShow.
    if (event->spontaneous())
        return;
    if (!placed_) {
        placed_ = true;
        framework::centreOnScreen(this);
    }
    // FormShow is descendant code called from a Qt event handler, and exceptions must not pass
    // through Qt's event loop, so the guard catches them here.
    ui::guard([this] { FormShow(); });
}
