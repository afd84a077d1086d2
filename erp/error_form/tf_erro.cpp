/*
 * Takes an uncaught error down one of two paths, chosen by its technical message. An ordinary
 * error is translated and shown in this dialog, which blocks until the user closes it and keeps
 * the original text for the clipboard. An accounting integration error leaves this dialog closed:
 * the inconsistencies are recorded, listed in a window of their own if there are some, and then
 * reset, in that order.
 */
#include "erp/error_form/tf_erro.h"

#include "erp/error_form/error_translation.h"
#include "erp/error_form/tf_processar_contabilizacao_inconsistencia.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/panel_style.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>

#include <memory>

namespace module {
TF_Erro* F_Erro = nullptr;
}

TF_Erro::TF_Erro(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , Image1(new QLabel(this))
    , SpeedButton1(new QToolButton(this))
    , Image2(new QLabel(this))
    , Memo1(new QPlainTextEdit(this))
    , PopupMenu1(new QMenu(this))
    , Copiarinformaestcnicas1(new QAction(QStringLiteral("Copiar informações técnicas"), this))
    , Fechar1(new QAction(QStringLiteral("Fechar"), this))
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    // Without this, closing the dialog as the last visible window could make Qt quit the whole
    // application.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(479, 208);
    ui::paintWhite(*this);

    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rect());
    Image1->setFrameShape(QFrame::Box);

    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    Image2->setGeometry(24, 24, 48, 48);

    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setGeometry(96, 24, 305, 90);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { color: navy; background: white; }"));
    // Replaces the text box's built-in edit menu with PopupMenu1. The request carries a position
    // inside the widget, while popup() wants screen coordinates.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); });

    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setStyleSheet(QStringLiteral("QToolButton { color: navy; font-weight: bold; }"));
    SpeedButton1->setGeometry(370, 160, 75, 26);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    // Qt treats the main Return key and the keypad's Enter as different keys, so both are listed.
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    PopupMenu1->addAction(Copiarinformaestcnicas1);
    PopupMenu1->addAction(Fechar1);
    // The dialog's own action too, so Enter closes it wherever the focus is.
    addAction(Fechar1);
    connect(Copiarinformaestcnicas1, &QAction::triggered, this, [this] { Copiarinformaestcnicas1Click(); });
    connect(Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
}

void TF_Erro::Translate(const std::exception& error)
{
    const QString message = QString::fromUtf8(error.what());
    // The test is made on the untranslated message, since the marker belongs to the technical text
    // and a translation need not keep it.
    if (module::isAccountingIntegrationError(message))
        processAccountingInconsistencies();
    else
        showTranslated(message);
}

void TF_Erro::showTranslated(const QString& message)
{
    // Stored before the dialog runs, because the copy action reads it while the dialog is open.
    // Each new error replaces the text of the one before.
    sMensagemTecnica = message;
    Memo1->setPlainText(module::translatedErrorMessage(message));
    ui::execModal(*this);
}

void TF_Erro::processAccountingInconsistencies()
{
    // Stands outside the try block: when recording fails, the error goes straight to the caller
    // and nothing is listed or reset.
    module::recordAccountingInconsistencies();
    // The reset runs however the listing ends, so that a later error does not
    // list the same inconsistencies again.
    try {
        listAccountingInconsistencies();
    } catch (...) {
        // If this reset fails as well, its error leaves the function in place of the listing's.
        module::resetAccountingInconsistencies();
        throw;
    }
    module::resetAccountingInconsistencies();
}

void TF_Erro::listAccountingInconsistencies()
{
    const auto window = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>();
    // The window's constructor has already opened the query; closing and opening it again reads
    // the rows afresh.
    window->Q_Inconsistencia.close();
    window->Q_Inconsistencia.open();
    // With no rows the window is destroyed without having been shown, and the caller goes on to
    // the reset.
    if (!window->Q_Inconsistencia.isEmpty())
        ui::execModal(*window);
}

void TF_Erro::SpeedButton1Click()
{
    done(QDialog::Accepted);
}

QString TF_Erro::technicalInformation() const
{
    // The first text is taken from the dialog, so it is what the user saw. The two are the same
    // when the translation fell back to the technical message.
    const QStringList lines{QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(), QString(),
                            QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    QGuiApplication::clipboard()->setText(technicalInformation());
}
