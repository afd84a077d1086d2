#include "framework/forms/field_exit.h"

#include "framework/numedit/num_edit.h"
#include "platform/ui/error_dispatch.h"

#include <QEvent>
#include <QFocusEvent>
#include <QObject>
#include <QWidget>

#include <exception>

namespace framework {
namespace {

const char kWatcherName[] = "framework_exit_handler";

bool isFieldFocusChange(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           reason != Qt::MenuBarFocusReason;
}

// While a form leaves its active control on purpose, the error raised by the
// exit handler is kept here and rethrown to the form instead of being
// reported.
struct LeaveScope {
    std::exception_ptr error;
    LeaveScope* outer = current;
    static inline LeaveScope* current = nullptr;
    LeaveScope() { current = this; }
    ~LeaveScope() { current = outer; }
    LeaveScope(const LeaveScope&) = delete;
    LeaveScope& operator=(const LeaveScope&) = delete;
};

// Holds a field's exit handler and calls it when the field is left.
class ExitWatcher : public QObject {
public:
    ExitWatcher(QWidget* field, ExitHandler handler)
        : QObject(field)
        , handler_(std::move(handler))
        ,
        // A handler bound while the field is the focused one counts it as
        // entered.
        entered_(field->window()->focusWidget() == field)
    {
        setObjectName(kWatcherName);
        if (auto* numEdit = qobject_cast<TNumEdit*>(field))
            // The numeric edit reports its own exit once its range check passed.
            connect(numEdit, &TNumEdit::exited, this, [this] { deliverExit(); });
        else
            field->installEventFilter(this);
    }

    void setHandler(ExitHandler handler) { handler_ = std::move(handler); }
    const ExitHandler& handler() const { return handler_; }

    void deliverExit()
    {
        if (!handler_)
            return;
        const ExitHandler handler = handler_;
        if (LeaveScope::current) {
            try {
                handler();
            } catch (...) {
                LeaveScope::current->error = std::current_exception();
            }
        } else {
            ui::guard(handler);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != parent())
            return false;
        if (event->type() == QEvent::FocusIn) {
            entered_ = true;
        } else if (event->type() == QEvent::FocusOut && entered_ &&
                   isFieldFocusChange(static_cast<QFocusEvent*>(event)->reason())) {
            entered_ = false;
            deliverExit();
        }
        return false;
    }

private:
    ExitHandler handler_;
    bool entered_;
};

ExitWatcher* watcherOf(QWidget* field)
{
    return field->findChild<ExitWatcher*>(kWatcherName, Qt::FindDirectChildrenOnly);
}

} // namespace

void setExitHandler(QWidget* field, ExitHandler handler)
{
    if (ExitWatcher* watcher = watcherOf(field)) {
        if (handler)
            watcher->setHandler(std::move(handler));
        else
            delete watcher;
        return;
    }
    if (handler)
        new ExitWatcher(field, std::move(handler));
}

void runExitHandler(QWidget* field)
{
    if (ExitWatcher* watcher = watcherOf(field); watcher && watcher->handler())
        watcher->handler()();
}

void leaveActiveControl(QWidget* form)
{
    QWidget* field = form->focusWidget();
    if (!field || !field->hasFocus())
        return;
    LeaveScope scope;
    field->clearFocus();
    if (scope.error)
        std::rethrow_exception(scope.error);
}

} // namespace framework
