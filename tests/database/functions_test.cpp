// The stand-in's functions give their stated results on small fixtures. Each
// test works inside a transaction that is rolled back, so no row stays.

#include "tests/support/pg_test_connection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using testsupport::PgTestConnection;

namespace {

// Gives each test its own connection, an open transaction and a few companies, products and costs.
// GoogleTest builds a new fixture object for each test, so no connection is shared. A test must
// not commit, or its rows would outlive it.
class StandInFunctions : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << db.error();
        db.must("BEGIN");
        // The cost amounts are all different, so a result tells which function and which record it
        // came from. Product 990001 has 10 then 12 as first choice and 11 then 13.5 as fallback,
        // 990002 has just the fallback of 20, and 990003 has none. Company 992 has no cost at all,
        // which lets a test ask for the wrong company.
        db.must(R"SQL(
            INSERT INTO norva_mat.estado (uf, nome) VALUES ('QQ', 'ESTADO DE TESTE');
            INSERT INTO norva_fis.empresa (codigo_empresa, razao_social, cgc, uf)
            VALUES (991, 'EMPRESA DE TESTE A', '99100000000191', 'QQ'),
                   (992, 'EMPRESA DE TESTE B', '99200000000192', 'QQ');
            INSERT INTO norva_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES (991, 991, 'LINHA TESTE');
            INSERT INTO norva_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha,
                                           codigo_unidade_medida)
            VALUES (990001, '990001', 'COM OS DOIS CUSTOS', 991, 'KG'),
                   (990002, '990002', 'SÓ CUSTO MÉDIO', 991, 'KG'),
                   (990003, '990003', 'SEM CUSTO', 991, 'UN');
            INSERT INTO norva_mat.custo_medio_capote (codigo_produto, codigo_empresa, data_custo, custo)
            VALUES ('990001', 991, '2026-01-01', 10.0), ('990001', 991, '2026-03-01', 12.0);
            INSERT INTO norva_mat.custo_medio (codigo_produto, codigo_empresa, data_custo, custo)
            VALUES ('990001', 991, '2026-01-01', 11.0), ('990001', 991, '2026-03-01', 13.5),
                   ('990002', 991, '2026-02-01', 20.0);
        )SQL");
    }

    // GoogleTest calls this even after a failed SetUp. The rollback undoes more than rows: in
    // PostgreSQL a role created or a setting made with SET inside the transaction goes with it.
    void TearDown() override { db.run("ROLLBACK"); }

    // Fixture of one load with freight 1000.00 carrying 400 kg, and one item of
    // 100 kg on it (fiscal item 990000001).
    void addLoadWithItem(const std::string& loadWeight)
    {
        // The item belongs to the invoice and the invoice to the load, which links an item to its
        // freight. loadWeight becomes part of the SQL text, so it must be a numeric literal such
        // as 400. With 5 units but 100 kg, a share by units could not pass for one by weight.
        db.must(R"SQL(
            INSERT INTO norva_fin.cliente (codigo_cliente, razao_social, uf) VALUES (990001, 'CLIENTE TESTE', 'QQ');
            INSERT INTO norva_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao_categoria)
            VALUES (991, 'VENDA TESTE', 'V');
            INSERT INTO norva_ven.romaneio (sequencial_romaneio, codigo_empresa, data_saida, valor_frete, peso_total)
            VALUES (990001, 991, '2026-02-10', 1000.00, )SQL" +
                loadWeight + R"SQL();
            INSERT INTO norva_ven.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota_fiscal,
                                              serie_nota_fiscal, data_faturamento, codigo_cliente,
                                              sequencial_categoria_pedido, sequencial_romaneio)
            VALUES (990001, 991, 990001, '9', '2026-02-10 10:00', 990001, 991, 990001);
            INSERT INTO norva_nfe.item_nota (id_item_nota, cfop) VALUES (990000001, 5101);
            INSERT INTO norva_ven.item_nota_saida (sequencial_item_nota, sequencial_nota_saida, sequencial_produto,
                                                   id_item_nota, quantidade_unitaria, quantidade_peso)
            VALUES (990000001, 990001, 990001, 990000001, 5, 100);
        )SQL");
    }

    PgTestConnection db;
};

