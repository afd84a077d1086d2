/*
 * Replaces modal execution in tests with a scripted call: exec notes the window, shows it without
 * blocking, runs one handler and settles the result. The destructor reinstalls the previous
 * runner, so nested instances must end in reverse order.
 */
#include "platform/ui/testing/scripted_modal_runner.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace ui::testing {

ScriptedModalRunner::ScriptedModalRunner() : previous_(ModalRunner::install(this)) {}

ScriptedModalRunner::~ScriptedModalRunner()
{
    ModalRunner::install(previous_);
}

int ScriptedModalRunner::exec(QWidget& window)
{
    shown_ << QStringLiteral("%1/%2").arg(QString::fromLatin1(window.metaObject()->className()),
                                          window.objectName());
    Handler handler = fallback_;
    if (!handlers_.empty()) {
        // Taken off the queue before it runs, so a modal window opened inside the handler gets the
        // next one.
        handler = std::move(handlers_.front());
        handlers_.pop_front();
    }
    QPointer<QWidget> guardedWindow(&window);
    window.show();
    int result = handler ? handler(window) : QDialog::Rejected;
    if (!guardedWindow)
        return result;
    // A dialog still open is ended through done(), which stores the result and emits the signals a
    // real close would.
    if (auto* dialog = qobject_cast<QDialog*>(guardedWindow.data())) {
        // A handler that closed the dialog (accept / reject / a button) decided
        // the result itself.
        if (dialog->isHidden())
            result = dialog->result();
        else
            dialog->done(result);
    }
    guardedWindow->hide();
    return result;
}

void ScriptedModalRunner::then(Handler handler)
{
    handlers_.push_back(std::move(handler));
}

} // namespace ui::testing
