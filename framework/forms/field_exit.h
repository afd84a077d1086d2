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

// Moves the focus to `field` on behalf of an action (a lookup button putting
// the focus on its field first). An abort or error raised by the exit
// handler of the field left is rethrown here, so the action stops when that
// field refuses to be left.
void moveFocusTo(QWidget* field);

// For an exit handler that refuses to let the user leave `field`: puts the
// focus back on it and drops the mouse press that moved the focus away, so
// that the click does nothing else (a check box clicked stays as it was).
// The handler then ends with core::abort().
void keepFocus(QWidget* field);

} // namespace framework
