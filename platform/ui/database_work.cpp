/*
 * Runs a pending query open to its end inside local event loops, so that windows go on painting
 * while rows arrive. One step polls the work and records either completion or the exception; it is
 * called once directly and then at each signal of the session's socket. The wait passes through up
 * to three stages: a loop cut short by the progress delay, a modal progress dialog, and a last
 * loop if that dialog closed early. The step ends whichever stage is running, and a recorded
 * exception is thrown on only after they are left.
 */
#include "platform/ui/database_work.h"

#include "platform/db/pending_open.h"
#include "platform/ui/language.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/standard_captions.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <exception>
#include <functional>

namespace ui {
namespace {

constexpr int ProgressDelayMs = 500;

QString inLanguage(const std::array<const char*, 3>& texts)
{
    const int language = LanguageDispatcher::instance().language();
    // Languages count from 1 and the texts from 0: language 3 takes the third text, and a number
    // outside 1 to 3 falls back to the first.
    const int index = language >= 1 && language <= 3 ? language - 1 : 0;
    return QString::fromUtf8(texts[static_cast<std::size_t>(index)]);
}

// "0:05", "12:40", "1:02:03".
QString clockText(qint64 milliseconds)
{
    const qint64 seconds = milliseconds / 1000;
    const QString minutesAndSeconds =
        QStringLiteral("%1:%2").arg(seconds / 60 % 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (seconds < 3600)
        return minutesAndSeconds;
    // 3723 seconds give "2:03" above; padded to five characters it becomes "02:03", and with the
    // hour "1:02:03".
    return QStringLiteral("%1:%2")
        .arg(seconds / 3600)
        .arg(minutesAndSeconds.rightJustified(5, QLatin1Char('0')));
}

// The progress window: a busy bar, the elapsed time, and Cancel. It closes
// only when the work ends; Cancel (button, Esc, closing) asks once to cancel.
class ProgressDialog final : public QDialog {
public:
    ProgressDialog(QWidget* parent, const QString& caption, const QElapsedTimer& clock,
                   std::function<void()> onCancel)
        : QDialog(parent), clock_(clock), onCancel_(std::move(onCancel))
    {
        setObjectName(QStringLiteral("DatabaseWorkDialog"));
        setWindowTitle(caption);
        auto* layout = new QVBoxLayout(this);
        auto* bar = new QProgressBar(this);
        // Equal limits put the bar in its busy state, as the amount of work is unknown.
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        layout->addWidget(bar);
        elapsed_ = new QLabel(this);
        elapsed_->setObjectName(QStringLiteral("elapsed"));
        layout->addWidget(elapsed_);
        cancel_ = new QPushButton(
            standardButtonText(QMessageBox::Cancel, LanguageDispatcher::instance().language()), this);
        cancel_->setObjectName(QStringLiteral("cancel"));
        layout->addWidget(cancel_, 0, Qt::AlignRight);
        connect(cancel_, &QPushButton::clicked, this, &ProgressDialog::reject);
        connect(&ticker_, &QTimer::timeout, this, &ProgressDialog::showElapsed);
        ticker_.start(250);
        showElapsed();
        setMinimumWidth(320);
    }

    // QDialog::reject() is not called, so the window stays up, showing the cancelling text, until
    // done() is called from outside. The flag lets only the first request reach the callback.
    void reject() override
    {
        if (cancelling_)
            return;
        cancelling_ = true;
        cancel_->setEnabled(false);
        showElapsed();
        onCancel_();
    }

private:
    void showElapsed()
    {
        const QString time = clockText(clock_.elapsed());
        elapsed_->setText(
            cancelling_
                ? inLanguage({"Cancelando... (%1)", "Cancelando... (%1)", "Cancelling... (%1)"}).arg(time)
                : inLanguage({"Tempo decorrido: %1", "Tiempo transcurrido: %1", "Elapsed time: %1"})
                      .arg(time));
    }

    // The caller's clock, started before the dialog exists, so the time shown includes the initial
    // delay. It must outlive the dialog.
    const QElapsedTimer& clock_;
    std::function<void()> onCancel_;
    QLabel* elapsed_;
    QPushButton* cancel_;
    QTimer ticker_;
    bool cancelling_ = false;
};

} // namespace

void runDatabaseWork(db::PendingOpen& work, QWidget* parent, const QString& caption)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QPointer<ProgressDialog> dialog;
    std::exception_ptr failure;
    bool finished = false;
    const auto step = [&] {
        // A signal that arrives after the end must not poll the finished work again.
        if (finished)
            return;
        try {
            finished = work.poll();
        } catch (...) {
            // An exception must not travel through Qt's event loop, so it is kept here and counts
            // as the end of the work.
            failure = std::current_exception();
            finished = true;
        }
        if (finished) {
            // Quitting a loop that is not running has no effect, so this needs no check of the
            // stage.
            loop.quit();
            if (dialog)
                dialog->done(QDialog::Accepted);
        }
    };

    // What arrived with the send is read now; the socket signals the rest.
    step();
    if (!finished) {
        QSocketNotifier notifier(work.socket(), QSocketNotifier::Read);
        QObject::connect(&notifier, &QSocketNotifier::activated, &loop, step);
        QTimer delay;
        delay.setSingleShot(true);
        QObject::connect(&delay, &QTimer::timeout, &loop, &QEventLoop::quit);
        delay.start(ProgressDelayMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        delay.stop();
        if (!finished) {
            ProgressDialog progress(parent, caption, clock, [&work] { work.cancel(); });
            dialog = &progress;
            const int result = execModal(progress);
            // The dialog object lives on through the loop below, so the pointer is cleared by hand
            // to keep the step from closing it again.
            dialog = nullptr;
            // A window closed before the work ended (a scripted runner
            // answers at once) cancels it unless it was accepted.
            if (!finished && result != QDialog::Accepted)
                work.cancel();
            // Cancelling does not set the finished flag; the loop reads on until poll() returns
            // true or throws.
            if (!finished)
                loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace ui
