#pragma once

#include "platform/ui/dialogs.h"

#include <QStringList>

#include <deque>
#include <vector>

namespace ui::testing {

// Test replacement of the dialogs service: keeps every message shown and
// answers from a script. Installs itself for its lifetime.
class RecordingDialogs final : public Dialogs {
public:
    RecordingDialogs();
    ~RecordingDialogs() override;
    RecordingDialogs(const RecordingDialogs&) = delete;
    RecordingDialogs& operator=(const RecordingDialogs&) = delete;

    QMessageBox::StandardButton show(const Message& message) override;

    // Queues the answer to the next message. Without a queued answer a
    // message is answered with its default button, else Yes or Ok when it
    // offers one, else its first button.
    void answer(QMessageBox::StandardButton button);

    const std::vector<Message>& messages() const { return messages_; }
    QStringList texts() const;
    // The last message shown; fails the process when nothing was shown.
    const Message& last() const;
    void clear() { messages_.clear(); }

private:
    Dialogs* previous_;
    std::vector<Message> messages_;
    std::deque<QMessageBox::StandardButton> answers_;
};

} // namespace ui::testing
