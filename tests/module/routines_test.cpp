#include "module/routines.h"

#include "module/data_module.h"
#include "platform/core/error.h"
#include "tests/module/module_fixture.h"

#include <QBuffer>
#include <QImage>

namespace {

class RoutinesTest : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        bindHost();
    }

    // Which column of list `chave` holds its only member: NUMERO, DATA or CARACTER.
    QString filledColumn(int chave)
    {
        return host->value(
            "SELECT CASE WHEN numero IS NOT NULL THEN 'NUMERO' WHEN data IS NOT NULL THEN 'DATA' "
            "WHEN caracter IS NOT NULL THEN 'CARACTER' END FROM norva.clausula_in WHERE chave = $1",
            {QString::number(chave)});
    }

    QString listSize(int chave)
    {
        return host->value("SELECT count(*) FROM norva.clausula_in WHERE chave = $1",
                           {QString::number(chave)});
    }
};

// A database that cannot connect: any statement sent would fail.
void unplugDatabase()
{
    db::Database& database = DataModule_Library->Database1;
    database.close();
    database.setConnectionString(QStringLiteral("host=/nonexistent-folder connect_timeout=1"));
}

TEST_F(RoutinesTest, CompanyNameOfZeroOrLessSendsNoStatement)
{
    unplugDatabase();
    EXPECT_EQ(GetCompanyName(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(GetCompanyName(-3), QStringLiteral("<Todas>"));
    EXPECT_THROW(GetCompanyName(1), std::exception);
}

TEST_F(RoutinesTest, CompanyNameIsUpperCaseAndEmptyWhenUnknown)
{
    host->exec("UPDATE norva_fis.empresa SET razao_social = 'Laticínios Exemplo Ltda' "
               "WHERE codigo_empresa = (SELECT min(codigo_empresa) FROM norva_fis.empresa)");
    const double code = host->value("SELECT min(codigo_empresa) FROM norva_fis.empresa").toDouble();
    EXPECT_EQ(GetCompanyName(code), QStringLiteral("LATICÍNIOS EXEMPLO LTDA"));
    EXPECT_EQ(GetCompanyName(987654), QString());
}

TEST_F(RoutinesTest, LookupValueFindsTheValueOrGivesNull)
{
    host->exec("CREATE TEMP TABLE lookup_fixture (codigo integer, nome text, ativo text) ON COMMIT DROP");
    host->exec("INSERT INTO lookup_fixture VALUES (1, 'Primeiro', 'S'), (2, NULL, 'S'), "
               "(3, 'Inativo', 'N')");
    const auto lookup = [](const core::Variant& key, const QString& condition = {}) {
        return LookupValue(QStringLiteral("lookup_fixture"), QStringLiteral("nome"), QStringLiteral("codigo"),
                           condition, key);
    };
    EXPECT_EQ(lookup(1).toString(), QStringLiteral("Primeiro"));
    EXPECT_EQ(lookup(QStringLiteral("1")).toString(), QStringLiteral("Primeiro"));
    EXPECT_TRUE(lookup(99).isNull());                    // no such code
    EXPECT_TRUE(lookup(2).isNull());                     // null column
    EXPECT_TRUE(lookup(core::Variant::null()).isNull()); // no key
    EXPECT_TRUE(lookup(core::Variant::empty()).isNull());
    EXPECT_TRUE(lookup(QString()).isNull()); // an empty text is no key, not a bad number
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
        ClearInList(chave);
        if (c.column) {
            AddToInList(chave, c.value);
            EXPECT_EQ(filledColumn(chave), QString::fromLatin1(c.column)) << c.name;
        } else {
            try {
                AddToInList(chave, c.value);
                ADD_FAILURE() << c.name << " was accepted";
            } catch (const core::Error& error) {
                EXPECT_EQ(error.message(), QStringLiteral("Tipo de dado inválido!")) << c.name;
            }
            EXPECT_EQ(listSize(chave), QStringLiteral("0")) << c.name;
        }
    }
}

TEST_F(RoutinesTest, InListMembersKeepTheirValue)
{
    ClearInList(900002);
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
        EXPECT_EQ(host->value("SELECT numero::float8::text FROM norva.clausula_in WHERE chave = 900003"),
                  QString::fromLatin1(c.stored));
    }
    ClearInList(900004);
    AddToInList(900004, core::Variant(QStringLiteral("O'Brien; DROP TABLE x")));
    EXPECT_EQ(host->value("SELECT caracter FROM norva.clausula_in WHERE chave = 900004"),
              QStringLiteral("O'Brien; DROP TABLE x"));
}

TEST_F(RoutinesTest, ClearInListTouchesOneKeyOnly)
{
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
    host->exec("SELECT norva.pkg_norva__set_empresa($1)", {company});

    host->exec("UPDATE norva_fis.empresa SET logotipo = NULL WHERE codigo_empresa = $1", {company});
    EXPECT_TRUE(GetCompanyLogo().isNull());

    host->exec("UPDATE norva_fis.empresa SET logotipo = 'not a picture'::bytea "
               "WHERE codigo_empresa = $1",
               {company});
    EXPECT_TRUE(GetCompanyLogo().isNull());

    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    picture.save(&buffer, "PNG");
    host->exec("UPDATE norva_fis.empresa SET logotipo = decode($1, 'hex') WHERE codigo_empresa = $2",
               {QString::fromLatin1(png.toHex()), company});
    EXPECT_EQ(GetCompanyLogo().size(), QSize(4, 3));

    unplugDatabase();
    EXPECT_TRUE(GetCompanyLogo().isNull());
}

TEST_F(RoutinesTest, CurrentCompanyAndServerClock)
{
    DataModule_Library->SetEmpresa(7);
    const core::Variant company = GetCurrentCompany();
    EXPECT_EQ(company.kind(), core::Variant::Kind::Integer);
    EXPECT_EQ(company.toInt(), 7);
    EXPECT_EQ(host->value("SELECT norva.pkg_norva__get_empresa()"), QStringLiteral("7"));

    // Inside the transaction the server's clock stands still.
    const QString server = host->value("SELECT to_char(LOCALTIMESTAMP(0), 'DD/MM/YYYY HH24:MI:SS')");
    EXPECT_EQ(core::Variant(GetServerDateTime()).toString(), server);
}

TEST_F(RoutinesTest, ReadHostSessionParamsInOrderAndConsumed)
{
    const char* insert = "INSERT INTO norva.norva_session (name, c_value, n_value) VALUES ($1, $2, $3)";
    host->exec(insert, {"*BDE*LANGUAGE", "2", "2"});
    host->exec(insert, {"*BDE*USER NAME", "U", "1"});
    EXPECT_EQ(ReadHostSessionParams(), QStringLiteral("USER NAME=U\r\nLANGUAGE=2"));
    EXPECT_EQ(host->value("SELECT count(*) FROM norva.norva_session WHERE name LIKE '*BDE*%'"),
              QStringLiteral("0"));
    EXPECT_EQ(ReadHostSessionParams(), QString());
}

} // namespace
