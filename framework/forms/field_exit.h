#pragma once

#include <functional>

class QWidget;

namespace framework {

// A field's exit handler: its validation or the refresh of its description
// label. It runs when the user leaves the field after entering it (switching
// windows or opening a menu does not count) and when a form leaves its
// active control before a command. A TNumEdit runs the handler only when its
// range check passes.
//
// The handler may throw: core::Abort ends the action silently, other errors
// go to the application's error handler; while a form leaves its active
// control on purpose they reach that form's code instead (see below).
using ExitHandler = std::function<void()>;

// Binds (or, with an empty handler, removes) the exit handler of `field`.
void setExitHandler(QWidget* field, ExitHandler handler);

// Runs the field's exit handler now, as leaving it would, when it has one.
// Errors propagate to the caller.
void runExitHandler(QWidget* field);

// Takes the focus away from the form's focused field so that its exit
// handler runs now; an abort or error raised by the handler is rethrown
// here, so a failing validation stops the command that asked.
void leaveActiveControl(QWidget* form);

} // namespace framework