struct CostCase {
    const char* what;
    // The bare name, joined into the SQL text after its schema, because a function name cannot be
    // a bound parameter.
    const char* function;
    const char* product;
    const char* date;
    const char* company;
    std::optional<std::string> expected;
};

// The records of 990001 start on 2026-01-01 and 2026-03-01. A date of 2026-02-15 lies between them
// and gets the first, 10; 2026-03-01 00:00 already gets 12, so the comparison includes the day
// itself; 2025-12-31 23:59 comes before both and gets null.
TEST_F(StandInFunctions, AverageCostsAreTheLatestOnOrBeforeTheDateOrNull)
{
    const std::vector<CostCase> cases = {
        {"first choice between two records", "custo_medio_capote", "990001", "2026-02-15 08:00", "991",
         "10.0000"},
        {"first choice on the day of a record", "custo_medio_capote", "990001", "2026-03-01 00:00", "991",
         "12.0000"},
        {"first choice before any record", "custo_medio_capote", "990001", "2025-12-31 23:59", "991",
         std::nullopt},
        {"first choice of another company", "custo_medio_capote", "990001", "2026-04-01", "992",
         std::nullopt},
        {"fallback of the same product differs", "custo_medio", "990001", "2026-04-01", "991", "13.5000"},
        {"product with only the fallback", "custo_medio_capote", "990002", "2026-02-02", "991", std::nullopt},
        {"the fallback itself", "custo_medio", "990002", "2026-02-02", "991", "20.0000"},
        {"product without cost, first choice", "custo_medio_capote", "990003", "2026-04-01", "991",
         std::nullopt},
        {"product without cost, fallback", "custo_medio", "990003", "2026-04-01", "991", std::nullopt},
        {"unknown product", "custo_medio", "12345678", "2026-04-01", "991", std::nullopt},
    };
    for (const CostCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The statements pass the view's text code, a timestamp and a number.
        const std::string sql = std::string("SELECT norva_mat.") + c.function +
                                "(CAST($1 AS text), CAST($2 AS timestamp), CAST($3 AS numeric))";
        // Results are compared as text, so the number of decimals counts: 10.00 would not equal
        // 10.0000. An empty optional stands for null and equals only another empty one.
        EXPECT_EQ(db.scalar(sql, {c.product, c.date, c.company}), c.expected);
    }
}

TEST_F(StandInFunctions, CostFallbackChainGivesFirstChoiceThenFallbackThenZero)
{
    // Reading from produto gives a row even for a product without costs, and coalesce then falls
    // through to 0. round acts on the whole chain, so that 0 comes out as 0.000.
    const std::string chain =
        "SELECT round(coalesce(norva_mat.custo_medio_capote(p.codigo_produto, $1::timestamp, $2::numeric),"
        " norva_mat.custo_medio(p.codigo_produto, $1::timestamp, $2::numeric), 0), 3)"
        " FROM norva_ven.produto p WHERE p.codigo_produto = $3";
    EXPECT_EQ(db.scalar(chain, {"2026-03-05", "991", "990001"}), "12.000");
    EXPECT_EQ(db.scalar(chain, {"2026-03-05", "991", "990002"}), "20.000");
    EXPECT_EQ(db.scalar(chain, {"2026-03-05", "991", "990003"}), "0.000");
}

