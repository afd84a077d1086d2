#pragma once

#include <QDialog>
#include <QString>

#include <exception>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

// The error form: every error that no code caught ends in its Translate
// once the host's connection has been adopted. It hands the technical
// message to the database's translation function and shows the text that
// comes back in a small borderless dialog, keeping the technical message so
// that the user can copy both for support. A database error marked
// "CTB_ONLINE" (a failure of the accounting integration) is not shown:
// the pending accounting inconsistencies are recorded, listed and cleared.
class TF_Erro : public QDialog {
    Q_OBJECT

public:
    explicit TF_Erro(QWidget* parent = nullptr);

    QLabel* const Image1;
    QToolButton* const SpeedButton1;
    QLabel* const Image2;
    QPlainTextEdit* const Memo1;
    QMenu* const PopupMenu1;
    QAction* const Copiarinformaestcnicas1;
    QAction* const Fechar1;

    // The application's handler for uncaught errors.
    void Translate(const std::exception& error);

    // Closes the dialog with the result OK.
    void SpeedButton1Click();
    // Puts the shown and the technical message on the clipboard.
    void Copiarinformaestcnicas1Click();

    // The five clipboard lines, ended by carriage return and line feed.
    QString technicalInformation() const;
    const QString& technicalMessage() const { return sMensagemTecnica; }

private:
    void showTranslated(const QString& message);
    void processAccountingInconsistencies();
    void listAccountingInconsistencies();

    QString sMensagemTecnica;
};

namespace module {

// The error form created at load and freed by LibExit.
extern TF_Erro* F_Erro;

} // namespace module
