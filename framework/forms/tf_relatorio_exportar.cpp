/*
 * Lets the user choose a format and a path, then exports a report to PDF or rows to a spreadsheet.
 * The caller fills the public data members before running the dialog modally. The inherited search
 * button is relabelled Salvar, so B_LocalizaClick does the export: it checks the path, adds the
 * extension and picks the data source. The file button merely fills in the path, which can also be
 * typed.
 */
#include "framework/forms/tf_relatorio_exportar.h"

#include "framework/export/export_operations.h"
#include "framework/export/spreadsheet_opener.h"
#include "platform/core/abort.h"
#include "platform/files/output_target.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/error_dispatch.h"
#include "platform/ui/modal_runner.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

QLabel* rightAlignedLabel(const QString& name, const QString& caption, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent)
    : TF_Consult_Form5(parent)
    , cxComboFormaExportar(new QComboBox(clientArea()))
    , caminho(new QLineEdit(clientArea()))
    , b_arquivo(new QToolButton(clientArea()))
    , Label11(rightAlignedLabel(QStringLiteral("Label11"), QStringLiteral("Caminho"), clientArea()))
    , Label1(rightAlignedLabel(QStringLiteral("Label1"), QStringLiteral("Formato"), clientArea()))
{
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setWindowTitle(QStringLiteral("Exportar"));
    B_Localiza->setText(QStringLiteral("&Salvar"));
    B_Localiza->setToolTip(QStringLiteral("Salvar"));
    B_Localiza->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    b_detalhe->hide();
    b_imprime->hide();

    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    // The order of the items must match the Excel and Pdf indexes that FormShow and
    // B_LocalizaClick use.
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    caminho->setObjectName(QStringLiteral("caminho"));
    caminho->setFixedWidth(331);
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    b_arquivo->setAutoRaise(true);
    // Without a focus policy of its own, the button leaves the focus where it was when clicked, so
    // no field is left just to browse for a file.
    b_arquivo->setFocusPolicy(Qt::NoFocus);
    connect(b_arquivo, &QToolButton::clicked, this,
            [this] { ui::guard([this] { b_arquivoClick(b_arquivo); }); });

    auto* layout = new QGridLayout(clientArea());
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(cxComboFormaExportar, 0, 1, Qt::AlignLeft);
    layout->addWidget(Label11, 1, 0);
    layout->addWidget(caminho, 1, 1);
    layout->addWidget(b_arquivo, 1, 2);
    layout->setRowStretch(2, 1);
    setMinimumWidth(sizeHint().width());
}

TF_RelatorioExportar::~TF_RelatorioExportar() = default;

QFileDialog& TF_RelatorioExportar::SaveDialog1()
{
    if (!saveDialog_) {
        saveDialog_ = new QFileDialog(this);
        saveDialog_->setObjectName(QStringLiteral("SaveDialog1"));
        saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
        saveDialog_->setFileMode(QFileDialog::AnyFile);
        saveDialog_->setDefaultSuffix(QStringLiteral("xlsx"));
        // Salvar asks before replacing a file; the dialog need not ask too.
        saveDialog_->setOption(QFileDialog::DontConfirmOverwrite);
    }
    return *saveDialog_;
}

void TF_RelatorioExportar::FormShow()
{
    TF_Consult_Form5::FormShow();
    cxComboFormaExportar->setCurrentIndex(Excel);
}

void TF_RelatorioExportar::b_arquivoClick(QObject*)
{
    QFileDialog& dialog = SaveDialog1();
    // Cancelling the file dialog keeps whatever path was there before.
    if (ui::execModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        caminho->setText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
}

void TF_RelatorioExportar::B_LocalizaClick(QObject* sender)
{
    // This call comes first because it throws when the focused field refuses to be left, and then
    // nothing below runs.
    TF_Consult_Form5::B_LocalizaClick(sender);
    const QString path = caminho->text();
    // Trimming serves the test alone: a path of three blanks is refused, while any other path goes
    // on exactly as typed.
    if (path.trimmed().isEmpty()) {
        ui::Dialogs::instance().information(
            QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        caminho->setFocus();
        // The abort ends the click silently after the message; the dialog stays open with the
        // focus on the empty field.
        core::abort();
    }
    // The format's extension is added where the name lacks it, so that the
    // desktop knows the file.
    if (cxComboFormaExportar->currentIndex() == Pdf) {
        if (ppRelatorio)
            framework::exportReportToPdf(*ppRelatorio, files::withExtension(path, QStringLiteral(".pdf")));
    } else if (writeSheet || Q_Registro) {
        // Worked out once so that the export and the opening below use the same name: "vendas"
        // gives "vendas.xlsx" for both.
        const QString fileName = files::withExtension(path, QStringLiteral(".xlsx"));
        // writeSheet wins when both sources are set. The query is dereferenced only when
        // writeSheet is empty, and the enclosing condition then guarantees that Q_Registro is not
        // null.
        const bool see = writeSheet ? framework::exportSheet(writeSheet, fileName)
                                    : framework::exportQueryByFieldType(*Q_Registro, fileName, columnGuide);
        if (see)
            framework::openSpreadsheet(fileName);
    }
}