TEST_F(StandInFunctions, FreightIsApportionedByWeight)
{
    addLoadWithItem("400");
    const std::string call = "SELECT norva_ven.rateio_frete_item(CAST($1 AS numeric), CAST($2 AS numeric))";
    // The item's 100 kg out of 400 kg carry a quarter of the freight: 1000.00 * 100 / 400 =
    // 250.00.
    EXPECT_EQ(db.scalar(call, {"990001", "990000001"}), "250.00");
    // Unknown keys and nulls give 0 and not null, so adding the share to another amount does not
    // turn the sum into null.
    EXPECT_EQ(db.scalar(call, {"990001", "123456789"}), "0") << "unknown item";
    EXPECT_EQ(db.scalar(call, {"123456789", "990000001"}), "0") << "unknown load";
    EXPECT_EQ(db.scalar(call, {std::nullopt, std::nullopt}), "0") << "invoice without load or fiscal item";
}

TEST_F(StandInFunctions, FreightOfALoadWithoutWeightIsZero)
{
    // The load's weight is the divisor of the share, and PostgreSQL raises an error on division by
    // zero, so the function has to treat this load separately.
    addLoadWithItem("0");
    EXPECT_EQ(db.scalar("SELECT norva_ven.rateio_frete_item(990001, 990000001)"), "0");
}

// The kept shares follow every change of the item, its invoice and loads.
TEST_F(StandInFunctions, FreightShareFollowsItemInvoiceAndLoadChanges)
{
    addLoadWithItem("400");
    db.must("INSERT INTO norva_ven.romaneio (sequencial_romaneio, codigo_empresa, data_saida, valor_frete,"
            " peso_total) VALUES (990002, 991, '2026-02-10', 90.00, 300)");
    struct Step {
        const char* change;
        const char* load;
        const char* share;
    };
    // The steps build on one another and must keep their order. At 200 kg the share is 1000 * 200
    // / 400 = 500; with freight 800 it is 400; without a load weight it is 0. On the second load
    // it is 90 * 200 / 300 = 60. The fifth step repeats the move just to ask the old load, which
    // now gives 0. The last deletes the item.
    const Step steps[] = {
        {"UPDATE norva_ven.item_nota_saida SET quantidade_peso = 200 WHERE sequencial_item_nota = 990000001",
         "990001", "500.00"},
        {"UPDATE norva_ven.romaneio SET valor_frete = 800.00 WHERE sequencial_romaneio = 990001", "990001",
         "400.00"},
        {"UPDATE norva_ven.romaneio SET peso_total = 0 WHERE sequencial_romaneio = 990001", "990001", "0"},
        {"UPDATE norva_ven.nota_saida SET sequencial_romaneio = 990002 WHERE sequencial_nota_saida = 990001",
         "990002", "60.00"},
        {"UPDATE norva_ven.nota_saida SET sequencial_romaneio = 990002 WHERE sequencial_nota_saida = 990001",
         "990001", "0"},
        {"DELETE FROM norva_ven.item_nota_saida WHERE sequencial_item_nota = 990000001", "990002", "0"},
    };
    for (const Step& step : steps) {
        db.must(step.change);
        EXPECT_EQ(
            db.scalar("SELECT norva_ven.rateio_frete_item(CAST($1 AS numeric), 990000001)", {step.load}),
            step.share)
            << step.change;
    }
    // A share of 0 could also come from a row left behind, so the table itself is counted to show
    // that the deleted item has none.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM norva_ven.rateio_frete WHERE sequencial_item_nota = 990000001"),
              "0");
}

TEST_F(StandInFunctions, GetEmpresaReturnsWhatSetEmpresaSet)
{
    db.must("SELECT norva.pkg_norva__set_empresa(CAST($1 AS numeric))", {"7"});
    EXPECT_EQ(db.scalar("select norva.pkg_norva__get_empresa() EMPRESA from dual"), "7");
    // A company given with a decimal place comes back as a plain whole number, 2 and not 2.0.
    db.must("SELECT norva.pkg_norva__set_empresa(CAST($1 AS numeric))", {"2.0"});
    EXPECT_EQ(db.scalar("SELECT norva.pkg_norva__get_empresa()"), "2");
}

