/*
 * Checks the message dialogs at two levels. The production service runs under a scripted modal
 * runner, so a real QMessageBox is built, copied into a plain record and closed by a click,
 * without a user. The recording service then stands in for the production one, and its answers,
 * its log and its place in the nested chain of services are checked. The language dispatcher and
 * the current dialog service are shared by the whole process, so each change to them has to be
 * undone before the next test.
 */
#include "platform/ui/dialogs.h"

#include "platform/ui/language.h"
#include "platform/ui/testing/recording_dialogs.h"
#include "platform/ui/testing/scripted_modal_runner.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

namespace {

// Copies of what the box displayed, since the box itself is gone once the dialog call returns. The
// button captions are sorted.
struct ShownBox {
    QString title;
    QString text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Runs the production service under the scripted runner, records what the
// box looked like and clicks the given button.
ShownBox showProduction(const std::function<QMessageBox::StandardButton(ui::Dialogs&)>& call,
                        QMessageBox::StandardButton click, QMessageBox::StandardButton* returned = nullptr)
{
    // The runner must exist before the dialog call, as it takes the place of the event loop that
    // would otherwise wait for a user.
    ui::testing::ScriptedModalRunner runner;
    ShownBox shown;
    runner.then([&](QWidget& window) {
        // Casting to a reference throws std::bad_cast if the service opens something other than a
        // QMessageBox, so a wrong window cannot pass unnoticed.
        auto& box = dynamic_cast<QMessageBox&>(window);
        shown.title = box.windowTitle();
        shown.text = box.text();
        shown.icon = box.icon();
        for (QAbstractButton* button : box.buttons())
            shown.buttons << button->text();
        // Button order depends on the platform's style, so the captions are sorted and expected
        // lists must be written in sorted order too.
        shown.buttons.sort();
        // The button must be one the box offers, because QMessageBox::button() gives null for any
        // other. The click closes the box, so the answer comes from the button and not from the 0
        // returned below.
        box.button(click)->click();
        return 0;
    });
    ui::MessageBoxDialogs production;
    // The handler runs inside this call, so the record is complete when it returns.
    const auto result = call(production);
    if (returned)
        *returned = result;
    return shown;
}

class DialogsTest : public ::testing::Test {
protected:
    // Portuguese is the language the other tests start from, and the dispatcher outlives this
    // test.
    void TearDown() override { ui::LanguageDispatcher::instance().setLanguage(ui::Portuguese); }
};

TEST_F(DialogsTest, StandardDialogsCarryTheActiveLanguagesTitleAndButtons)
{
    struct Case {
        int language;
        QString title;
        QStringList buttons;
    };
    // The number 7 has no texts of its own and gives the Portuguese ones, even though English was
    // active just before it.
    const Case cases[] = {
        {ui::Portuguese, QStringLiteral("Confirmação"), {QStringLiteral("&Não"), QStringLiteral("&Sim")}},
        {ui::Spanish, QStringLiteral("Confirmación"), {QStringLiteral("&No"), QStringLiteral("&Sí")}},
        {ui::English, QStringLiteral("Confirm"), {QStringLiteral("&No"), QStringLiteral("&Yes")}},
        {7, QStringLiteral("Confirmação"), {QStringLiteral("&Não"), QStringLiteral("&Sim")}},
    };
    for (const Case& c : cases) {
        ui::LanguageDispatcher::instance().setLanguage(c.language);
        QMessageBox::StandardButton returned = QMessageBox::NoButton;
        const ShownBox shown =
            showProduction([](ui::Dialogs& d) { return d.question(QStringLiteral("Continuar?")); },
                           QMessageBox::No, &returned);
        EXPECT_EQ(shown.title, c.title) << c.language;
        EXPECT_EQ(shown.buttons, c.buttons) << c.language;
        EXPECT_EQ(shown.icon, QMessageBox::Question);
        EXPECT_EQ(returned, QMessageBox::No);
    }
}

TEST_F(DialogsTest, SpanishWarningAndCancelCaptions)
{
    ui::LanguageDispatcher::instance().setLanguage(ui::Spanish);
    const ShownBox shown = showProduction(
        [](ui::Dialogs& d) { return d.warning(QStringLiteral("x"), QMessageBox::Ok | QMessageBox::Cancel); },
        QMessageBox::Ok);
    EXPECT_EQ(shown.title, QStringLiteral("Advertencia"));
    // Sorting puts "Cancelar" before "OK". The extra parentheses stop the macro from splitting its
    // arguments at the comma inside the braces.
    EXPECT_EQ(shown.buttons, (QStringList{QStringLiteral("Cancelar"), QStringLiteral("OK")}));
}

TEST_F(DialogsTest, MessageBoxKeepsItsOwnTitleAndIcon)
{
    const ShownBox shown = showProduction(
        [](ui::Dialogs& d) {
            // The title comes from the caller and must arrive unchanged; with no buttons named,
            // the box offers just OK.
            return d.messageBox(QStringLiteral("Informe a data."), QStringLiteral("Atenção"),
                                QMessageBox::Warning);
        },
        QMessageBox::Ok);
    EXPECT_EQ(shown.title, QStringLiteral("Atenção"));
    EXPECT_EQ(shown.text, QStringLiteral("Informe a data."));
    EXPECT_EQ(shown.icon, QMessageBox::Warning);
    EXPECT_EQ(shown.buttons, QStringList{QStringLiteral("OK")});
}

TEST_F(DialogsTest, RecorderAnswersFromItsScriptThenByDefault)
{
    ui::testing::RecordingDialogs recorder;
    ui::Dialogs& dialogs = ui::Dialogs::instance();
    // An assertion that ends the test, because the calls below could otherwise reach a service
    // that waits for a user.
    ASSERT_EQ(&dialogs, &recorder);

    // One scripted answer serves question "a". After that the script is empty: "b" gets Yes, "c"
    // gets the No passed as its default button, and "d", with no default, gets Abort.
    recorder.answer(QMessageBox::No);
    EXPECT_EQ(dialogs.question(QStringLiteral("a")), QMessageBox::No);
    EXPECT_EQ(dialogs.question(QStringLiteral("b")), QMessageBox::Yes);
    EXPECT_EQ(dialogs.question(QStringLiteral("c"), QMessageBox::Yes | QMessageBox::No, QMessageBox::No),
              QMessageBox::No);
    EXPECT_EQ(dialogs.error(QStringLiteral("d"), QMessageBox::Abort | QMessageBox::Retry),
              QMessageBox::Abort);
    EXPECT_EQ(recorder.texts(), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(recorder.last().kind, ui::MessageKind::Error);
}

TEST_F(DialogsTest, RecorderRestoresThePreviousServiceWhenDestroyed)
{
    // Each recorder takes over on construction and hands back on destruction, so they must end in
    // reverse order: inner gives way to outer, and outer to this service.
    ui::Dialogs* production = &ui::Dialogs::instance();
    {
        ui::testing::RecordingDialogs outer;
        {
            ui::testing::RecordingDialogs inner;
            EXPECT_EQ(&ui::Dialogs::instance(), &inner);
        }
        EXPECT_EQ(&ui::Dialogs::instance(), &outer);
    }
    EXPECT_EQ(&ui::Dialogs::instance(), production);
}

} // namespace
