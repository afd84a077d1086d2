/*
 * Stands in for the dialogs service in tests: each message is recorded and answered at once, from
 * the queue while it lasts and then by unscriptedAnswer. The constructor installs the object and
 * the destructor puts the previous service back, so nested instances must end in reverse order.
 */
#include "platform/ui/testing/recording_dialogs.h"

#include <cstdlib>

namespace ui::testing {
namespace {

QMessageBox::StandardButton unscriptedAnswer(const Message& message)
{
    if (message.defaultButton != QMessageBox::NoButton)
        return message.defaultButton;
    for (const auto preferred : {QMessageBox::Yes, QMessageBox::Ok}) {
        if (message.buttons.testFlag(preferred))
            return preferred;
    }
    // Tries the flags from the lowest bit up, whatever order the message named them in: Retry with
    // Cancel gives Retry, 0x80000 coming before 0x400000.
    for (unsigned bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1U) {
        const auto button = static_cast<QMessageBox::StandardButton>(bit);
        if (message.buttons.testFlag(button))
            return button;
    }
    return QMessageBox::NoButton;
}

} // namespace

RecordingDialogs::RecordingDialogs() : previous_(Dialogs::install(this)) {}

RecordingDialogs::~RecordingDialogs()
{
    Dialogs::install(previous_);
}

QMessageBox::StandardButton RecordingDialogs::show(const Message& message)
{
    messages_.push_back(message);
    if (answers_.empty())
        return unscriptedAnswer(message);
    // A scripted answer is returned as queued, even when the message does not offer that button.
    const QMessageBox::StandardButton button = answers_.front();
    answers_.pop_front();
    return button;
}

void RecordingDialogs::answer(QMessageBox::StandardButton button)
{
    answers_.push_back(button);
}

QStringList RecordingDialogs::texts() const
{
    QStringList result;
    for (const Message& message : messages_)
        result << message.text;
    return result;
}

const Message& RecordingDialogs::last() const
{
    if (messages_.empty())
        std::abort();
    return messages_.back();
}

} // namespace ui::testing
