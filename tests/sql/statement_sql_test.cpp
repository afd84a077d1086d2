// The compiled-in statement texts: every query is there, carries its tag and
// declares exactly the parameters it is bound with.

#include "database/sql/statement_sql.h"

#include "platform/db/query.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Shared by the test of the names and the test of the tag, so a query added here is expected in
// both.
const QStringList salesAndReturns = {"Q_Relatorio",  "Q_RelatorioSintetico", "Q_RelatorioSinteticoCliente",
                                     "Q_Devolucoes", "Q_DevolucaoSintetico", "Q_DevolucaoSinteticoCliente",
                                     "Q_Total",      "Q_ResumoProduto"};

// The comparison is of the whole list, so a compiled-in text that is not expected here fails the
// test just as a missing one does.
TEST(StatementSql, EveryQueryHasItsText)
{
    QStringList expected = salesAndReturns;
    expected << "Q_ItensVenda"
             << "Q_ItensDevolucao"
             << "Q_Empresa"
             << "qryCatSaida"
             << "qryCatEntrada"
             << "qryLinha";
    // The names are compared in order. The sort is case-sensitive and puts the names starting with
    // Q_ before those starting with qry.
    expected.sort();
    EXPECT_EQ(statementSqlNames(), expected);
    for (const QString& name : expected)
        EXPECT_TRUE(statementSql(name).contains(QRegularExpression("\\bSELECT\\b"))) << name.toStdString();
}

// The lookup must match a whole name: an empty name is refused, and so is a path that merely ends
// in a valid one.
TEST(StatementSql, UnknownNameIsAnError)
{
    EXPECT_THROW(statementSql("Q_Inexistente"), std::invalid_argument);
    EXPECT_THROW(statementSql(""), std::invalid_argument);
    EXPECT_THROW(statementSql("../sql/Q_Relatorio"), std::invalid_argument);
}

// The match is on exact text, so the tag must follow SELECT after a single space. Reformatting a
// statement or moving the comment breaks this test.
TEST(StatementSql, TagFollowsTheSelectOfTheAggregation)
{
    for (const QString& name : salesAndReturns)
        EXPECT_TRUE(statementSql(name).contains("SELECT /*PRG# 8906*/")) << name.toStdString();
    // Q_Empresa carries a tag of its own, which is why it is not part of the shared list.
    EXPECT_TRUE(statementSql("Q_Empresa").contains("SELECT /*PROG# 8588*/"));
}

TEST(StatementSql, DeclaresExactlyTheParametersItIsBoundWith)
{
    // What the binding step sets on every statement it opens (QUEBRA only for
    // the analytic report type, a list's codes where the statement reads that
    // list), and what Q_Total's summary handler sets.
    const QSet<QString> common = {"P_DATA_INICIAL",
                                  "P_DATA_FINAL",
                                  "P_CODIGO_REPRESENTANTE",
                                  "CODIGO_CLIENTE",
                                  "LISTAR_REDE_CLIENTE",
                                  "SEQUENCIAL_PEDIDO",
                                  "CODIGO_PRODUTO",
                                  "CODIGO_ALMOXARIFADO",
                                  "CFOP",
                                  "UF_CLIENTE",
                                  "EMPRESA",
                                  "CATEGORIA_SAIDA",
                                  "CATEGORIA_ENTRADA",
                                  "LINHA",
                                  "EMPRESAS",
                                  "CATEGORIAS_SAIDA",
                                  "LINHAS",
                                  "OPCAO_VALOR",
                                  "APURAR_ICMS"};
    // The sets build on each other: common, then the run options, then QUEBRA for the analytic
    // type. A parameter added to common is thus expected in every statement whose set derives from
    // it.
    const QSet<QString> run = common + QSet<QString>{"AGRUPAR_FATURAMENTO", "VENDAS", "TRANSFERENCIA"};
    const QSet<QString> analytic = run + QSet<QString>{"QUEBRA"};
    // The sales read no input categories: only the returns and the totals
    // read that list's codes.
    const QSet<QString> returns = analytic + QSet<QString>{"SEQUENCIAL_LINHA", "CATEGORIAS_ENTRADA"};
    // The totals start from common, not from run, so Q_Total must not declare the grouping, sales,
    // transfer or break parameters.
    QSet<QString> totals = common + QSet<QString>{"CATEGORIAS_ENTRADA"};
    // Each general total arrives as a parameter with the suffix _V, for example PESO_GERAL_V.
    for (const char* total :
         {"CUSTO_TOTAL_GERAL", "QUANTIDADE_GERAL", "PESO_GERAL", "VENDA_BRUTA_GERAL", "COMISSAO_GERAL",
          "ICMS_GERAL", "STIPI_GERAL", "PIS_COFINS_GERAL", "DESCONTO_GERAL", "DESPESAS_ACESSORIAS_GERAL",
          "TOTAL_VENDA_LIQUIDA_GERAL", "FRETE_GERAL"})
        totals << QString(total) + "_V";
    // The drill-down's keys of a line.
    const QSet<QString> drillKeys = {"ITENS_FORMA", "ITENS_DATA_DE", "ITENS_DATA_ATE", "ITENS_PRODUTO",
                                     "ITENS_UNIDADE"};
    // These are only the keys that the sales drill-down adds; the case table joins them to the
    // full analytic set, because that query also takes all the filters of the analytic form.
    const QSet<QString> drillVenda =
        drillKeys + QSet<QString>{"ITENS_CUSTO_ARREDONDADO", "ITENS_QUEBRA", "ITENS_CODIGO_QUEBRA",
                                  "ITENS_EMPRESA", "ITENS_CLIENTE"};
    const QSet<QString> drillDevolucao = drillKeys + QSet<QString>{"ITENS_TIPO", "ITENS_DESCRICAO_CLIENTE"};
    struct Case {
        const char* query;
        QSet<QString> expected;
    };
    // The returns drill-down is built on common plus the input categories, so unlike the return
    // forms it declares neither SEQUENCIAL_LINHA nor the grouping and break options.
    const Case cases[] = {
        {"Q_Relatorio", analytic},
        {"Q_RelatorioSintetico", run},
        {"Q_RelatorioSinteticoCliente", run},
        {"Q_ResumoProduto", analytic},
        {"Q_Devolucoes", returns},
        {"Q_DevolucaoSintetico", returns},
        {"Q_DevolucaoSinteticoCliente", returns},
        {"Q_Total", totals},
        {"Q_ItensVenda", analytic + drillVenda},
        {"Q_ItensDevolucao", common + QSet<QString>{"CATEGORIAS_ENTRADA"} + drillDevolucao},
        {"Q_Empresa", {"CODIGO_EMPRESA"}},
        {"qryCatSaida", {"CODIGO"}},
        {"qryCatEntrada", {"CODIGO"}},
        {"qryLinha", {"CODIGO_LINHA"}},
    };
    for (const Case& c : cases) {
        // The query is never opened: the parameter names come from the text given to setSql, so
        // this check runs no statement.
        db::Query query;
        query.setSql(statementSql(c.query));
        QSet<QString> declared;
        // Upper-casing makes the comparison ignore how a statement spells its parameters, and the
        // set counts one used in several places once.
        for (const QString& name : query.paramNames())
            declared << name.toUpper();
        // Equality works both ways: a declared parameter that is not expected fails, and so does
        // an expected one the text no longer declares. The loop goes on after a failure, so one
        // run shows every query that differs.
        EXPECT_EQ(declared, c.expected) << c.query;
    }
}

} // namespace
