/*
 * Checks how exceptions are caught at the edge of the user interface. Work runs inside guard(), or
 * inside a slot wrapped by guarded(), and whatever it throws ends in silence, in an installed
 * handler or in an error box. A recording dialog service catches the boxes, so each test reads the
 * outcome from its list of messages. The error handler is global and has to be removed after each
 * test.
 */
#include "platform/ui/error_dispatch.h"

#include "platform/core/abort.h"
#include "platform/ui/testing/recording_dialogs.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class ErrorDispatchTest : public ::testing::Test {
protected:
    // An empty function removes the handler. A handler left behind could refer to local variables
    // of a finished test.
    void TearDown() override { ui::setErrorHandler({}); }

    // Built afresh for each test, so the list of messages starts empty.
    ui::testing::RecordingDialogs dialogs;
};

TEST_F(ErrorDispatchTest, SilentAbortShowsNothing)
{
    ui::guard([] { core::abort(); });
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(ErrorDispatchTest, WithoutHandlerAnErrorGoesToAPlainErrorBox)
{
    ui::guard([] { throw std::runtime_error("Falha ao ler a tabela"); });
    // Must hold before last() is read, which needs at least one message.
    ASSERT_EQ(dialogs.messages().size(), 1U);
    EXPECT_EQ(dialogs.last().kind, ui::MessageKind::Error);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Falha ao ler a tabela"));
}

TEST_F(ErrorDispatchTest, InstalledHandlerReceivesTheErrorInsteadOfTheBox)
{
    QString received;
    ui::setErrorHandler([&](const std::exception& error) { received = QString::fromUtf8(error.what()); });
    ui::guard([] { throw std::logic_error("técnico"); });
    EXPECT_EQ(received, QStringLiteral("técnico"));
    EXPECT_TRUE(dialogs.messages().empty());

    // Once the handler is removed, errors go to the box again.
    ui::setErrorHandler({});
    ui::guard([] { throw std::logic_error("de novo"); });
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("de novo")});
}

TEST_F(ErrorDispatchTest, AFailingHandlerEndsInThePlainBoxAndAnAbortingOneInSilence)
{
    // The box shows the handler's own error, "handler failed", and not the "original" one that it
    // was given.
    ui::setErrorHandler([](const std::exception&) { throw std::runtime_error("handler failed"); });
    ui::guard([] { throw std::runtime_error("original"); });
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("handler failed")});

    dialogs.clear();
    ui::setErrorHandler([](const std::exception&) { core::abort(); });
    ui::guard([] { throw std::runtime_error("original"); });
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(ErrorDispatchTest, NonStandardExceptionsAreReportedToo)
{
    // An int has no what() text, so just the number of messages is checked.
    ui::guard([] { throw 42; });
    EXPECT_EQ(dialogs.messages().size(), 1U);
}

TEST_F(ErrorDispatchTest, GuardedSlotPassesSignalArgumentsAndKeepsQtFreeOfExceptions)
{
    QPushButton button;
    // toggle() has no effect on a button that is not checkable, and the slot would not run.
    button.setCheckable(true);
    bool seen = false;
    QObject::connect(&button, &QPushButton::toggled, &button, ui::guarded([&](bool checked) {
        seen = checked;
        throw std::runtime_error("no slot");
    }));
    // The signal calls the slot directly, so both results are ready when toggle() returns. The
    // argument is stored before the throw, which shows that it arrived.
    button.toggle();
    EXPECT_TRUE(seen);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("no slot")});
}

} // namespace
