/*
 * Runs windows modally through a replaceable runner. execModal asks instance() for the runner on
 * each call; the built-in one leaves dialogs to QDialog::exec and keeps any other window in a
 * local event loop until it is hidden or destroyed.
 */
#include "platform/ui/modal_runner.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace ui {
namespace {

// Not owned: whoever installs a runner must put the previous one back before destroying it.
ModalRunner* installedRunner = nullptr;

// Ends a local event loop when the watched window is hidden.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            loop_.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& loop_;
};

} // namespace

ModalRunner& ModalRunner::instance()
{
    static EventLoopModalRunner production;
    return installedRunner ? *installedRunner : production;
}

ModalRunner* ModalRunner::install(ModalRunner* runner)
{
    ModalRunner* previous = installedRunner;
    installedRunner = runner;
    return previous;
}

int EventLoopModalRunner::exec(QWidget& window)
{
    if (auto* dialog = qobject_cast<QDialog*>(&window))
        return dialog->exec();

    // Code run by the loop may delete the window, so afterwards it is touched only through this
    // pointer.
    QPointer<QWidget> guardedWindow(&window);
    const Qt::WindowModality previousModality = window.windowModality();
    const bool wasHidden = window.isHidden();
    // Qt applies a modality change only when the window is next shown, so a window already visible
    // keeps its own.
    if (wasHidden)
        window.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    HideWatcher watcher(loop);
    window.installEventFilter(&watcher);
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window.show();
    loop.exec(QEventLoop::DialogExec);
    if (guardedWindow) {
        guardedWindow->removeEventFilter(&watcher);
        if (wasHidden)
            guardedWindow->setWindowModality(previousModality);
    }
    return 0;
}

int execModal(QWidget& window)
{
    return ModalRunner::instance().exec(window);
}

} // namespace ui
