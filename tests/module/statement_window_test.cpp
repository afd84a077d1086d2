/*
 * Drives the statement window through module::showStatement() the way a host would. The modal path
 * first compares the server's clock with the workstation's, then either opens the window or shows
 * a warning; the modeless path skips the comparison and leaves a window open until it is closed or
 * module::finish() runs. The fixture replaces the clocks through module::setClocks(), and
 * ModuleTest::TearDown puts the real ones back. The last test runs a whole report against a hot
 * standby.
 */
#include "framework/numedit/num_edit.h"
#include "module/entry_points.h"
#include "platform/ui/testing/scripted_modal_runner.h"
#include "statement/form/date_mask_edit.h"
#include "statement/form/filter_panel.h"
#include "statement/form/statement_form.h"
#include "statement/reports/run_reports.h"
#include "tests/module/module_fixture.h"
#include "tests/support/standby.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

namespace {

const QString kClockWarning = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

core::DateTime localNoon()
{
    return core::DateTime::fromDateTime(2026, 12, 15, 12, 0);
}

class StatementWindowTest : public ModuleTest {
protected:
    // The server's clock `minutes` away from the workstation's.
    void serverOffBy(int minutes)
    {
        // The offset is added in milliseconds: 181 minutes make 10860000. A negative offset puts
        // the server behind the workstation.
        module::setClocks(
            [minutes] { return core::DateTime::fromMSecs(localNoon().toMSecs() + minutes * 60000LL); },
            [] { return localNoon(); });
    }

