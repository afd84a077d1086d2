/*
 * Tests the shared routines against a PostgreSQL database: company name and logo, single-value
 * lookup, the in-lists kept in norva.clausula_in, the server clock, the host's session parameters
 * and the accounting inconsistencies. RoutinesTest binds the module's Database1 to the fixture's
 * session, so that rows written through `host` and rows written by the routines are visible to
 * each other inside one transaction that is rolled back. RoutinesUnderAnOrdinaryOwner lets the
 * module open its own connection instead, and checks much of the same work under the application
 * role's rights.
 */
#include "erp/routines.h"

#include "erp/data_module.h"
#include "erp/error_form/error_translation.h"
#include "module/entry_points.h"
#include "platform/core/error.h"
#include "platform/db/query.h"
#include "tests/module/module_fixture.h"
#include "tests/support/ordinary_owner.h"
#include "tests/support/pg_test_connection.h"

#include <QBuffer>
#include <QImage>

namespace {

// Cases that share one session with the module. The sharing matters: the rows are never committed,
// so a second connection would not see them.
class RoutinesTest : public ModuleTest {
protected:
    void SetUp() override
    {
        // The base class comes first: it creates the session and loads the module, and bindHost()
        // needs both `host` and DataModule_Library.
        ModuleTest::SetUp();
        bindHost();
    }

    // Which column of list `chave` holds its only member: NUMERO, DATA or CARACTER.
    QString filledColumn(int chave)
    {
        // The columns are tested in the order numero, data, caracter, so a row with two of them
        // filled would report only the first. Callers clear the list and add one member before
        // asking.
        return host->value(
            "SELECT CASE WHEN numero IS NOT NULL THEN 'NUMERO' WHEN data IS NOT NULL THEN 'DATA' "
            "WHEN caracter IS NOT NULL THEN 'CARACTER' END FROM norva.clausula_in WHERE chave = $1",
            {QString::number(chave)});
    }

