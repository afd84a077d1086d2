/*
 * Tests the loading of Qt texts from a translation file, and the connection the data module opens
 * by itself when no host hands it one. The connection tests share the module's global state, so
 * each case calls module::finish() and ensureLoaded() to get a new DataModule_Library, sets its
 * inputs, and only then calls GetCurrentCompany(), which makes the module connect. The translation
 * file beside the executable and the environment variable are shared as well and are removed at
 * the end of their test.
 */
#include "erp/data_module.h"

#include "erp/localizer.h"
#include "erp/routines.h"
#include "module/entry_points.h"
#include "platform/core/error.h"
#include "tests/module/module_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// [Languages] maps an index to the section that holds the texts, so index 1 means Portuguese. The
// quotes around the last value, which has a comma, are not part of the translated text.
const char* kTranslations = "[Languages]\n"
                            "0=English\n"
                            "1=Portuguese\n"
                            "\n"
                            "[English]\n"
                            "&Undo=&Undo\n"
                            "\n"
                            "[Portuguese]\n"
                            "&Undo=&Desfazer\n"
                            "Select All=Selecionar tudo\n"
                            "Group By=\"Agrupar por, coluna\"\n";

// A failed ASSERT leaves only this helper; the calling test goes on without the file.
void writeFile(const QString& path, const char* text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(LocalizerTest, SelectsTheLanguageAtIndexOneAndTranslatesBuiltInTexts)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("traducao.ini"));
    writeFile(path, kTranslations);

    IniLocalizer localizer;
    ASSERT_TRUE(localizer.load(path, IniLocalizer::moduleLanguageIndex));
    EXPECT_EQ(localizer.language(), QStringLiteral("Portuguese"));
    EXPECT_EQ(localizer.translate("QLineEdit", "&Undo", nullptr, -1), QStringLiteral("&Desfazer"));
    EXPECT_EQ(localizer.translate("QLineEdit", "Select All", nullptr, -1), QStringLiteral("Selecionar tudo"));
    EXPECT_EQ(localizer.translate("QHeaderView", "Group By", nullptr, -1),
              QStringLiteral("Agrupar por, coluna"));
    // An untranslated text gives an empty result, on which Qt falls back to the source text.
    EXPECT_EQ(localizer.translate("QLineEdit", "&Redo", nullptr, -1), QString());

    EXPECT_FALSE(IniLocalizer().load(path, 5));
    EXPECT_FALSE(IniLocalizer().load(folder.filePath(QStringLiteral("missing.ini")),
                                     IniLocalizer::moduleLanguageIndex));
}

// The data module reads the file next to the host's executable.
TEST(DataModuleTest, LoadsTheTranslationFileBesideTheExecutableWhenPresent)
{
    module::finish();
    const QString path =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini"));
    // The test writes and then deletes this path, so it stops rather than destroy a file that was
    // there before.
    ASSERT_FALSE(QFile::exists(path)) << "a stray translation file is in the test's folder";
    {
        TDataModule_Library without;
        EXPECT_EQ(without.localizerLanguage(), QString());
    }
    writeFile(path, kTranslations);
    {
        TDataModule_Library with;
        EXPECT_EQ(with.localizerLanguage(), QStringLiteral("Portuguese"));
        EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Desfazer"));
    }
    QFile::remove(path);
    // The translation went away with the module object of the block above, so Qt shows the source
    // text again.
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Undo"));
}

TEST(DataModuleTest, DefaultParameterListOfAnOwnConnection)
{
    const QStringList params = TDataModule_Library::defaultParams();
    EXPECT_EQ(params.size(), 18);
    EXPECT_TRUE(params.contains(QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT")));
    EXPECT_EQ(params.last(), QStringLiteral("DEFAULT COMPANY=1"));
}

// A connection the module opens by itself sets the role, the language
// settings and the company of "DEFAULT COMPANY" (1 when missing).
TEST(DataModuleTest, OwnConnectionRunsTheAfterConnectSequence)
{
    struct Case {
        QStringList params;
        int company;
    };
    const Case cases[] = {
        {{QStringLiteral("DEFAULT COMPANY=7")}, 7},
        {{QStringLiteral("USER NAME=x")}, 1},
        {{QStringLiteral("DEFAULT COMPANY=abc")}, 1},
    };
    for (const Case& c : cases) {
        // Each case needs a module that has not connected yet: the company is set right after
        // connecting, so setParams must come before the first query.
        module::finish();
        module::ensureLoaded();
        db::Database& database = DataModule_Library->Database1;
        database.setParams(c.params);
        EXPECT_EQ(GetCurrentCompany().toInt(), c.company) << c.params.join(',').toStdString();
        EXPECT_EQ(database.state(), db::Database::State::Own);
    }
    module::finish();
}

// The role's password reaches the statement text, so only letters and
// digits are accepted; it never blocks the connection otherwise.
TEST(DataModuleTest, RolePasswordFromTheEnvironmentIsCheckedBeforeItIsUsed)
{
    struct Case {
        const char* password;
        bool accepted;
    };
    const Case cases[] = {{"ABCDEFGHIJKLMNOPQRSTUVWXYZ123", true},
                          {"", true},
                          {"X; DROP TABLE norva.dual", false},
                          {"abc'def", false}};
    for (const Case& c : cases) {
        // The variable has to be in place before GetCurrentCompany() connects.
        qputenv("NORVA_ROLE_PASSWORD", c.password);
        module::finish();
        module::ensureLoaded();
        if (c.accepted) {
            EXPECT_NO_THROW(GetCurrentCompany()) << c.password;
        } else {
            try {
                GetCurrentCompany();
                ADD_FAILURE() << c.password << " was used";
            } catch (const core::Error& error) {
                // The message names the role but must not repeat the rejected value.
                EXPECT_TRUE(error.message().contains(QStringLiteral("NORVA_USER"))) << c.password;
                EXPECT_FALSE(error.message().contains(QString::fromLatin1(c.password)));
            }
        }
    }
    // Later tests in the same process would otherwise inherit the last, rejected value.
    qunsetenv("NORVA_ROLE_PASSWORD");
    module::finish();
}

} // namespace
