// The objects the module's statements name exist under those names (upper
// case resolves to the lower-case PostgreSQL names) and the calls resolve
// with the argument types the statements pass.

#include "tests/support/pg_test_connection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::PgTestConnection;

namespace {

// One connection is enough, as these tests look only at definitions. The function calls, which can
// change state, run inside a transaction that is rolled back.
class SchemaObjects : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.ok()) << db.error(); }

    PgTestConnection db;
};

TEST_F(SchemaObjects, BillingViewHasExactlyTheColumnsTheStatementsRead)
{
    // Names are in alphabetical order, so the position of a column in the view does not matter,
    // while a missing or an extra column breaks the comparison. Adjacent literals are joined
    // without a separator: "razao_social_" and "representante," form one name, so each full name
    // needs its own comma.
    const std::string expected =
        "categoria_entrada,categoria_saida,codigo_cliente,codigo_empresa,codigo_produto,codigo_representante,"
        "codigo_unidade_medida,comissao,data_faturamento,data_movimento,desconto_contratual,desconto_item,"
        "descricao_categoria,descricao_produto,despesas_acessorias,estado_emissao,icms_st,id_item_nota,"
        "nome_fantasia_cliente,numero_nota_fiscal,operacao_categoria,peso_devolvido,quantidade_devolvida,"
        "quantidade_peso,quantidade_unitaria,razao_social_cliente,razao_social_empresa,razao_social_"
        "representante,"
        "sequencial_linha,sequencial_nota_saida,sequencial_pedido,sequencial_produto,sequencial_romaneio,"
        "serie_nota_fiscal,situacao_nota,uf_cliente,valor_cofins,valor_custo_icms,valor_frete,valor_frete_"
        "nota,"
        "valor_fundersul,valor_icms,valor_ipi,valor_pis,valor_produto_item,valor_retencao";
    EXPECT_EQ(db.scalar("SELECT string_agg(column_name::text, ',' ORDER BY column_name::text)"
                        " FROM information_schema.columns"
                        " WHERE table_schema = 'norva_ven' AND table_name = 'v_relacao_faturamento'"),
              expected);
    // The list of names would still match if this column became numeric, so its type is checked
    // separately. The cost functions are called with a text code such as '1001' in the test of the
    // functions below.
    EXPECT_EQ(db.scalar("SELECT data_type FROM information_schema.columns WHERE table_schema = 'norva_ven'"
                        " AND table_name = 'v_relacao_faturamento' AND column_name = 'codigo_produto'"),
              "character varying")
        << "product codes are text of digits";
}

TEST_F(SchemaObjects, RelationsHaveTheColumnsTheStatementsRead)
{
    // Unquoted names fold to lower case, so these statements find the lower-case relations.
    // Columns are spelled out instead of using `*`, because only a named column makes the
    // statement fail when it is missing. Leave out any closing LIMIT or semicolon, since the loop
    // appends its own LIMIT.
    const std::vector<std::string> probes = {
        "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL_EMPRESA, DATA_FATURAMENTO, SEQUENCIAL_PRODUTO, CODIGO_PRODUTO,"
        " DESCRICAO_PRODUTO, QUANTIDADE_UNITARIA, CODIGO_UNIDADE_MEDIDA, QUANTIDADE_PESO, VALOR_PRODUTO_ITEM,"
        " VALOR_FRETE_NOTA, VALOR_FRETE, SEQUENCIAL_ROMANEIO, ID_ITEM_NOTA, UF_CLIENTE, COMISSAO, "
        "VALOR_CUSTO_ICMS,"
        " ESTADO_EMISSAO, VALOR_RETENCAO, VALOR_FUNDERSUL, VALOR_ICMS, ICMS_ST, VALOR_IPI, VALOR_PIS, "
        "VALOR_COFINS,"
        " DESCONTO_ITEM, DESCONTO_CONTRATUAL, DESPESAS_ACESSORIAS, SEQUENCIAL_NOTA_SAIDA, NUMERO_NOTA_FISCAL,"
        " SERIE_NOTA_FISCAL, CODIGO_CLIENTE, NOME_FANTASIA_CLIENTE, CODIGO_REPRESENTANTE,"
        " RAZAO_SOCIAL_REPRESENTANTE, SEQUENCIAL_PEDIDO, OPERACAO_CATEGORIA, CATEGORIA_SAIDA, SITUACAO_NOTA,"
        " SEQUENCIAL_LINHA, QUANTIDADE_DEVOLVIDA, PESO_DEVOLVIDO, DATA_MOVIMENTO, CATEGORIA_ENTRADA,"
        " DESCRICAO_CATEGORIA, RAZAO_SOCIAL_CLIENTE FROM NORVA_VEN.V_RELACAO_FATURAMENTO RVF",
        "SELECT ID_ITEM_NOTA, CFOP FROM NORVA_NFE.ITEM_NOTA IT",
        "SELECT SEQUENCIAL_PRODUTO, SEQUENCIAL_PEDIDO, VALOR_UNITARIO, COMISSAO FROM NORVA_VEN.ITEM_PEDIDO "
        "IP",
        "SELECT SEQUENCIAL_PEDIDO, DATA_FATURAMENTO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE,"
        " CODIGO_REPRESENTANTE FROM NORVA_VEN.PEDIDO",
        "SELECT SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_LINHA FROM NORVA_VEN.PRODUTO",
        "SELECT SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO, SIGLA FROM NORVA_VEN.LINHA",
        "SELECT SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO FROM NORVA_VEN.CATEGORIA_PEDIDO",
        "SELECT SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA",
        "SELECT CODIGO_ALMOXARIFADO, NOME, ATIVO FROM NORVA_MAT.ALMOXARIFADO AL",
        "SELECT UF, NOME FROM NORVA_MAT.ESTADO",
        "SELECT TRUNC(CODIGO_NATUREZA_OPERACAO), NOME FROM NORVA_MAT.NATUREZA_OPERACAO",
        "SELECT CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, CGC_MATRIZ, UF FROM NORVA_FIN.CLIENTE",
        "SELECT CODIGO_REPRESENTANTE, RAZAO_SOCIAL, UF FROM NORVA_FIN.REPRESENTANTE",
        "SELECT SEQUENCIAL_TITULO_RECEBER, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL FROM "
        "NORVA_FIN.TITULO_RECEBER",
        "SELECT SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_TITULO_RECEBER FROM "
        "NORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
        "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO, UF FROM NORVA_FIS.EMPRESA",
        "SELECT CODIGO_EMPRESA FROM NORVA.EMPRESAS_PERMITIDAS",
        "SELECT CHAVE, NUMERO, DATA, CARACTER FROM NORVA.CLAUSULA_IN",
        "SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO"
        " FROM NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO",
        "SELECT DUMMY FROM DUAL",
    };
    for (const std::string& probe : probes) {
        // Adds the statement's text to a failure message; without it, a failure in the loop would
        // not say which probe it came from.
        SCOPED_TRACE(probe);
        // LIMIT 0 still makes the server resolve each relation, column and function, but returns
        // no rows. The probes therefore work on empty tables and stay cheap on large ones.
        const auto result = db.run(probe + " LIMIT 0");
        // An EXPECT, not an ASSERT, so one run reports all the probes that fail and not just the
        // first.
        EXPECT_TRUE(testsupport::succeeded(result.get())) << PQresultErrorMessage(result.get());
    }
}

