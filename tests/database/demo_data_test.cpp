// The tiny demo data holds every situation the statements must handle. Each
// probe is a query that returns true when its case is present.

#include "tests/support/pg_test_connection.h"

#include <QString>

#include <gtest/gtest.h>

#include <vector>

using testsupport::PgTestConnection;

namespace {

// One row of the table below: a label for failure messages and the query behind it. Both pointers
// refer to string literals, which live as long as the program, so nothing here needs copying or
// freeing.
struct Probe {
    const char* situation;
    // Must select one boolean value and take no parameters. False and null both count as the
    // situation missing, since the test accepts nothing but true.
    const char* sql;
};

// EXISTS gives false when no row fits, while bool_or and bool_and give null over no rows, so an
// empty view fails those probes too. The state probe is exact: 28 rows with EX among them, and one
// more row would fail it. Where two costs are compared, a null on either side makes <> null, so a
// row passes only with both costs present. The last probe works the other way round and passes
// when no such row exists. Adjacent literals are joined without a separator, so a continued query
// needs its own space at the seam.
const std::vector<Probe> probes = {
    {"the 27 states and EX", "SELECT count(*) = 28 AND bool_or(uf = 'EX') FROM norva_mat.estado"},
    {"several companies, with and without a logo, logos as BMP or PNG",
     "SELECT count(*) >= 3 AND bool_or(logotipo IS NULL)"
     " AND bool_and(logotipo IS NULL OR substr(logotipo, 1, 2) = '\\x424d'::bytea"
     "              OR substr(logotipo, 1, 8) = '\\x89504e470d0a1a0a'::bytea)"
     " AND bool_or(substr(logotipo, 1, 2) = '\\x424d'::bytea) FROM norva_fis.empresa"},
    {"products sold by KG and by unit",
     "SELECT count(DISTINCT codigo_unidade_medida) >= 3 AND bool_or(codigo_unidade_medida = 'KG')"
     " FROM norva_ven.v_relacao_faturamento WHERE operacao_categoria = 'V'"},
    {"product codes are digits, of different lengths",
     "SELECT bool_and(codigo_produto ~ '^[0-9]+$') AND count(DISTINCT length(codigo_produto)) > 1"
     " FROM norva_ven.v_relacao_faturamento"},
    {"sales agents and customers with head-office networks",
     "SELECT EXISTS (SELECT FROM norva_fin.representante)"
     " AND EXISTS (SELECT FROM norva_fin.cliente f JOIN norva_fin.cliente m ON m.cgc = f.cgc_matriz"
     "             JOIN norva_ven.nota_saida n ON n.codigo_cliente = f.codigo_cliente)"},
    {"an invoice without receivable titles",
     "SELECT EXISTS (SELECT FROM norva_ven.nota_saida n JOIN norva_ven.categoria_pedido c USING"
     " (sequencial_categoria_pedido) WHERE c.operacao_categoria = 'V' AND n.situacao = 'N' AND NOT EXISTS"
     " (SELECT FROM norva_fin.relacionamento_titulo_receber r WHERE r.sequencial_nota_saida = "
     "n.sequencial_nota_saida))"},
    {"an invoice with exactly one receivable title",
     "SELECT EXISTS (SELECT FROM norva_fin.relacionamento_titulo_receber GROUP BY sequencial_nota_saida"
     " HAVING count(*) = 1)"},
    {"an invoice with several receivable titles of different terms",
     "SELECT EXISTS (SELECT FROM norva_fin.relacionamento_titulo_receber r JOIN norva_fin.titulo_receber t"
     " USING (sequencial_titulo_receber) GROUP BY r.sequencial_nota_saida"
     " HAVING count(*) >= 3 AND count(DISTINCT t.data_vencimento_original - t.data_emissao) >= 3)"},
    {"transfers between companies",
     "SELECT EXISTS (SELECT FROM norva_ven.v_relacao_faturamento WHERE operacao_categoria = 'R'"
     " AND situacao_nota = 'N')"},
    {"two identical items on one invoice", "SELECT EXISTS (SELECT FROM norva_ven.item_nota_saida GROUP BY "
                                           "sequencial_nota_saida, sequencial_produto,"
                                           " quantidade_unitaria, quantidade_peso, valor_produto_item, "
                                           "valor_frete, valor_icms HAVING count(*) > 1)"},
    {"an item of quantity 0 sold by unit",
     "SELECT EXISTS (SELECT FROM norva_ven.v_relacao_faturamento WHERE operacao_categoria = 'V'"
     " AND quantidade_unitaria = 0 AND codigo_unidade_medida <> 'KG')"},
    {"an item with gross value 0",
     "SELECT EXISTS (SELECT FROM norva_ven.v_relacao_faturamento v JOIN norva_ven.item_pedido ip"
     " ON ip.sequencial_pedido = v.sequencial_pedido AND ip.sequencial_produto = v.sequencial_produto"
     " WHERE v.operacao_categoria = 'V' AND v.valor_produto_item = 0 AND ip.valor_unitario = 0)"},
    {"export customers with order items carrying a commission percentage",
     "SELECT EXISTS (SELECT FROM norva_ven.v_relacao_faturamento v JOIN norva_ven.item_pedido ip"
     " ON ip.sequencial_pedido = v.sequencial_pedido AND ip.sequencial_produto = v.sequencial_produto"
     " WHERE v.uf_cliente = 'EX' AND v.operacao_categoria = 'V' AND ip.comissao > 0)"},
    {"invoices issued in MS with FUNDERSUL and retention",
     "SELECT EXISTS (SELECT FROM norva_ven.v_relacao_faturamento WHERE estado_emissao = 'MS'"
     " AND valor_custo_icms = 0 AND valor_fundersul > 0 AND valor_retencao > 0)"},
    {"cancelled invoices",
     "SELECT EXISTS (SELECT FROM norva_ven.v_relacao_faturamento WHERE situacao_nota = 'C')"},
    {"refused invoices",
     "SELECT EXISTS (SELECT FROM norva_ven.v_relacao_faturamento WHERE situacao_nota = 'R')"},
    {"an item without a fiscal item",
     "SELECT EXISTS (SELECT FROM norva_ven.v_relacao_faturamento WHERE operacao_categoria = 'V'"
     " AND situacao_nota = 'N' AND id_item_nota IS NULL)"},
    {"an item whose fiscal item has no CFOP",
     "SELECT EXISTS (SELECT FROM norva_ven.v_relacao_faturamento v JOIN norva_nfe.item_nota it"
     " USING (id_item_nota) WHERE v.operacao_categoria = 'V' AND it.cfop IS NULL)"},
    {"real CFOPs for sales in and out of state, transfers, bonus, exports and returns",
     "SELECT bool_or(it.cfop IN (5101, 5102)) AND bool_or(it.cfop IN (6101, 6102))"
     " AND bool_or(it.cfop IN (5151, 5152, 6151, 6152)) AND bool_or(it.cfop IN (5910, 6910))"
     " AND bool_or(it.cfop IN (7101, 7102)) AND bool_or(it.cfop IN (1201, 1202, 2201, 2202))"
     " FROM norva_ven.v_relacao_faturamento v JOIN norva_nfe.item_nota it USING (id_item_nota)"},
    {"an invoiced customer without a state",
     "SELECT EXISTS (SELECT FROM norva_ven.v_relacao_faturamento WHERE uf_cliente IS NULL)"},
    {"an invoiced customer whose state is missing from the state table",
     "SELECT EXISTS (SELECT FROM norva_ven.v_relacao_faturamento v WHERE v.uf_cliente IS NOT NULL"
     " AND NOT EXISTS (SELECT FROM norva_mat.estado e WHERE e.uf = v.uf_cliente))"},
    {"a sold product without any cost",
     "SELECT EXISTS (SELECT FROM norva_ven.v_relacao_faturamento v WHERE v.operacao_categoria = 'V'"
     " AND norva_mat.custo_medio_capote(v.codigo_produto, v.data_faturamento, v.codigo_empresa) IS NULL"
     " AND norva_mat.custo_medio(v.codigo_produto, v.data_faturamento, v.codigo_empresa) IS NULL)"},
    {"a sold product with only the fallback cost",
     "SELECT EXISTS (SELECT FROM norva_ven.v_relacao_faturamento v WHERE v.operacao_categoria = 'V'"
     " AND norva_mat.custo_medio_capote(v.codigo_produto, v.data_faturamento, v.codigo_empresa) IS NULL"
     " AND norva_mat.custo_medio(v.codigo_produto, v.data_faturamento, v.codigo_empresa) IS NOT NULL)"},
    {"a sold product whose two costs differ",
     "SELECT EXISTS (SELECT FROM norva_ven.v_relacao_faturamento v WHERE v.operacao_categoria = 'V'"
     " AND norva_mat.custo_medio_capote(v.codigo_produto, v.data_faturamento, v.codigo_empresa)"
     "  <> norva_mat.custo_medio(v.codigo_produto, v.data_faturamento, v.codigo_empresa))"},
    {"items whose freight comes from the load",
     "SELECT EXISTS (SELECT FROM norva_ven.v_relacao_faturamento v WHERE coalesce(v.valor_frete, 0) = 0"
     " AND norva_ven.rateio_frete_item(v.sequencial_romaneio, v.id_item_nota) > 0)"},
    {"returns with returned quantity or weight",
     "SELECT EXISTS (SELECT FROM norva_ven.v_relacao_faturamento WHERE operacao_categoria = 'D'"
     " AND (quantidade_devolvida <> 0 OR peso_devolvido <> 0) AND data_movimento >= data_faturamento)"},
    {"returns whose returned quantity and weight are both 0",
     "SELECT EXISTS (SELECT FROM norva_ven.v_relacao_faturamento WHERE operacao_categoria = 'D'"
     " AND quantidade_devolvida = 0 AND peso_devolvido = 0)"},
    {"several units of measure among the returns",
     "SELECT count(DISTINCT codigo_unidade_medida) >= 3 FROM norva_ven.v_relacao_faturamento"
     " WHERE operacao_categoria = 'D'"},
    {"bonus shipments with an order",
     "SELECT EXISTS (SELECT FROM norva_ven.v_relacao_faturamento WHERE operacao_categoria = 'B'"
     " AND sequencial_pedido IS NOT NULL)"},
    {"active and inactive warehouses",
     "SELECT bool_or(ativo = 'N') AND bool_or(ativo = 'S') FROM norva_mat.almoxarifado"},
    // Rows of sessions still connected are other tests' hosts at work.
    {"no host parameter rows",
     "SELECT NOT EXISTS (SELECT FROM norva.norva_session_dados WHERE name LIKE '*BDE*%'"
     " AND split_part(sessao, ':', 1) NOT IN (SELECT norva.sessoes_ativas()))"},
};

// Runs the whole table over one connection. A new situation takes a new entry in probes and no
// change here.
TEST(TinyDemoData, HoldsEverySituationTheStatementsHandle)
{
    // The assertion ends the test when there is no connection, so that the report shows the
    // connection error and not one failure for each probe.
    PgTestConnection db;
    ASSERT_TRUE(db.ok()) << db.error();
    // Failures in the loop all come from the same source line, and the trace adds the situation to
    // tell them apart.
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.situation);
        // EXPECT and not ASSERT, so the loop goes on after a mismatch and one run lists all the
        // missing situations. PostgreSQL writes a boolean as t or f, and that letter is what is
        // compared; a null matches neither.
        EXPECT_EQ(db.scalar(probe.sql), "t");
    }
}