    ui::testing::ScriptedModalRunner runner;
};

TEST_F(StatementWindowTest, ModalClockCheckAtTheThreeHourBoundary)
{
    struct Case {
        int minutes;
        bool shown;
    };
    // The limit is inclusive on both sides: a difference of exactly 180 minutes still opens the
    // window, one minute more refuses it.
    const Case cases[] = {{0, true}, {180, true}, {-180, true}, {181, false}, {-181, false}};
    for (const Case& c : cases) {
        serverOffBy(c.minutes);
        dialogs.clear();
        // The runner keeps counting across the cases, so each one looks at the difference; the
        // recorded dialogs are cleared instead.
        const int before = runner.count();
        QPointer<TF_RDemonstrativoResultadoVendaNovo> form;
        // Closes the window at once with result 0 and remembers it. The QPointer turns null when
        // the window is destroyed, which the check after the call relies on. In a refused case no
        // window opens and it stays null.
        runner.otherwise([&](QWidget& window) {
            form = qobject_cast<TF_RDemonstrativoResultadoVendaNovo*>(&window);
            return 0;
        });
        module::showStatement(true);
        EXPECT_EQ(runner.count() - before, c.shown ? 1 : 0) << c.minutes;
        EXPECT_EQ(dialogs.texts(), c.shown ? QStringList{} : QStringList{kClockWarning}) << c.minutes;
        if (c.shown) {
            EXPECT_EQ(runner.shown().last(), QStringLiteral("TF_RDemonstrativoResultadoVendaNovo/"
                                                            "F_RDemonstrativoResultadoVendaNovo"));
        }
        // Freed after the modal path in both cases.
        EXPECT_EQ(form, nullptr);
        EXPECT_EQ(module::lastStatementForm(), nullptr);
    }
}

TEST_F(StatementWindowTest, TheModelessPathNeverChecksTheClock)
{
    // A whole day apart, far beyond what the modal path accepts. It also moves the server's date
    // from 15 to 16 December, which the two date fields below must show.
    serverOffBy(24 * 60);
    module::showStatement(false);
    TF_RDemonstrativoResultadoVendaNovo* form = module::lastStatementForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Demonstrativo de Resultado de Vendas"));
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(runner.count(), 0);
    // Today's date is the replaced server clock's.
    EXPECT_EQ(form->panel->cxDataInicial->text(), QStringLiteral("16/12/2026"));
    EXPECT_EQ(form->panel->cxDataFinal->text(), QStringLiteral("16/12/2026"));
}

TEST_F(StatementWindowTest, ClosingAModelessWindowFreesItAndTheHostKeepsRunning)
{
    serverOffBy(0);
    // A precondition: with this setting off, closing the window could never end the event loop and
    // the test would prove nothing.
    ASSERT_TRUE(QApplication::quitOnLastWindowClosed());
    module::showStatement(false);
    QPointer<TF_RDemonstrativoResultadoVendaNovo> form = module::lastStatementForm();
    ASSERT_TRUE(form);
    // Both timers wait for exec(): the window closes on the first turn of the loop, and 100 ms
    // later the loop ends with 7, a result that only this timer gives.
    QTimer::singleShot(0, form.data(), [form] { form->close(); });
    // Had the closed window ended the event loop, exec() would return 0.
    QTimer::singleShot(100, qApp, [] { QApplication::exit(7); });
    EXPECT_EQ(QApplication::exec(), 7);
    EXPECT_FALSE(form);
}

TEST_F(StatementWindowTest, LibExitClosesTheModelessWindowsStillOpen)
{
    serverOffBy(0);
    module::showStatement(false);
    module::showStatement(false);
    EXPECT_EQ(module::openStatementWindows(), 2);
    QPointer<TF_RDemonstrativoResultadoVendaNovo> last = module::lastStatementForm();
    module::finish();
    EXPECT_EQ(module::openStatementWindows(), 0);
    EXPECT_FALSE(last);
}

TEST_F(StatementWindowTest, TheClockIsReadFromTheServerWhenNotReplaced)
{
    bindHost();
    // The empty server clock means the real one is read through the bound session. The workstation
    // is set to 1990, so the two differ by more than three hours whenever the test runs.
    module::setClocks({}, [] { return core::DateTime::fromDateTime(1990, 1, 1, 0, 0); });
    module::showStatement(true);
    EXPECT_EQ(dialogs.texts(), QStringList{kClockWarning});
}

TEST_F(StatementWindowTest, OnAHotStandbyTheWindowRunsTheStatementWithItsLists)
{
    const QString standby = testsupport::standbyConnection();
    if (standby.isEmpty())
        GTEST_SKIP() << "STANDBY_CONNINFO names no hot standby";
    ASSERT_TRUE(testsupport::standbyCaughtUp(standby));
    HostSession replica(standby);
    // An error in synchronise() would be shown as a dialog and not thrown, so it is the check for
    // no dialogs after the click that would catch it.
    module::runEntryPoint(
        [&] { module::synchronise(replica.handle(), QStringLiteral("DEFAULT COMPANY=1")); });
    module::showStatement(false);
    TF_RDemonstrativoResultadoVendaNovo* form = module::lastStatementForm();
    ASSERT_NE(form, nullptr);
    statement::FilterPanel& panel = *form->panel;
    panel.dbeAlmoxarifado->setText(QStringLiteral("1"));
    panel.cxDataInicial->setText(QStringLiteral("01/01/2026"));
    panel.cxDataFinal->setText(QStringLiteral("31/12/2026"));
    // PostgreSQL refuses inserts and temporary tables on a hot standby, so a run with several
    // companies and lines works only if no row is written for them.
    panel.dbeEmpresa->setPlainText(QStringLiteral("1\n2"));
    panel.mmLinha->setPlainText(QStringLiteral("10\n20"));
    panel.mmCatSaida->setPlainText(QStringLiteral("1"));

    // The preview is answered at once, so click() returns with the run complete and the checks can
    // follow directly.
    runner.then([](QWidget&) { return 0; });
    static_cast<QToolButton*>(form->B_Visualiza)->click();

    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.texts().join(u'\n').toStdString();
    ASSERT_EQ(runner.shown().size(), 1);
    EXPECT_TRUE(runner.shown().first().startsWith(QStringLiteral("TF_Preview")))
        << runner.shown().first().toStdString();
    ASSERT_NE(form->lastRun(), nullptr);
    EXPECT_FALSE(form->lastRun()->snapshot().salesStatement().isEmpty());
    // The rows go with the window, before the session does.
    module::finish();
}

} // namespace