TEST_F(SchemaObjects, FunctionsResolveWithTheArgumentsTheStatementsPass)
{
    // PostgreSQL picks a function by name and argument types, so the types are part of what is
    // tested: the first call passes the view's own column types, the next one the types of bound
    // values. LIMIT 5 in the first call, unlike LIMIT 0, lets the functions run on up to five
    // rows, if the view has any.
    const std::vector<std::string> calls = {
        "SELECT NORVA_MAT.CUSTO_MEDIO_CAPOTE(RVF.CODIGO_PRODUTO, RVF.DATA_FATURAMENTO, RVF.CODIGO_EMPRESA),"
        " NORVA_MAT.CUSTO_MEDIO(RVF.CODIGO_PRODUTO, RVF.DATA_MOVIMENTO, RVF.CODIGO_EMPRESA),"
        " NORVA_VEN.RATEIO_FRETE_ITEM(RVF.SEQUENCIAL_ROMANEIO, RVF.ID_ITEM_NOTA)"
        " FROM NORVA_VEN.V_RELACAO_FATURAMENTO RVF LIMIT 5",
        // Values bound by the module: numbers as NUMERIC, dates as TIMESTAMP.
        "SELECT NORVA_MAT.CUSTO_MEDIO_CAPOTE('1001', CAST('2026-01-01' AS timestamp), CAST(1 AS numeric)),"
        " NORVA_VEN.RATEIO_FRETE_ITEM(CAST(1 AS numeric), CAST(1 AS numeric))",
        "SELECT CODIGO_EMPRESA FROM NORVA_FIS.EMPRESA WHERE NORVA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1",
        "select NORVA.PKG_NORVA__GET_EMPRESA() EMPRESA from dual",
        "SELECT NORVA.PKG_NORVA__SET_EMPRESA(CAST(1 AS numeric))",
        "SELECT NORVA.SET_NLS_PARAMETERS()",
        "select norva.pkg_erro__mensagem_erro('x') mensagem from dual",
        "SELECT NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()",
        "SELECT NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA()",
    };
    // Some of these calls do more than read, such as setting the company or clearing
    // inconsistencies. The surrounding transaction makes sure that nothing they do in the database
    // is kept.
    db.must("BEGIN");
    for (const std::string& call : calls) {
        SCOPED_TRACE(call);
        // After an error PostgreSQL refuses further statements in the transaction until it is
        // rolled back. Without a savepoint for each call, one failing function would make the
        // later ones fail as well.
        db.must("SAVEPOINT probe");
        const auto result = db.run(call);
        EXPECT_TRUE(testsupport::succeeded(result.get())) << PQresultErrorMessage(result.get());
        // Runs after success too, so a call does not see what the previous one changed. The
        // savepoint itself remains after this; the next SAVEPOINT of the same name hides it, and
        // the final ROLLBACK drops them all.
        db.must("ROLLBACK TO SAVEPOINT probe");
    }
    db.must("ROLLBACK");
}

TEST_F(SchemaObjects, DualHasOneRowAndTheApplicationRoleCannotLogIn)
{
    // Statements such as `select f() from dual` yield one value per row of dual, so an empty table
    // would give no result and a second row would call the function twice.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM dual"), "1");
    // `norva_user` is reached with SET ROLE from a login user that is a member of it, as the
    // session tests do. The boolean is cast to text, hence "false" and not PostgreSQL's short form
    // "f".
    EXPECT_EQ(db.scalar("SELECT rolcanlogin::text FROM pg_roles WHERE rolname = 'norva_user'"), "false");
}

} // namespace
