/*
 * Lets the program run with nobody at a screen. Lines of text go to stderr or stdout, a pending
 * open is waited for with progress notices, and dialogs and modal windows are answered by objects
 * that install themselves for their lifetime and then restore the previous ones.
 */
#include "statement/batch/console.h"

#include "platform/db/pending_open.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <exception>

namespace statement {

void sayOnConsole(const QString& line)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 line.toUtf8().constData());
    std::fflush(stderr);
}

void writeOnConsole(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void waitOnConsole(db::PendingOpen& open)
{
    if (open.poll())
        return;
    QEventLoop loop;
    std::exception_ptr failure;
    QSocketNotifier readable(open.socket(), QSocketNotifier::Read);
    QObject::connect(&readable, &QSocketNotifier::activated, &loop, [&] {
        try {
            if (open.poll())
                loop.quit();
        } catch (...) {
            // An exception must not pass through Qt's event loop, so it is kept here and rethrown
            // once the loop has ended.
            failure = std::current_exception();
            loop.quit();
        }
    });
    QElapsedTimer clock;
    clock.start();
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&clock] {
        sayOnConsole(QStringLiteral("the statement is still running (%1 s)").arg(clock.elapsed() / 1000));
    });
    // In milliseconds, so the first notice comes after about 10 s and reads "10 s" by the
    // whole-number division above.
    ticker.start(10000);
    loop.exec();
    if (failure)
        std::rethrow_exception(failure);
}

ConsoleDialogs::ConsoleDialogs() : previous_(ui::Dialogs::install(this)) {}

ConsoleDialogs::~ConsoleDialogs()
{
    ui::Dialogs::install(previous_);
}

QMessageBox::StandardButton ConsoleDialogs::show(const ui::Message& message)
{
    sayOnConsole(message.text);
    // Nobody can choose, so the default button wins, then Ok, then No: a Yes/No question without a
    // default is answered No.
    if (message.defaultButton != QMessageBox::NoButton)
        return message.defaultButton;
    return message.buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::No;
}

ConsoleModalRunner::ConsoleModalRunner() : previous_(ui::ModalRunner::install(this)) {}

ConsoleModalRunner::~ConsoleModalRunner()
{
    ui::ModalRunner::install(previous_);
}

int ConsoleModalRunner::exec(QWidget& window)
{
    sayOnConsole(
        QStringLiteral("no one to answer the window \"%1\"; it is closed").arg(window.windowTitle()));
    // The window is not shown at all; 0 equals QDialog::Rejected, so the caller sees a cancelled
    // dialog.
    return 0;
}

} // namespace statement