// The data ends on the day it was generated as of: DEMO_AS_OF, as
// scripts/test sets it, or the server's current date, as load-demo-db takes
// it otherwise.
TEST(TinyDemoData, HoldsAYearOfInvoicesEndingOnTheDayItWasGeneratedAsOf)
{
    // The connection is local to this test, so a failure to open it has to be checked here again.
    PgTestConnection db;
    ASSERT_TRUE(db.ok()) << db.error();
    // An unset variable gives an empty string, the same as a variable set to nothing; the query
    // treats the two alike, so no check is needed here.
    const std::string asOf = qEnvironmentVariable("DEMO_AS_OF").toStdString();
    // nullif turns an empty argument into null, and coalesce then takes the server's current date.
    // With d = 2026-09-01, d - 240 is 2026-01-04, so the earliest invoice must lie before that day
    // and the latest on 2026-09-01 itself. The cast to date drops the time, so an invoice at 18:00
    // on the last day still counts, while one dated a day later fails the test. GROUP BY d is
    // needed because d stands beside aggregates; it also means that an empty invoice table gives
    // no row, and so no t.
    EXPECT_EQ(db.scalar("SELECT min(data_faturamento) < d - 240 AND max(data_faturamento)::date = d"
                        " FROM norva_ven.nota_saida,"
                        " (SELECT coalesce(nullif($1, ''), current_date::text)::date AS d) a GROUP BY d",
                        {asOf}),
              "t");
}

} // namespace
