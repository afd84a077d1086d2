/*
 * Checks the two ways of running a window modally. The production runner shows the window and
 * spins an event loop until it is hidden; the scripted one replaces that loop with queued
 * handlers, one for each window opened through execModal(), and notes which windows were shown.
 */
#include "platform/ui/modal_runner.h"

#include "platform/ui/testing/scripted_modal_runner.h"

#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(ModalRunnerTest, ProductionRunnerReturnsWhenAPlainWindowIsHidden)
{
    QWidget window;
    // The timer fires only once exec() spins the event loop, so the window is already visible and
    // modal when this code runs.
    QTimer::singleShot(0, &window, [&] {
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
        window.close();
    });
    EXPECT_EQ(ui::EventLoopModalRunner().exec(window), 0);
    // The modality is lent for the call and put back afterwards.
    EXPECT_EQ(window.windowModality(), Qt::NonModal);
}

TEST(ModalRunnerTest, ProductionRunnerReturnsTheDialogResult)
{
    QDialog dialog;
    QTimer::singleShot(0, &dialog, [&] { dialog.accept(); });
    EXPECT_EQ(ui::EventLoopModalRunner().exec(dialog), QDialog::Accepted);
}

TEST(ModalRunnerTest, ScriptedRunnerRunsHandlersInOrderAndRecordsWindows)
{
    ui::testing::ScriptedModalRunner runner;
    QDialog first;
    first.setObjectName(QStringLiteral("first"));
    QDialog second;
    second.setObjectName(QStringLiteral("second"));
    bool wasVisible = false;
    // The runner shows the window before its handler and hides it afterwards; the returned value
    // becomes the result.
    runner.then([&](QWidget& window) {
        wasVisible = window.isVisible();
        return int{QDialog::Accepted};
    });
    runner.then([](QWidget& window) {
        dynamic_cast<QDialog&>(window).reject();
        return int{QDialog::Accepted}; // the dialog closed itself: its own result wins
    });
    EXPECT_EQ(ui::execModal(first), QDialog::Accepted);
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(first.isVisible());
    EXPECT_EQ(ui::execModal(second), QDialog::Rejected);
    EXPECT_EQ(ui::execModal(first), QDialog::Rejected); // no handler left
    EXPECT_EQ(runner.shown(), (QStringList{"QDialog/first", "QDialog/second", "QDialog/first"}));
}

TEST(ModalRunnerTest, AWindowDestroyedByItsHandlerIsNotTouchedAgain)
{
    ui::testing::ScriptedModalRunner runner;
    // Allocated with new because the handler deletes it. The 5 must come back without another look
    // at the window.
    auto* window = new QWidget;
    runner.then([](QWidget& w) {
        delete &w;
        return 5;
    });
    EXPECT_EQ(ui::execModal(*window), 5);
}

} // namespace