TEST_F(StandInFunctions, NlsParametersMakeDatesDayFirst)
{
    // Starting from month first makes sure that the change is the function's doing and not the
    // server's default.
    db.must("SET DateStyle = 'ISO, MDY'");
    db.must("SELECT norva.set_nls_parameters()");
    EXPECT_EQ(db.scalar("SHOW DateStyle"), "ISO, DMY");
    // Read day first, this is 1 February; read month first, it would be 2 January.
    EXPECT_EQ(db.scalar("SELECT CAST('01/02/2026 13:45' AS timestamp)"), "2026-02-01 13:45:00");
}

TEST_F(StandInFunctions, CompanyPermissionsFollowTheConnectedUser)
{
    // Sets up two users with one test company each: 991 for the new role, 992 for the connected
    // user, whom the unquoted session_user stands for. The role cannot log in and is reached by
    // SET ROLE.
    db.must(R"SQL(
        CREATE ROLE norva_teste_restrito NOLOGIN;
        GRANT norva_user TO norva_teste_restrito;
        INSERT INTO norva.usuario_empresa (usuario, codigo_empresa)
        VALUES ('norva_teste_restrito', 991), (session_user, 992);
    )SQL");
    const std::string allowed =
        "SELECT string_agg(codigo_empresa::text, ',' ORDER BY codigo_empresa) FROM norva.empresas_permitidas"
        " WHERE codigo_empresa IN (991, 992)";
    // Two digits side by side, 991 first: 01 means that 991 is denied and 992 allowed.
    const std::string permission =
        "SELECT norva.permissao_empresa(991)::text || norva.permissao_empresa(992)::text";

    EXPECT_EQ(db.scalar(allowed), "992");
    EXPECT_EQ(db.scalar(permission), "01");

    // SET ROLE changes current_user but leaves session_user as it was. The answers must now be
    // those of the new role, the reverse of the ones above.
    db.must("SET ROLE norva_teste_restrito");
    EXPECT_EQ(db.scalar(allowed), "991");
    EXPECT_EQ(db.scalar(permission), "10");
    EXPECT_EQ(db.scalar("SELECT norva.pkg_norva__get_empresa()"), "991")
        << "before any set_empresa the current company is the user's first company";

    // The shared application role carries rights, not identity: the connected
    // user's companies still apply.
    db.must("RESET ROLE");
    db.must("SET ROLE norva_user");
    EXPECT_EQ(db.scalar(allowed), "992");
    EXPECT_EQ(db.scalar(permission), "01");
}

struct MessageCase {
    const char* technical;
    const char* expectedPart;
};

TEST_F(StandInFunctions, ErrorMessagesAreTranslatedForTheUser)
{
    // Similar texts need different answers. Two errors share the words "violates foreign key
    // constraint", but one is about a missing parent and the other about a row still in use. Two
    // cancellations start alike, and the one due to recovery must name the replica. Where a
    // PostgreSQL text and an ORA text report the same trouble, both lead to the same message.
    const std::vector<MessageCase> cases = {
        {"ERROR:  division by zero", "Divisão por zero"},
        {"ORA-01476: divisor is equal to zero", "Divisão por zero"},
        {"server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally",
         "conexão com o banco de dados foi perdida"},
        {"ORA-03113: end-of-file on communication channel", "conexão com o banco de dados foi perdida"},
        {"ERROR:  permission denied for table nota_saida", "não tem permissão"},
        {"ERROR:  duplicate key value violates unique constraint \"produto_pkey\"", "já está cadastrado"},
        {"ERROR:  insert or update on table \"pedido\" violates foreign key constraint \"pedido_fk\"",
         "não está cadastrado"},
        {"ERROR:  update or delete on table \"cliente\" violates foreign key constraint \"x\" on table "
         "\"pedido\"\n"
         "DETAIL:  Key (codigo_cliente)=(1) is still referenced from table \"pedido\".",
         "não pode ser excluído"},
        {"ERROR:  invalid input syntax for type numeric: \"abc\"", "Valor numérico inválido"},
        {"ERROR:  canceling statement due to statement timeout", "cancelada"},
        {"ERROR:  cannot execute DELETE in a read-only transaction", "somente de leitura"},
        {"ORA-16000: database or pluggable database open for read-only access", "somente de leitura"},
        {"ERROR:  canceling statement due to conflict with recovery", "A réplica do banco de dados cancelou"},
    };
    const std::string sql = "select norva.pkg_erro__mensagem_erro($1) mensagem from dual";
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.technical);
        const auto text = db.scalar(sql, {c.technical});
        // ASSERT, because reading an empty optional below would be undefined; it ends the whole
        // test and not just this case.
        ASSERT_TRUE(text.has_value());
        EXPECT_NE(text->find(c.expectedPart), std::string::npos) << *text;
    }
}

