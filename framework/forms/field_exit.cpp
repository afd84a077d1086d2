#include "framework/forms/field_exit.h"

#include "framework/numedit/num_edit.h"
#include "platform/ui/error_dispatch.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QObject>
#include <QTimer>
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
        , fieldClass_(field->metaObject())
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
        // A field loses the focus also while it is destroyed; by then its own
        // class is gone (metaObject() answers for a base class) and it is no
        // field the user leaves.
        if (watched != parent() || watched->metaObject() != fieldClass_)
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
    const QMetaObject* fieldClass_;
};

// Drops mouse presses while installed: from the moment a field refuses to
// be left until the input being delivered has been handled.
class MousePressDropper : public QObject {
public:
    explicit MousePressDropper(QObject* owner) : QObject(owner) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    }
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

void moveFocusTo(QWidget* field)
{
    LeaveScope scope;
    field->setFocus(Qt::OtherFocusReason);
    if (scope.error)
        std::rethrow_exception(scope.error);
}

void keepFocus(QWidget* field)
{
    field->setFocus(Qt::OtherFocusReason);
    // A click moves the focus before the press reaches the control clicked;
    // the press is still to be delivered when the exit handler runs.
    auto* dropper = new MousePressDropper(field);
    QTimer::singleShot(0, dropper, [dropper] { delete dropper; });
}

} // namespace framework