    QString listSize(int chave)
    {
        // The count comes back as text, which is why callers compare it with "0" or "1".
        return host->value("SELECT count(*) FROM norva.clausula_in WHERE chave = $1",
                           {QString::number(chave)});
    }
};

// A database that cannot connect: any statement sent would fail.
void unplugDatabase()
{
    db::Database& database = DataModule_Library->Database1;
    // Closed first, so that the session bound in SetUp no longer serves the module's statements.
    database.close();
    // A host that begins with a slash is a socket folder to libpq; this one does not exist, so
    // connecting fails without any network wait.
    database.setConnectionString(QStringLiteral("host=/nonexistent-folder connect_timeout=1"));
}

TEST_F(RoutinesTest, CompanyNameOfZeroOrLessSendsNoStatement)
{
    unplugDatabase();
    EXPECT_EQ(GetCompanyName(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(GetCompanyName(-3), QStringLiteral("<Todas>"));
    // The control case: a positive code does need the database, and its failure proves that the
    // two answers above came without one.
    EXPECT_THROW(GetCompanyName(1), std::exception);
}

TEST_F(RoutinesTest, CompanyNameIsUpperCaseAndEmptyWhenUnknown)
{
    // The name is stored in mixed case with an accented letter, so the expected text also shows
    // that upper-casing turns í into Í and is not limited to ASCII.
    host->exec("UPDATE norva_fis.empresa SET razao_social = 'Laticínios Exemplo Ltda' "
               "WHERE codigo_empresa = (SELECT min(codigo_empresa) FROM norva_fis.empresa)");
    const double code = host->value("SELECT min(codigo_empresa) FROM norva_fis.empresa").toDouble();
    EXPECT_EQ(GetCompanyName(code), QStringLiteral("LATICÍNIOS EXEMPLO LTDA"));
    EXPECT_EQ(GetCompanyName(987654), QString());
}

// The refused key is tried last. If its statement reached the server and failed there, PostgreSQL
// would reject whatever followed in the same transaction.
TEST_F(RoutinesTest, LookupValueFindsTheValueOrGivesNull)
{
    // A temporary table exists only for the session that created it, so finding rows in it also
    // shows that LookupValue runs on the host's session.
    host->exec("CREATE TEMP TABLE lookup_fixture (codigo integer, nome text, ativo text) ON COMMIT DROP");
    host->exec("INSERT INTO lookup_fixture VALUES (1, 'Primeiro', 'S'), (2, NULL, 'S'), "
               "(3, 'Inativo', 'N')");
    const auto lookup = [](const core::Variant& key, const QString& condition = {}) {
        return LookupValue(QStringLiteral("lookup_fixture"), QStringLiteral("nome"), QStringLiteral("codigo"),
                           condition, key);
    };
    EXPECT_EQ(lookup(1).toString(), QStringLiteral("Primeiro"));
    // A numeric text is accepted as a key for the integer column.
    EXPECT_EQ(lookup(QStringLiteral("1")).toString(), QStringLiteral("Primeiro"));
    EXPECT_TRUE(lookup(99).isNull());                    // no such code
    EXPECT_TRUE(lookup(2).isNull());                     // null column
    EXPECT_TRUE(lookup(core::Variant::null()).isNull()); // no key
    EXPECT_TRUE(lookup(core::Variant::empty()).isNull());
    EXPECT_TRUE(lookup(QString()).isNull()); // an empty text is no key, not a bad number
    // Code 3 exists but is marked 'N', so the null comes from the condition. The next check shows
    // the same condition letting code 1 through.
    EXPECT_TRUE(lookup(3, QStringLiteral("ativo = 'S'")).isNull());
    EXPECT_EQ(lookup(1, QStringLiteral("ativo = 'S'")).toString(), QStringLiteral("Primeiro"));
    // A key with SQL in it is only a value.
    EXPECT_THROW(lookup(QStringLiteral("1 OR 1=1")), std::exception);
}

TEST_F(RoutinesTest, AddToInListPicksTheColumnByKind)
{
    using core::Variant;
    struct Case {
        const char* name;
        Variant value;
        const char* column; // nullptr: refused
    };
    // The column follows the variant's kind, not whether the value would fit: an int64 of 9 is
    // refused while the integer 42 is stored, and an OLE string is refused while the other two
    // text kinds are stored.
    const Case cases[] = {
        {"smallint", Variant::smallInt(5), "NUMERO"},
        {"integer", Variant(42), "NUMERO"},
        {"single", Variant::single(1.5F), "NUMERO"},
        {"double", Variant(2.0), "NUMERO"},
        {"currency", Variant(core::Currency::fromDouble(3.25)), "NUMERO"},
        {"byte", Variant::byte(7), "NUMERO"},
        {"date", Variant(core::DateTime::fromDateTime(2026, 12, 15, 10, 30)), "DATA"},
        {"string", Variant::ansiString(QStringLiteral("SP")), "CARACTER"},
        {"unicode string", Variant(QStringLiteral("São Paulo")), "CARACTER"},
        {"null", Variant::null(), nullptr},
        {"empty", Variant::empty(), nullptr},
        {"boolean", Variant(true), nullptr},
        {"int64", Variant(static_cast<long long>(9)), nullptr},
        {"ole string", Variant::oleStr(QStringLiteral("x")), nullptr},
    };
    const int chave = 900001;
    for (const Case& c : cases) {
        // Every case starts from an empty list, so filledColumn() reads a single row and a refused
        // kind can be checked against a count of zero.
        ClearInList(chave);
        if (c.column) {
            AddToInList(chave, c.value);
            EXPECT_EQ(filledColumn(chave), QString::fromLatin1(c.column)) << c.name;
        } else {
            // Caught by hand rather than with EXPECT_THROW because the message is compared too. An
            // exception of another type is not caught here and fails the test.
            try {
                AddToInList(chave, c.value);
                ADD_FAILURE() << c.name << " was accepted";
            } catch (const core::Error& error) {
                EXPECT_EQ(error.message(), QStringLiteral("Tipo de dado inválido!")) << c.name;
            }
            // The refusal must come before anything is inserted; an error raised after the insert
            // would leave a count of 1.
            EXPECT_EQ(listSize(chave), QStringLiteral("0")) << c.name;
        }
    }
}

TEST_F(RoutinesTest, InListMembersKeepTheirValue)
{
    ClearInList(900002);
    // The time of day has to survive along with the date, hence 10:30 and not midnight.
    AddToInList(900002, core::Variant(core::DateTime::fromDateTime(2026, 12, 15, 10, 30)));
    EXPECT_EQ(host->value("SELECT data FROM norva.clausula_in WHERE chave = 900002"),
              QStringLiteral("2026-12-15 10:30:00"));
    struct Case {
        core::Variant value;
        const char* stored;
    };
    const Case numbers[] = {{core::Variant(1234), "1234"},
                            {core::Variant(1.5), "1.5"},
                            {core::Variant(core::Currency::fromDouble(-3.25)), "-3.25"}};
    for (const Case& c : numbers) {
        ClearInList(900003);
        AddToInList(900003, c.value);
        // The cast to float8 drops trailing zeros, so a numeric held as 1.5000 still compares
        // equal to "1.5" whatever scale the column uses.
        EXPECT_EQ(host->value("SELECT numero::float8::text FROM norva.clausula_in WHERE chave = 900003"),
                  QString::fromLatin1(c.stored));
    }
    ClearInList(900004);
    // The quote and the semicolon must come back unchanged, which shows that the text is stored as
    // a value and does not become part of the statement.
    AddToInList(900004, core::Variant(QStringLiteral("O'Brien; DROP TABLE x")));
    EXPECT_EQ(host->value("SELECT caracter FROM norva.clausula_in WHERE chave = 900004"),
              QStringLiteral("O'Brien; DROP TABLE x"));
}

TEST_F(RoutinesTest, ClearInListTouchesOneKeyOnly)
{
    // Four lists with one member each: 20, 30, 40 and 250. Key 25 begins with the digit of key 2,
    // so clearing by a text prefix would empty it as well and fail below.
    for (const int chave : {2, 3, 4, 25}) {
        ClearInList(chave);
        AddToInList(chave, core::Variant(chave * 10));
    }
    ClearInList(2);
    EXPECT_EQ(listSize(2), QStringLiteral("0"));
    for (const int chave : {3, 4, 25})
        EXPECT_EQ(listSize(chave), QStringLiteral("1")) << chave;
}

TEST_F(RoutinesTest, CompanyLogoIsNoneOrAPictureAndNeverAnError)
{
    const QString company = host->value("SELECT min(codigo_empresa) FROM norva_fis.empresa");
    // GetCompanyLogo() takes no argument, so the session's current company is set to the same row
    // that the updates below change.
    host->exec("SELECT norva.pkg_norva__set_empresa($1)", {company});

    host->exec("UPDATE norva_fis.empresa SET logotipo = NULL WHERE codigo_empresa = $1", {company});
    EXPECT_TRUE(GetCompanyLogo().isNull());

    // These bytes are stored as they are and decode as no image format; the result has to be a
    // null image, as for a missing logo.
    host->exec("UPDATE norva_fis.empresa SET logotipo = 'not a picture'::bytea "
               "WHERE codigo_empresa = $1",
               {company});
    EXPECT_TRUE(GetCompanyLogo().isNull());

    // Width and height differ, so a picture with swapped sides would not pass. The PNG bytes
    // travel as hex because the statement's parameters are text.
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    picture.save(&buffer, "PNG");
    host->exec("UPDATE norva_fis.empresa SET logotipo = decode($1, 'hex') WHERE codigo_empresa = $2",
               {QString::fromLatin1(png.toHex()), company});
    EXPECT_EQ(GetCompanyLogo().size(), QSize(4, 3));

    // Left for last, since it takes the module off the host's session. Even a failed connection
    // has to end in a null image and not in an exception.
    unplugDatabase();
    EXPECT_TRUE(GetCompanyLogo().isNull());
}

TEST_F(RoutinesTest, CurrentCompanyAndServerClock)
{
    DataModule_Library->SetEmpresa(7);
    const core::Variant company = GetCurrentCompany();
    EXPECT_EQ(company.kind(), core::Variant::Kind::Integer);
    EXPECT_EQ(company.toInt(), 7);
    // SetEmpresa also has to reach the server: the value is read back with SQL on the session that
    // the module shares with the test.
    EXPECT_EQ(host->value("SELECT norva.pkg_norva__get_empresa()"), QStringLiteral("7"));

    // Inside the transaction the server's clock stands still.
    const QString server = host->value("SELECT to_char(LOCALTIMESTAMP(0), 'DD/MM/YYYY HH24:MI:SS')");
    EXPECT_EQ(core::Variant(GetServerDateTime()).toString(), server);
}

TEST_F(RoutinesTest, ReadHostSessionParamsInOrderAndConsumed)
{
    const char* insert = "INSERT INTO norva.norva_session (name, c_value, n_value) VALUES ($1, $2, $3)";
    // Inserted with n_value 2 before 1, so the expected order can only come from sorting by
    // n_value. The "*BDE*" prefix is dropped from the name, c_value follows the equals sign, and
    // CR LF stands between the entries but not after the last.
    host->exec(insert, {"*BDE*LANGUAGE", "2", "2"});
    host->exec(insert, {"*BDE*USER NAME", "U", "1"});
    EXPECT_EQ(ReadHostSessionParams(), QStringLiteral("USER NAME=U\r\nLANGUAGE=2"));
    EXPECT_EQ(host->value("SELECT count(*) FROM norva.norva_session WHERE name LIKE '*BDE*%'"),
              QStringLiteral("0"));
    // The first call deleted the rows it read, so a second one finds nothing.
    EXPECT_EQ(ReadHostSessionParams(), QString());
}

// The module on its own connection to a database whose schema belongs to an
// ordinary role, as a login user that the after-connect sequence switches to
// the application role: the lists, the host's parameters and the accounting
// inconsistencies work, and are the session's own.
class RoutinesUnderAnOrdinaryOwner : public ::testing::Test {
protected:
    // If the schema failed to load, the fatal assertion keeps the test body from running, though
    // TearDown still finishes the module. The connection string is set on a freshly loaded module
    // before any statement of the test, and no host handle is bound, so the module has to connect
    // by itself.
    void SetUp() override
    {
        ASSERT_EQ(owner.loadStatus(), 0) << owner.loadOutput();
        module::finish();
        module::ensureLoaded();
        DataModule_Library->Database1.setConnectionString(QString::fromStdString(owner.userConnection()));
    }

    void TearDown() override { module::finish(); }

    // The first value of `sql` on the module's connection.
    static QString value(const QString& sql, int chave = 0)
    {
        db::Query query;
        query.setSql(sql);
        // The number is bound only when the statement has the parameter; for other statements
        // `chave` is ignored. paramNames() is asked for the name in upper case although the SQL
        // spells it in lower case.
        if (query.paramNames().contains(QStringLiteral("CHAVE")))
            query.param(QStringLiteral("chave")).setInteger(chave);
        query.open();
        return query.fieldAt(0).asString();
    }

    // All members of a list as one text: each row gives its only filled column, and the rows are
    // joined in order, so 1 and 3.5 read "1,3.5". For an empty list string_agg yields null, which
    // asString() turns into an empty text.
    static QString list(int chave)
    {
        return value(QStringLiteral("SELECT string_agg(coalesce(numero::text, to_char(data, 'YYYY-MM-DD'), "
                                    "caracter), ',' ORDER BY numero, data, caracter) AS membros "
                                    "FROM norva.clausula_in WHERE chave = :chave"),
                     chave);
    }

    const testsupport::OrdinaryOwner& owner = testsupport::OrdinaryOwner::get("none");
};

TEST_F(RoutinesUnderAnOrdinaryOwner, ListsParametersAndInconsistenciesWorkThroughTheApplicationRole)
{
    // Checked first, because the rest says something about the role's rights only if the switch to
    // it has happened.
    EXPECT_EQ(value(QStringLiteral("SELECT current_user AS papel")), QStringLiteral("norva_user"));

    for (const int chave : {2, 3, 4, 25})
        ClearInList(chave);
    AddToInList(2, core::Variant(1));
    AddToInList(2, core::Variant(3.5));
    AddToInList(3, core::Variant(core::DateTime::fromDateTime(2026, 12, 15, 0, 0)));
    AddToInList(4, core::Variant(QStringLiteral("SP")));
    AddToInList(25, core::Variant(7));
    EXPECT_EQ(list(2), QStringLiteral("1,3.5"));
    EXPECT_EQ(list(3), QStringLiteral("2026-12-15"));
    EXPECT_EQ(list(4), QStringLiteral("SP"));
    ClearInList(2);
    EXPECT_EQ(list(2), QString());
    EXPECT_EQ(list(25), QStringLiteral("7"));

    db::Query parameter;
    parameter.setSql(QStringLiteral("INSERT INTO norva.norva_session (name, c_value, n_value) "
                                    "VALUES (:name, :valor, :ordem)"));
    struct Row {
        const char* name;
        const char* value;
        int order;
    };
    // One query object is executed twice with new parameter values, and again the row with the
    // higher n_value goes in first.
    for (const Row& row : {Row{"*BDE*LANGUAGE", "2", 2}, Row{"*BDE*USER NAME", "U", 1}}) {
        parameter.param(QStringLiteral("name")).setString(QString::fromLatin1(row.name));
        parameter.param(QStringLiteral("valor")).setString(QString::fromLatin1(row.value));
        parameter.param(QStringLiteral("ordem")).setInteger(row.order);
        parameter.execSql();
    }
    EXPECT_EQ(ReadHostSessionParams(), QStringLiteral("USER NAME=U\r\nLANGUAGE=2"));
    EXPECT_EQ(ReadHostSessionParams(), QString());

    value(QStringLiteral("SELECT norva_fis.pkg_inconsistencia_contabil__registra_inconsistencia("
                         "1, LOCALTIMESTAMP, 4711, 'NF', '000123', 'conta não encontrada')::text AS feito"));
    // Registering alone is not what the count below relies on: this call is the step under test,
    // and it has to leave exactly one row for the one inconsistency registered.
    module::recordAccountingInconsistencies();
    const QString recorded =
        QStringLiteral("SELECT count(*) AS n FROM norva_fis.inconsistencia_contabilizacao");
    EXPECT_EQ(value(recorded), QStringLiteral("1"));

    // Another session of the same user sees none of it.
    testsupport::PgTestConnection other(owner.userConnection());
    // This plain connection does not go through the module's after-connect sequence, so it has to
    // take the role itself to read with the same rights.
    other.must("SET ROLE norva_user");
    // Lists 3, 4 and 25 still have members on the module's connection, so a zero here really shows
    // that the rows are private to a session.
    EXPECT_EQ(other.scalar("SELECT count(*) FROM norva.clausula_in"), "0");
    EXPECT_EQ(other.scalar("SELECT count(*) FROM norva_fis.inconsistencia_contabilizacao"), "0");

    // The reset has to empty both tables, the recorded rows and the pending ones.
    module::resetAccountingInconsistencies();
    EXPECT_EQ(value(recorded), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) AS n FROM norva_fis.inconsistencia_pendente")),
              QStringLiteral("0"));
}

} // namespace
