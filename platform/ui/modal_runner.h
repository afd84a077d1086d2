#pragma once

class QWidget;

namespace ui {

// The seam through which every modal window runs (dialogs, message boxes,
// print dialogs, modal forms), so that tests can answer it without a modal
// event loop.
class ModalRunner {
public:
    virtual ~ModalRunner() = default;

    // Shows the window modally and returns when it is closed. For a QDialog
    // the result is its exec() result; for any other window 0.
    virtual int exec(QWidget& window) = 0;

    // The runner in use: the installed one, else the event-loop runner.
    static ModalRunner& instance();
    // Installs a replacement (not owned); nullptr restores the event-loop
    // runner. Returns the one installed before.
    static ModalRunner* install(ModalRunner* runner);
};

// Production runner: QDialog::exec for dialogs; other windows are made
// application-modal and run in a local event loop until they are hidden.
class EventLoopModalRunner final : public ModalRunner {
public:
    int exec(QWidget& window) override;
};

// Shorthand for ModalRunner::instance().exec(window).
int execModal(QWidget& window);

} // namespace ui
