/*
 * Tests how the module takes over a host's PostgreSQL connection and its settings. A test usually
 * inserts "*BDE*" rows into norva_session through host, calls module::synchronise() with the
 * host's handle, and then reads the results in Database1, the language dispatcher and the same
 * table. The settings can also be handed over as text, in which case the table is left alone. The
 * remaining tests follow the effects: open windows change language, and errors go to the error
 * form until module::finish().
 */
#include "erp/data_module.h"
#include "module/entry_points.h"
#include "platform/ui/error_dispatch.h"
#include "platform/ui/language.h"
#include "statement/form/statement_form.h"
#include "tests/module/module_fixture.h"
#include "tests/support/standby.h"

#include <QToolButton>

#include <optional>

namespace {

using DBSyncTest = ModuleTest;

const char* kInsertParameter = "INSERT INTO norva.norva_session (name, c_value, n_value) VALUES ($1, $2, $3)";

TEST_F(DBSyncTest, ReadsTheParametersInOrderAndConsumesThem)
{
    // Inserted with 2 before 1, so the expected list, USER NAME first, proves that the rows are
    // sorted by n_value; the *BDE* prefix is cut off.
    host->exec(kInsertParameter, {"*BDE*LANGUAGE", "3", "2"});
    host->exec(kInsertParameter, {"*BDE*USER NAME", "U", "1"});
    host->exec(kInsertParameter, {"OTHER", "kept", "0"});

    module::synchronise(host->handle());

    const db::Database& database = DataModule_Library->Database1;
    EXPECT_TRUE(database.isBound());
    EXPECT_EQ(database.params(), (QStringList{"USER NAME=U", "LANGUAGE=3"}));
    EXPECT_EQ(ui::LanguageDispatcher::instance().language(), ui::English);
    EXPECT_EQ(host->value("SELECT count(*) FROM norva.norva_session WHERE name LIKE '*BDE*%'"),
              QStringLiteral("0"));
    EXPECT_EQ(host->value("SELECT c_value FROM norva.norva_session WHERE name = 'OTHER'"),
              QStringLiteral("kept"));
}

TEST_F(DBSyncTest, LanguageParameterCases)
{
    struct Case {
        std::optional<QString> language;
        int expected;
    };
    // Only 3 and 2 select another language; 1, a text that is no number and a missing row all give
    // Portuguese.
    const Case cases[] = {
        {QStringLiteral("3"), ui::English},    {QStringLiteral("2"), ui::Spanish},
        {QStringLiteral("1"), ui::Portuguese}, {QStringLiteral("x"), ui::Portuguese},
        {std::nullopt, ui::Portuguese},
    };
    for (const Case& c : cases) {
        ui::LanguageDispatcher::instance().setLanguage(ui::English);
        host->exec(kInsertParameter, {"*BDE*DEFAULT COMPANY", "1", "1"});
        if (c.language)
            host->exec(kInsertParameter, {"*BDE*LANGUAGE", *c.language, "2"});
        module::synchronise(host->handle());
        EXPECT_EQ(ui::LanguageDispatcher::instance().language(), c.expected)
            << c.language.value_or(QStringLiteral("<missing>")).toStdString();
    }
}

TEST_F(DBSyncTest, ASecondCallWithoutNewRowsEmptiesTheListAndFallsBackToPortuguese)
{
    host->exec(kInsertParameter, {"*BDE*LANGUAGE", "2", "1"});
    module::synchronise(host->handle());
    EXPECT_EQ(ui::LanguageDispatcher::instance().language(), ui::Spanish);

    // The first call deleted the row, so this one finds nothing, and the empty list replaces the
    // former one instead of leaving it.
    module::synchronise(host->handle());
    EXPECT_TRUE(DataModule_Library->Database1.params().isEmpty());
    EXPECT_EQ(ui::LanguageDispatcher::instance().language(), ui::Portuguese);
    // The connection still works: it is the host's.
    EXPECT_TRUE(DataModule_Library->Database1.isBound());
}

TEST_F(DBSyncTest, ParametersHandedInTheCallAreTakenAndNoRowIsTouched)
{
    host->exec(kInsertParameter, {"*BDE*LANGUAGE", "2", "1"});

    // Both kinds of line end separate entries, and the last one adds no empty entry. LANGUAGE=3
    // from the text wins over the 2 in the table.
    module::synchronise(host->handle(), QStringLiteral("USER NAME=U\r\nLANGUAGE=3\n"));

    EXPECT_EQ(DataModule_Library->Database1.params(), (QStringList{"USER NAME=U", "LANGUAGE=3"}));
    EXPECT_EQ(ui::LanguageDispatcher::instance().language(), ui::English);
    EXPECT_EQ(host->value("SELECT count(*) FROM norva.norva_session WHERE name LIKE '*BDE*%'"),
              QStringLiteral("1"));
}

// A hot standby refuses a DELETE even when it would match no row, so synchronise() has to leave
// that statement out when there is nothing to consume.
TEST_F(DBSyncTest, OnAHotStandbyTheModuleSynchronisesWithoutAWrite)
{
    const QString standby = testsupport::standbyConnection();
    if (standby.isEmpty())
        GTEST_SKIP() << "STANDBY_CONNINFO names no hot standby";
    HostSession replica(standby);

    module::runEntryPoint([&] { module::synchronise(replica.handle(), QStringLiteral("LANGUAGE=2")); });
    EXPECT_EQ(ui::LanguageDispatcher::instance().language(), ui::Spanish);
    // DBSync itself: no rows to read, so none to delete.
    module::runEntryPoint([&] { module::synchronise(replica.handle()); });
    EXPECT_TRUE(DataModule_Library->Database1.params().isEmpty());
    EXPECT_EQ(ui::LanguageDispatcher::instance().language(), ui::Portuguese);
    EXPECT_TRUE(modal.shown().isEmpty()) << modal.shown().join(u' ').toStdString();
    // replica goes out of scope at the end of this test, so Database1 has to let go of its
    // connection first.
    DataModule_Library->Database1.detach();
}

TEST_F(DBSyncTest, LanguageThreeSwitchesAnOpenStatementWindowToEnglishAtOnce)
{
    module::setClocks([] { return core::DateTime::now(); }, [] { return core::DateTime::now(); });
    module::showStatement(false);
    TF_RDemonstrativoResultadoVendaNovo* form = module::lastStatementForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->B_Sair->text(), QStringLiteral("&Sair"));

