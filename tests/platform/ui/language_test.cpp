/*
 * Checks that texts follow the active language. Each form owns a translator that holds its texts
 * and is registered with the one shared dispatcher. Setting a language there updates the living
 * forms, a text added later is applied at once, and destroying a form removes its translator. The
 * dispatcher lives through all tests, so the fixture sets Portuguese again after each one.
 */
#include "platform/ui/language.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class LanguageTest : public ::testing::Test {
protected:
    void TearDown() override { dispatcher.setLanguage(ui::Portuguese); }

    // A form with a caption and a labelled child, translated in three languages.
    static std::unique_ptr<QWidget> translatedForm()
    {
        auto form = std::make_unique<QWidget>();
        auto* label = new QLabel(form.get());
        label->setObjectName(QStringLiteral("lblTitulo"));
        // The form is the translator's parent, so both are destroyed together.
        auto* translator = new ui::Translator(form.get());
        // An empty object name means the form itself; other names are looked up among its
        // children. The texts stand in the order Portuguese, Spanish, English.
        translator->add({}, "windowTitle", {"Relatorio", "Reporte", "Report"});
        translator->add(QStringLiteral("lblTitulo"), "text", {"&Sair", "&Salir", "E&xit"});
        return form;
    }

    static QString labelText(QWidget& form)
    {
        return form.findChild<QLabel*>(QStringLiteral("lblTitulo"))->text();
    }

    ui::LanguageDispatcher& dispatcher = ui::LanguageDispatcher::instance();
};

TEST_F(LanguageTest, AChangeSwitchesEveryOpenFormAtOnce)
{
    auto first = translatedForm();
    auto second = translatedForm();
    dispatcher.setLanguage(ui::English);
    for (QWidget* form : {first.get(), second.get()}) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Report"));
        EXPECT_EQ(labelText(*form), QStringLiteral("E&xit"));
    }
    dispatcher.setLanguage(ui::Spanish);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Reporte"));
    EXPECT_EQ(labelText(*second), QStringLiteral("&Salir"));
}

TEST_F(LanguageTest, AFormCreatedLaterStartsInTheActiveLanguage)
{
    dispatcher.setLanguage(ui::English);
    // No language is set after the form is built, so the English title must come from adding the
    // text.
    auto form = translatedForm();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Report"));
}

TEST_F(LanguageTest, ANumberWithoutTextsKeepsTheCurrentTexts)
{
    auto form = translatedForm();
    dispatcher.setLanguage(ui::English);
    // The dispatcher stores the number 9, but no text belongs to it, so the English texts stay.
    dispatcher.setLanguage(9);
    EXPECT_EQ(dispatcher.language(), 9);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Report"));
}

TEST_F(LanguageTest, CustomTextsFollowTheLanguage)
{
    QWidget form;
    QStringList items;
    auto* translator = new ui::Translator(&form);
    translator->addCustom([&](int language) {
        items = language == ui::English ? QStringList{"Analytic", "Synthetic"}
                                        : QStringList{"Analítico", "Sintético"};
    });
    // The callback has already run once on being added, before any change of language.
    EXPECT_EQ(items.first(), QStringLiteral("Analítico"));
    dispatcher.setLanguage(ui::English);
    EXPECT_EQ(items.first(), QStringLiteral("Analytic"));
}

TEST_F(LanguageTest, ADestroyedFormLeavesTheDispatcher)
{
    // Compared with a starting count, because other translators may be registered in the same
    // process.
    const std::size_t before = dispatcher.translatorCount();
    {
        auto form = translatedForm();
        EXPECT_EQ(dispatcher.translatorCount(), before + 1);
    }
    EXPECT_EQ(dispatcher.translatorCount(), before);
    dispatcher.setLanguage(ui::English); // must not touch the destroyed form
}

} // namespace
