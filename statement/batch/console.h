#pragma once

#include "platform/ui/dialogs.h"
#include "platform/ui/modal_runner.h"

#include <QString>

namespace statement {

// Writes one line on stderr, after the application's name ("erp-host: ...").
void sayOnConsole(const QString& line);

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

// Modal windows of a run without a window: the progress window of a
// statement runs as usual (it ends with the statement) while a line on
// stderr tells the elapsed time every ten seconds; any other window would
// wait for a user who is not there, so it is named on stderr and rejected.
// Installed for its lifetime.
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