TEST_F(StandInFunctions, UnknownErrorMessagesKeepTheTechnicalText)
{
    const std::string sql = "SELECT norva.pkg_erro__mensagem_erro($1)";
    const auto unknown = db.scalar(sql, {"XPTO-42: the flux capacitor failed"});
    ASSERT_TRUE(unknown.has_value());
    EXPECT_NE(unknown->find("erro não previsto"), std::string::npos) << *unknown;
    EXPECT_NE(unknown->find("XPTO-42: the flux capacitor failed"), std::string::npos) << *unknown;

    // Null and the empty string are two different values in PostgreSQL, and both must lead to the
    // same message.
    for (const std::optional<std::string>& empty :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        const auto text = db.scalar(sql, {empty});
        ASSERT_TRUE(text.has_value());
        EXPECT_NE(text->find("erro não identificado"), std::string::npos) << *text;
    }
}

TEST_F(StandInFunctions, AccountingInconsistenciesAreRecordedOnceAndReset)
{
    // Recording has two stages: this call leaves an entry pending, and grava_inconsistencia writes
    // the pending ones to the table.
    const std::string record =
        "SELECT norva_fis.pkg_inconsistencia_contabil__registra_inconsistencia($1::numeric, $2::timestamp,"
        " $3::numeric, $4, $5, $6)";
    // The later date goes in first, so the list below shows its own sorting by date and not the
    // order of entry.
    db.must(record, {"991", "2026-02-11", "77", "NF", "000123", "Conta contábil não informada"});
    db.must(record, {"991", "2026-02-10", "78", "DUP", "000124", "Centro de custo inativo"});

    const std::string listed =
        "SELECT string_agg(i.documento || ':' || i.descricao, ';' ORDER BY i.data, i.especie) FROM"
        " (SELECT i.*, substr(i.descricao_erro, 1, 250) descricao"
        "  FROM norva_fis.inconsistencia_contabilizacao i) i";
    EXPECT_EQ(db.scalar(listed), std::nullopt) << "nothing is listed before recording";

    db.must("SELECT norva_fis.pkg_inconsistencia_contabil__grava_inconsistencia()");
    EXPECT_EQ(db.scalar(listed), "000124:Centro de custo inativo;000123:Conta contábil não informada");

    db.must("SELECT norva_fis.pkg_inconsistencia_contabil__grava_inconsistencia()");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM norva_fis.inconsistencia_contabilizacao"), "2")
        << "recording again adds nothing";

    // The reset clears the pending entries and the DELETE the rows already written; with both
    // gone, a further call has nothing to write. PostgreSQL folds unquoted names to lower case, so
    // the capitals name the same table.
    db.must("SELECT norva_fis.pkg_inconsistencia_contabil__zera_inconsistencia()");
    db.must("DELETE FROM NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO");
    db.must("SELECT norva_fis.pkg_inconsistencia_contabil__grava_inconsistencia()");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM norva_fis.inconsistencia_contabilizacao"), "0")
        << "after the reset nothing is pending any more";
}

} // namespace