    host->exec(kInsertParameter, {"*BDE*LANGUAGE", "3", "1"});
    // The window was opened before the language changed, so its button must be translated in
    // place; the title stays Portuguese.
    module::synchronise(host->handle());
    EXPECT_EQ(form->B_Sair->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Demonstrativo de Resultado de Vendas"));
}

// DEFAULT COMPANY=7 is not applied: on a host's connection the module leaves role and company as
// they are, unlike on one it opens itself.
TEST_F(DBSyncTest, TheHostsSessionSettingsApplyNoRoleNorCompanyIsSet)
{
    const QString user = host->value("SELECT current_user");
    const QString company = host->value("SELECT norva.pkg_norva__get_empresa()");
    host->exec(kInsertParameter, {"*BDE*DEFAULT COMPANY", "7", "1"});
    module::synchronise(host->handle());
    EXPECT_EQ(host->value("SELECT current_user"), user);
    EXPECT_EQ(host->value("SELECT norva.pkg_norva__get_empresa()"), company);
}

TEST_F(DBSyncTest, UncaughtErrorsGoToTheErrorFormUntilLibExit)
{
    module::synchronise(host->handle());
    ui::guard([] { throw std::runtime_error("ORA-00001: unique constraint violated"); });
    EXPECT_EQ(modal.shown(), QStringList{QStringLiteral("TF_Erro/F_Erro")});
    EXPECT_TRUE(dialogs.messages().empty());

    // After finish() the error form is no longer used, and guard() reports with a plain message
    // instead.
    module::finish();
    ui::guard([] { throw std::runtime_error("depois"); });
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("depois")});
}

TEST_F(DBSyncTest, ABrokenHandleIsReportedToTheUserNotThrownAtTheHost)
{
    // libpq returns a connection object even when connecting fails; the test owns it and must free
    // it with PQfinish.
    PGconn* broken = PQconnectdb("host=/nonexistent-folder connect_timeout=1");
    module::runEntryPoint([&] { module::synchronise(broken); });
    // DBSync installs the error form before it touches the connection.
    EXPECT_EQ(modal.shown(), QStringList{QStringLiteral("TF_Erro/F_Erro")});
    PQfinish(broken);
}

} // namespace
