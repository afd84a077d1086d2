#pragma once

#include "platform/ui/dialogs.h"
#include "platform/ui/modal_runner.h"

#include <QString>

namespace db {
class PendingOpen;
}

namespace statement {

// Writes one line on stderr, after the application's name ("erp-host: ...").
void sayOnConsole(const QString& line);

// Writes a text on stdout as it is (help).
void writeOnConsole(const QString& text);

// Waits for a statement to open, with a line on stderr telling the elapsed
// time every ten seconds (the run's OpenWaiter without a window).
void waitOnConsole(db::PendingOpen& open);

// The messages of a run without a window: each is printed on stderr; a
// question is answered with its default button, else No (nothing is done
// on the user's behalf that the user was not asked). Installed for its
// lifetime.
class ConsoleDialogs final : public ui::Dialogs {
public:
    ConsoleDialogs();
    ~ConsoleDialogs() override;
    ConsoleDialogs(const ConsoleDialogs&) = delete;
    ConsoleDialogs& operator=(const ConsoleDialogs&) = delete;

    QMessageBox::StandardButton show(const ui::Message& message) override;

private:
    ui::Dialogs* previous_;
};

// Modal windows where there is no one to answer them (the statement from
// the command line shows none; the error form of a failed synchronisation
// would be one): each is named on stderr and rejected at once, so nothing
// waits for a user who is not there. Installed for its lifetime.
class ConsoleModalRunner final : public ui::ModalRunner {
public:
    ConsoleModalRunner();
    ~ConsoleModalRunner() override;
    ConsoleModalRunner(const ConsoleModalRunner&) = delete;
    ConsoleModalRunner& operator=(const ConsoleModalRunner&) = delete;

    int exec(QWidget& window) override;

private:
    ui::ModalRunner* previous_;
};

} // namespace statement
