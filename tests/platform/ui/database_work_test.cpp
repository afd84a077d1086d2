/*
 * Runs statements through ui::runDatabaseWork on a PostgreSQL session and checks how waiting,
 * cancelling and failing end. The statement is started asynchronously and handed to that call,
 * which processes events until the work ends, so timers and scripted dialog steps act in the
 * middle of the wait. Those that cancel or end the session first wait until the server is inside
 * pg_sleep, so that they hit a running statement.
 */
#include "platform/ui/database_work.h"

#include "platform/core/abort.h"
#include "platform/db/database_error.h"
#include "platform/db/pending_open.h"
#include "platform/db/query.h"
#include "platform/ui/testing/scripted_modal_runner.h"
#include "tests/support/watched_session.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// A watched session and the modal runner scripted.
class DatabaseWorkTest : public testsupport::WatchedSessionTest {
protected:
    void run(const QString& sql)
    {
        // A test may run several statements on the one query, so an earlier result is closed
        // before the text changes.
        query_.close();
        query_.setSql(sql);
        const std::unique_ptr<db::PendingOpen> pending = query_.openAsync();
        ui::runDatabaseWork(*pending, nullptr, QStringLiteral("Demonstrativo"));
    }

    // PgSleep is the wait event PostgreSQL reports for a session inside pg_sleep.
    void waitUntilSleeping() { waitForBackend("wait_event = 'PgSleep'"); }

    db::Query query_;
    ui::testing::ScriptedModalRunner runner_;
};

TEST_F(DatabaseWorkTest, ProgressAppearsAfterTheDelayAndCancelStopsTheRunSilently)
{
    int windowsAtFirstTurn = -1;
    // Fires on an early turn of the event loop, when the statement has just started, to show that
    // no dialog came up at once.
    QTimer::singleShot(0, [&] { windowsAtFirstTurn = runner_.count(); });
    QString elapsedText;
    bool openWhileShown = true;
    runner_.then([&](QWidget& window) {
        elapsedText = window.findChild<QLabel*>("elapsed")->text();
        openWhileShown = query_.isOpen();
        EXPECT_EQ(window.windowTitle(), "Demonstrativo");
        waitUntilSleeping();
        window.findChild<QPushButton*>("cancel")->click();
        EXPECT_TRUE(window.isVisible()) << "the window stays until the server has stopped";
        return QDialog::Rejected;
    });
    // set_config only takes effect if the statement ran to its end.
    EXPECT_THROW(
        run("SELECT pg_sleep(60) AS dormiu, set_config('teste.concluido', 'sim', false) AS concluido"),
        core::Abort);
    EXPECT_EQ(windowsAtFirstTurn, 0) << "no window before the delay";
    EXPECT_EQ(runner_.shown(), QStringList({"QDialog/DatabaseWorkDialog"}));
    EXPECT_TRUE(elapsedText.startsWith("Tempo decorrido: 0:0")) << elapsedText.toStdString();
    EXPECT_FALSE(openWhileShown);
    EXPECT_FALSE(query_.isOpen()) << "nothing partial";
    // The false given to set_config makes a value last for the session, so a completed statement
    // would show here. The true makes current_setting return null for an unknown name instead of
    // failing.
    EXPECT_EQ(session.value("SELECT coalesce(current_setting('teste.concluido', true), '')"), "");

    // The session runs the next statement.
    runner_.otherwise([](QWidget&) { return QDialog::Accepted; });
    run("SELECT 7 AS n");
    EXPECT_EQ(query_.field("n").asInteger(), 7);
}

TEST_F(DatabaseWorkTest, CancelInTheModalDialogClosesItWhenTheServerHasStopped)
{
    ui::ModalRunner* scripted = ui::ModalRunner::install(nullptr); // the production modal loop
    QTimer clicker;
    // The real dialog blocks in its own event loop, which still serves this timer. It looks for
    // the dialog every 20 ms and stops once it is found, so cancel is clicked one time.
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != "DatabaseWorkDialog")
            return;
        clicker.stop();
        waitUntilSleeping();
        modal->findChild<QPushButton*>("cancel")->click();
    });
    clicker.start(20);
    EXPECT_THROW(run("SELECT pg_sleep(60) AS dormiu"), core::Abort);
    EXPECT_FALSE(clicker.isActive()) << "the dialog was shown";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    run("SELECT 7 AS n");
    EXPECT_EQ(query_.field("n").asInteger(), 7);
    // Puts back the scripted runner that install() returned above.
    ui::ModalRunner::install(scripted);
}

TEST_F(DatabaseWorkTest, ServerErrorsAndLostSessionsReachTheCaller)
{
    runner_.otherwise([](QWidget&) { return QDialog::Accepted; });
    try {
        run("SELECT 1 / 0 AS x");
        FAIL() << "no error";
    } catch (const db::DatabaseError& e) {
        // PostgreSQL's code for division by zero.
        EXPECT_EQ(e.sqlState(), "22012");
    }
    EXPECT_FALSE(query_.isOpen());

    query_.close();
    query_.setSql("SELECT pg_sleep(60) AS dormiu");
    const std::unique_ptr<db::PendingOpen> pending = query_.openAsync();
    // The watched session is busy with its own statement, so a second one, observer, has to end
    // it.
    QTimer::singleShot(0, [&] {
        waitUntilSleeping();
        observer.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backendPid()));
    });
    try {
        ui::runDatabaseWork(*pending, nullptr, QStringLiteral("Demonstrativo"));
        FAIL() << "a terminated session delivered a result";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.connectionLost());
        EXPECT_TRUE(e.message().startsWith("A conexão com o banco de dados foi perdida"))
            << e.message().toStdString();
    }
}

} // namespace
