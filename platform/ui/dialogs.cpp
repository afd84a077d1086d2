/*
 * Turns the message calls into one Message value and hands it to the virtual show(), the single
 * point a replacement service overrides. The built-in show() runs a Qt message box with texts in
 * the active language. The service is chosen at each instance() call, so a reference kept across
 * an install() still leads to the earlier one.
 */
#include "platform/ui/dialogs.h"

#include "platform/ui/language.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/standard_captions.h"

#include <QAbstractButton>
#include <QApplication>

namespace ui {
namespace {

// Null selects the built-in service. An installed object must stay alive until it is replaced,
// since instance() dereferences it.
Dialogs* installedDialogs = nullptr;

// Leaves the title empty; messageBox() fills it in afterwards.
Message standardMessage(MessageKind kind, QMessageBox::Icon icon, const QString& text,
                        QMessageBox::StandardButtons buttons,
                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    Message message;
    message.kind = kind;
    message.text = text;
    message.icon = icon;
    message.buttons = buttons;
    message.defaultButton = defaultButton;
    return message;
}

} // namespace

QMessageBox::StandardButton Dialogs::information(const QString& text, QMessageBox::StandardButtons buttons)
{
    return show(standardMessage(MessageKind::Information, QMessageBox::Information, text, buttons));
}

QMessageBox::StandardButton Dialogs::warning(const QString& text, QMessageBox::StandardButtons buttons)
{
    return show(standardMessage(MessageKind::Warning, QMessageBox::Warning, text, buttons));
}

QMessageBox::StandardButton Dialogs::error(const QString& text, QMessageBox::StandardButtons buttons)
{
    return show(standardMessage(MessageKind::Error, QMessageBox::Critical, text, buttons));
}

QMessageBox::StandardButton Dialogs::question(const QString& text, QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton)
{
    return show(
        standardMessage(MessageKind::Confirmation, QMessageBox::Question, text, buttons, defaultButton));
}

QMessageBox::StandardButton Dialogs::messageBox(const QString& text, const QString& title,
                                                QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton)
{
    Message message = standardMessage(MessageKind::MessageBox, icon, text, buttons, defaultButton);
    message.title = title;
    return show(message);
}

Dialogs& Dialogs::instance()
{
    static MessageBoxDialogs production;
    return installedDialogs ? *installedDialogs : production;
}

Dialogs* Dialogs::install(Dialogs* dialogs)
{
    // Nested replacements must be undone in reverse order: after installing A and then B, putting
    // back the value returned for B makes A current again.
    Dialogs* previous = installedDialogs;
    installedDialogs = dialogs;
    return previous;
}

QMessageBox::StandardButton MessageBoxDialogs::show(const Message& message)
{
    const int language = LanguageDispatcher::instance().language();
    // A title set on one of the standard kinds is ignored.
    const QString title =
        message.kind == MessageKind::MessageBox ? message.title : standardTitle(message.kind, language);
    QMessageBox box(message.icon, title, message.text, message.buttons, QApplication::activeWindow());
    for (QAbstractButton* button : box.buttons()) {
        // A button without a caption of its own in the language keeps Qt's text.
        const QString caption = standardButtonText(box.standardButton(button), language);
        if (!caption.isEmpty())
            button->setText(caption);
    }
    // Without an explicit default, Qt picks the default button itself.
    if (message.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(message.defaultButton);
    execModal(box);
    QAbstractButton* clicked = box.clickedButton();
    // No button is recorded if the box ended without one, so callers must be ready for NoButton
    // even when they offered only Yes and No.
    return clicked ? box.standardButton(clicked) : QMessageBox::NoButton;
}

} // namespace ui
