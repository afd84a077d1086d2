#pragma once

#include <QMessageBox>
#include <QString>

namespace ui {

// What kind of message a dialog shows. The four standard kinds take their
// title from the active language; a message box carries its own title.
enum class MessageKind { Information, Warning, Error, Confirmation, MessageBox };

struct Message {
    MessageKind kind = MessageKind::Information;
    QString title; // empty for the standard kinds: the language's own title
    QString text;
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// The one service through which every message reaches the user. The
// production form shows Qt message boxes; tests install a recorder.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows the message and returns the button that closed it.
    virtual QMessageBox::StandardButton show(const Message& message) = 0;

    QMessageBox::StandardButton information(const QString& text,
                                            QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    QMessageBox::StandardButton warning(const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    QMessageBox::StandardButton error(const QString& text,
                                      QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    // A confirmation; returns the button chosen (Yes / No unless told otherwise).
    QMessageBox::StandardButton
    question(const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
             QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // A message box with its own title and icon ("Atenção" with the warning icon).
    QMessageBox::StandardButton messageBox(const QString& text, const QString& title, QMessageBox::Icon icon,
                                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    // The service in use: the installed one, else the Qt message boxes.
    static Dialogs& instance();
    // Installs a replacement (not owned); nullptr restores the production
    // service. Returns the one installed before.
    static Dialogs* install(Dialogs* dialogs);
};

// Production service: a QMessageBox run through the modal runner, with the
// titles and button captions of the active language.
class MessageBoxDialogs final : public Dialogs {
public:
    QMessageBox::StandardButton show(const Message& message) override;
};

} // namespace ui
