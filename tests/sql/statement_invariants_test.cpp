// Invariants of the statements over the demo data loaded in the test
// database, for many filter combinations: every window total equals the sum
// of its rows, running totals accumulate, dates not grouped collapse onto the
// constant date, and the forms of the statement agree on their general
// totals. Checks are computed by the server over the statement's rows, so
// decimals compare exactly.

#include "database/sql/statement_sql.h"
#include "tests/sql/sql_test_session.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A row column and the window total that must equal its sum ("" = none).
struct Total {
    // Both names are columns of the statement under the alias S, and checkStatement pastes them
    // into SQL text, so they must match the statement's output columns exactly.
    QString row;
    QString total;
    QString window;       // OVER (...) contents
    bool rounded = false; // the total is the sum rounded to 3 decimals
};

// These strings are the inside of an OVER clause. B sums per break code and billing date, D per
// billing date, C per customer description and T per type description. Each must partition the
// rows just as the statement does for the totals paired with it.
const QString B = "PARTITION BY S.CODIGO_QUEBRA, S.DATA_FATURAMENTO";
const QString D = "PARTITION BY S.DATA_FATURAMENTO";
// An empty window gives OVER (), which spans the whole result and so yields a general total.
const QString G = "";
const QString C = "PARTITION BY S.DESCRICAO_CLIENTE";
const QString T = "PARTITION BY S.DESCRICAO_TIPO";
// The ORDER BY makes this a running total within each movement date. With SQL's default frame,
// rows that tie on type and product share one value: amounts 10 and 5 for the same product and
// then 2 for the next read 15, 15, 17.
const QString RUN = "PARTITION BY S.DATA_MOVIMENTO ORDER BY S.DESCRICAO_TIPO, S.CODIGO_PRODUTO";

// Builds the entries whose total is named by the row column plus a suffix, so PESO with
// _GERAL_DATA is checked against PESO_GERAL_DATA. Totals that break this pattern have to be listed
// by hand in totalsOf.
std::vector<Total> windowed(const QString& window, const QStringList& rowColumns, const QString& suffix,
                            bool rounded = false)
{
    std::vector<Total> totals;
    for (const QString& column : rowColumns)
        totals.push_back({column, column + suffix, window, rounded});
    return totals;
}

// The left list is taken by value and extended, so chained sums in totalsOf leave their operands
// unchanged.
std::vector<Total> operator+(std::vector<Total> a, const std::vector<Total>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// DESPESAS_ACESSORIAS is left out because some of its totals are shortened to DESP_ACESSORIAS,
// which the suffix rule of windowed cannot produce.
const QStringList plainSums = {"QUANTIDADE", "PESO", "FRETE", "ICMS", "STIPI", "PIS_COFINS", "DESCONTO"};
// QUANTIDADE and PESO are missing here because the return forms compare them after rounding, while
// these columns must equal their unrounded sums.
const QStringList returnSums = {"FRETE", "ICMS", "STIPI", "PIS_COFINS", "DESPESAS_ACESSORIAS"};

// Maps a query name to the window totals it must satisfy. A name without a branch, such as
// Q_ResumoProduto or Q_Total, gets an empty list, so checkStatement then relies on conditionsOf
// alone.
std::vector<Total> totalsOf(const QString& query)
{
    // The agent total of COMISSAO is not in this list because it is not a plain sum; conditionsOf
    // checks it with its own expression.
    if (query == "Q_Relatorio")
        return windowed(B, plainSums, "_GERAL_AGENTE") + windowed(D, plainSums, "_GERAL_DATA") +
               windowed(G, plainSums, "_GERAL") +
               std::vector<Total>{{"DESPESAS_ACESSORIAS", "DESP_ACESSORIAS_GERAL_AGENTE", B},
                                  {"DESPESAS_ACESSORIAS", "DESP_ACESSORIAS_GERAL_DATA", D},
                                  {"DESPESAS_ACESSORIAS", "DESPESAS_ACESSORIAS_GERAL", G},
                                  {"CUSTO_TOTAL", "CUSTO_TOTAL_GERAL_DATA", D},
                                  {"CUSTO_TOTAL", "CUSTO_TOTAL_GERAL", G},
                                  {"VENDA_LIQUIDA", "VENDA_LIQUIDA_AGENTE", B, true},
                                  {"VENDA_LIQUIDA", "TOTAL_VENDA_LIQUIDA_DATA", D, true},
                                  {"VENDA_LIQUIDA", "TOTAL_VENDA_LIQUIDA_GERAL", G, true},
                                  {"COMISSAO", "COMISSAO_GERAL", G, true}};
    if (query == "Q_RelatorioSintetico" || query == "Q_RelatorioSinteticoCliente") {
        // The two synthetic forms differ in the name of one general total and in the customer
        // totals, which only the customer form has.
        const bool byCustomer = query == "Q_RelatorioSinteticoCliente";
        std::vector<Total> totals =
            windowed(G, plainSums, "_GERAL") +
            std::vector<Total>{{"DESPESAS_ACESSORIAS",
                                byCustomer ? "DESPESAS_ACESSORIAS_GERAL" : "DESP_ACESSORIAS_GERAL", G},
                               {"CUSTO_TOTAL", "CUSTO_TOTAL_GERAL", G},
                               {"VENDA_LIQUIDA", "TOTAL_VENDA_LIQUIDA_GERAL", G, true},
                               {"COMISSAO", "COMISSAO_GERAL", G, true}};
        if (byCustomer)
            totals = totals + windowed(C, plainSums + QStringList{"DESPESAS_ACESSORIAS"}, "_CLIENTE") +
                     std::vector<Total>{{"CUSTO_TOTAL", "TOTAL_CUSTO_CLIENTE", C},
                                        {"VENDA_LIQUIDA", "TOTAL_VENDA_LIQUIDA_CLIENTE", C, true},
                                        {"COMISSAO", "COMISSAO_CLIENTE", C, true}};
        return totals;
    }
    // Every total in this branch uses RUN, so despite the _GERAL in their names these columns
    // accumulate within a movement date instead of covering the whole result.
    if (query == "Q_Devolucoes")
        return windowed(RUN, returnSums, "_GERAL") +
               std::vector<Total>{{"QUANTIDADE", "QUANTIDADE_GERAL", RUN, true},
                                  {"PESO", "PESO_GERAL", RUN, true},
                                  {"COMISSAO", "COMISSAO_GERAL", RUN, true},
                                  {"CUSTO_TOTAL", "CUSTO_TOTAL_GERAL", RUN, true},
                                  {"VENDA_LIQUIDA", "TOTAL_VENDA_LIQUIDA_GERAL", RUN, true}};
    if (query == "Q_DevolucaoSintetico" || query == "Q_DevolucaoSinteticoCliente") {
        std::vector<Total> totals =
            windowed(G, returnSums, "_GERAL") +
            std::vector<Total>{{"QUANTIDADE", "QUANTIDADE_GERAL", G, true},
                               {"PESO", "PESO_GERAL", G, true},
                               {"COMISSAO", "COMISSAO_GERAL", G, true},
                               {"CUSTO_TOTAL", "CUSTO_TOTAL_GERAL", G, true},
                               {"VENDA_LIQUIDA", "TOTAL_VENDA_LIQUIDA_GERAL", G, true}};
        // The form by type totals VENDA_LIQUIDA1 per type and overall without rounding. The
        // customer form has customer totals of cost and net sale instead, both rounded.
        if (query == "Q_DevolucaoSintetico")
            return totals + std::vector<Total>{{"VENDA_LIQUIDA1", "VENDA_LIQUIDA_UNIT_TIPO", T},
                                               {"VENDA_LIQUIDA1", "VENDA_LIQUIDA_UNIT_GERAL", G}};
        return totals + std::vector<Total>{{"CUSTO_TOTAL", "TOTAL_CUSTO_CLIENTE", C, true},
                                           {"VENDA_LIQUIDA", "TOTAL_VENDA_LIQUIDA_CLIENTE", C, true}};
    }
    return {};
}

// Row conditions beyond the window totals.
QStringList conditionsOf(const QString& query, const StatementFilters& filters)
{
    // Each string is a boolean SQL expression over a row S that must be true. One that evaluates
    // to NULL counts as a failure, because checkStatement puts it in a CASE whose ELSE is 0;
    // columns that may be NULL therefore need IS NULL or IS NOT DISTINCT FROM.
    QStringList conditions;
    if (query == "Q_Relatorio") {
        // The agent commission is zero on rows whose own commission is zero, and the partition's
        // sum elsewhere: commissions 0, 1.25 and 2 in one partition must show 0, 3.25 and 3.25.
        conditions
            << "S.COMISSAO_GERAL_AGENTE = CASE WHEN S.COMISSAO = 0 THEN 0"
               " ELSE ROUND(SUM(S.COMISSAO) OVER (" +
                   B + "), 3) END"
            << "S.TOTAL_VENDA_LIQUIDA = S.VENDA_LIQUIDA"
            // The net sale is the gross less freight and deductions (items
            // rounded to 3 decimals). An item of measure 0 or without value
            // adds its gross and deductions but not its net sale, so rows of
            // products that have such an item are excepted.
            << "S.VENDA_LIQUIDA IS NULL OR S.VENDA_BRUTA = 0"
               " OR (CASE WHEN S.UNIDADE = 'KG' THEN S.PESO ELSE S.QUANTIDADE END) = 0"
               " OR S.CODIGO_PRODUTO::TEXT IN (SELECT Z.CODIGO_PRODUTO FROM NORVA_VEN.V_RELACAO_FATURAMENTO Z"
               " WHERE (COALESCE(Z.VALOR_PRODUTO_ITEM, 0) = 0"
               " OR (CASE WHEN Z.CODIGO_UNIDADE_MEDIDA = 'KG' THEN COALESCE(Z.QUANTIDADE_PESO, 0)"
               " ELSE COALESCE(Z.QUANTIDADE_UNITARIA, 0) END) = 0))"
               " OR ABS(S.VENDA_LIQUIDA - (S.VENDA_BRUTA - S.FRETE - S.COMISSAO - S.ICMS - S.PIS_COFINS"
               " - S.STIPI - S.DESCONTO - S.DESPESAS_ACESSORIAS)) <= 0.01";
        // Without grouping by billing date all rows share one date, so a date total covers the
        // same rows as the general total. The placeholder occurs twice in the text and arg fills
        // both.
        if (filters.agruparFaturamento == 0)
            for (const char* total : {"QUANTIDADE", "PESO", "FRETE", "ICMS", "STIPI", "PIS_COFINS",
                                      "DESCONTO", "CUSTO_TOTAL", "VENDA_BRUTA", "PRAZO_MEDIO"})
                conditions << QString("S.%1_GERAL_DATA IS NOT DISTINCT FROM S.%1_GERAL").arg(total);
        // The net sale puts TOTAL_ in front of its name, so it does not fit the pattern of the
        // loop above and is compared separately.
        if (filters.agruparFaturamento == 0)
            conditions << "S.DATA_FATURAMENTO = TIMESTAMP '1800-01-01 00:00:00'"
                       << "S.TOTAL_VENDA_LIQUIDA_DATA IS NOT DISTINCT FROM S.TOTAL_VENDA_LIQUIDA_GERAL";
    }
    // The prefix matches all three return forms. The condition is an implication: rows of type 99
    // must have a net sale of zero, and other types are not restricted.
    if (query.startsWith("Q_Devolu"))
        conditions << "S.TIPO_DEVOLUCAO <> '99' OR S.VENDA_LIQUIDA = 0";
    // The _V parameters come from filters.extra, which the test fills from the analytic form
    // before this statement runs. With a _V of 100 and a _D of 30, _L must be 70; the cast makes
    // the subtraction a decimal one.
    if (query == "Q_Total")
        for (const char* total : {"CUSTO_TOTAL_GERAL", "QUANTIDADE_GERAL", "PESO_GERAL", "VENDA_BRUTA_GERAL",
                                  "ICMS_GERAL", "TOTAL_VENDA_LIQUIDA_GERAL"})
            conditions << QString("S.%1_L = CAST(:%1_V AS NUMERIC) - S.%1_D").arg(total);
    return conditions;
}

// Opens the statement with its checks; every check column must read 1.
int checkStatement(SqlTestSession& session, const QString& query, const StatementFilters& filters)
{
    // names and select grow in step, so names[i] describes result column i. Anything added to one
    // list must be added to the other at the same place.
    QStringList names;
    QStringList select;
    for (const Total& t : totalsOf(query)) {
        QString sum = QString("SUM(S.%1) OVER (%2)").arg(t.row, t.window);
        // Rounding is applied to the finished sum, not to each row: three rows of 0.0004 add up to
        // 0.0012 and give 0.001, whereas rounding them first would give 0.
        if (t.rounded)
            sum = "ROUND(" + sum + ", 3)";
        names << t.total + " = sum of " + t.row;
        // A sum over only NULL values is NULL. IS NOT DISTINCT FROM accepts a NULL total there,
        // where a plain equals sign would yield NULL and read as a failed check.
        select << QString("CASE WHEN %1 IS NOT DISTINCT FROM S.%2 THEN 1 ELSE 0 END").arg(sum, t.total);
    }
    for (const QString& condition : conditionsOf(query, filters)) {
        names << condition;
        select << "CASE WHEN " + condition + " THEN 1 ELSE 0 END";
    }
    // This column has no entry in names, so the loop below never tests it. It also keeps the
    // select list from being empty for Q_ResumoProduto, which has neither totals nor conditions.
    select << "1"; // a statement without checks still runs
    auto q = session.openOver(query, filters, select.join(",\n"));
    for (q->first(); !q->eof(); q->next())
        for (int i = 0; i < names.size(); ++i)
            if (q->fieldAt(i).asFloat() != 1) {
                // Only the first broken check is reported, with its row and filters, and the
                // function then returns; otherwise one wrong total could repeat the message for
                // every row of its window.
                ADD_FAILURE() << query.toStdString() << " row " << q->recNo() << ": "
                              << names[i].toStdString() << "\n  with " << filters.describe().toStdString();
                return q->recordCount();
            }
    return q->recordCount();
}

// The general totals that two forms must agree on, read from their first row
// (or summed over the rows when `sum` is set).
QStringList generals(SqlTestSession& session, const QString& query, const StatementFilters& filters,
                     const QStringList& columns, bool sum = false)
{
    // MAX picks up a general total, which is the same on every row, and SUM adds up the plain row
    // columns. An aggregate without GROUP BY returns one row even over an empty result, so there
    // is a row to read in either case.
    QStringList select;
    for (const QString& column : columns)
        select << (sum ? QString("SUM(S.%1)").arg(column) : QString("MAX(S.%1_GERAL)").arg(column));
    auto q = session.openOver(query, filters, select.join(", "));
    QStringList values;
    for (int i = 0; i < q->fieldCount(); ++i)
        values << decimal(q->fieldAt(i));
    return values;
}

// Holds the session that runs the statements and the helpers that pick filter values out of the
// loaded data, so the test does not depend on fixed codes.
class StatementInvariants : public ::testing::Test {
protected:
    SqlTestSession session;

    QString first(const QString& sql) { return session.value(sql); }
    // The numbers of a statement's first column, in order.
    QList<double> column(const QString& sql)
    {
        db::Query query;
        query.setSql(sql);
        query.open();
        QList<double> numbers;
        for (query.first(); !query.eof(); query.next())
            numbers << query.fieldAt(0).asFloat();
        return numbers;
    }
    QString sales(const QString& column)
    {
        // Returns the value found on the most sale rows, with ties going to the lowest value so
        // that repeated runs choose the same one. The column name is pasted into the SQL, so it
        // must be a plain column of the view.
        return first("SELECT " + column +
                     " FROM norva_ven.v_relacao_faturamento WHERE operacao_categoria = 'V'"
                     " AND " +
                     column + " IS NOT NULL GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 1");
    }
};

TEST_F(StatementInvariants, HoldForEveryOptionBreakAndFilter)
{
    // Every combination starts as a copy of this object. The code lists filled in below are
    // therefore present in all of them, while the matching flags empresa, categoriaSaida,
    // categoriaEntrada and linha are set to 1 only in single combinations.
    StatementFilters base;
    const double agent = sales("codigo_representante").toDouble();
    const double customer = sales("codigo_cliente").toDouble();
    // Picks the lowest customer code that has a cgc_matriz and also occurs in the billing view,
    // for the combination that sets listarRedeCliente.
    const double branch =
        first("SELECT c.codigo_cliente FROM norva_fin.cliente c WHERE c.cgc_matriz IS NOT NULL"
              " AND EXISTS (SELECT 1 FROM norva_ven.v_relacao_faturamento v"
              " WHERE v.codigo_cliente = c.codigo_cliente) ORDER BY 1 LIMIT 1")
            .toDouble();
    const double cfop = first("SELECT i.cfop FROM norva_nfe.item_nota i WHERE i.cfop IS NOT NULL"
                              " GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 1")
                            .toDouble();
    const QString state = sales("uf_cliente");
    const double order = sales("sequencial_pedido").toDouble();
    const double product = sales("codigo_produto").toDouble();
    base.empresas = column("SELECT codigo_empresa FROM norva_fis.empresa ORDER BY 1 LIMIT 2");
    base.categoriasSaida =
        column("SELECT sequencial_categoria_pedido FROM norva_ven.categoria_pedido ORDER BY 1 LIMIT 2");
    base.categoriasEntrada = column(
        "SELECT sequencial_categoria_entrada FROM norva_mat.categoria_nota_entrada ORDER BY 1 LIMIT 1");
    base.linhas = column("SELECT sequencial_linha FROM norva_ven.linha ORDER BY 1 LIMIT 2");

    std::vector<StatementFilters> combinations;
    // Applies one change to a fresh copy of base, so no setting leaks into the next combination.
    // The change runs before add returns, which lets the lambdas capture locals by reference.
    auto add = [&](auto change) {
        StatementFilters f = base;
        change(f);
        combinations.push_back(f);
    };
    add([](StatementFilters&) {});
    for (double quebra : {1, 2, 3})
        add([&](StatementFilters& f) { f.quebra = quebra; });
    add([](StatementFilters& f) { f.agruparFaturamento = 0; });
    add([](StatementFilters& f) { f.transferencia = " "; });
    add([](StatementFilters& f) {
        f.vendas = " ";
        f.quebra = 3;
    });
    add([](StatementFilters& f) { f.opcaoValor = 1; });
    add([](StatementFilters& f) {
        f.apurarIcms = 1;
        f.quebra = 2;
    });
    add([](StatementFilters& f) { f.empresa = 1; });
    add([](StatementFilters& f) { f.categoriaSaida = 1; });
    add([](StatementFilters& f) { f.categoriaEntrada = 1; });
    add([](StatementFilters& f) {
        f.linha = 1;
        f.agruparFaturamento = 0;
        f.quebra = 1;
    });
    add([&](StatementFilters& f) { f.representante = agent; });
    add([&](StatementFilters& f) { f.cliente = customer; });
    add([&](StatementFilters& f) {
        f.cliente = branch;
        f.listarRedeCliente = 1;
    });
    add([&](StatementFilters& f) { f.cfop = cfop; });
    add([&](StatementFilters& f) { f.uf = state; });
    // Combines a state with the other options, so the comparison of the analytic and synthetic
    // forms below also runs with ungrouped dates and both value options set.
    add([&](StatementFilters& f) {
        f.uf = state;
        f.agruparFaturamento = 0;
        f.opcaoValor = 1;
        f.apurarIcms = 1;
    });
    add([&](StatementFilters& f) { f.pedido = order; });
    add([&](StatementFilters& f) {
        f.produto = product;
        f.quebra = 3;
    });

    const QStringList queries = {
        "Q_Relatorio",  "Q_RelatorioSintetico", "Q_RelatorioSinteticoCliente", "Q_ResumoProduto",
        "Q_Devolucoes", "Q_DevolucaoSintetico", "Q_DevolucaoSinteticoCliente", "Q_Total"};
    // generals appends _GERAL to these names, so a column belongs here only if all three compared
    // forms name its total that way. VENDA_LIQUIDA and DESPESAS_ACESSORIAS do not qualify.
    const QStringList exactGenerals = {"QUANTIDADE", "PESO",     "FRETE",       "ICMS",       "STIPI",
                                       "PIS_COFINS", "DESCONTO", "VENDA_BRUTA", "PRAZO_MEDIO"};
    int analyticRows = 0;
    // The loop variable is a copy because the values for Q_Total are inserted into its extra map.
    for (StatementFilters filters : combinations) {
        SCOPED_TRACE(filters.describe().toStdString());
        // Q_Total subtracts from the analytic general totals.
        auto analytic = session.openOver(
            "Q_Relatorio", filters,
            "MAX(S.CUSTO_TOTAL_GERAL), MAX(S.QUANTIDADE_GERAL), MAX(S.PESO_GERAL), MAX(S.VENDA_BRUTA_GERAL),"
            " MAX(S.ICMS_GERAL), MAX(S.TOTAL_VENDA_LIQUIDA_GERAL)");
        // The order must match the MAX columns selected above, since the loop pairs names and
        // fields by index. This has to be done before checkStatement reaches Q_Total.
        const char* vNames[] = {"CUSTO_TOTAL_GERAL_V", "QUANTIDADE_GERAL_V", "PESO_GERAL_V",
                                "VENDA_BRUTA_GERAL_V", "ICMS_GERAL_V",       "TOTAL_VENDA_LIQUIDA_GERAL_V"};
        for (int i = 0; i < 6; ++i)
            filters.extra.insert(vNames[i], analytic->fieldAt(i).asFloat());
        for (const QString& query : queries) {
            const int rows = checkStatement(session, query, filters);
            if (query == "Q_Relatorio")
                analyticRows += rows;
        }
        // The synthetic forms agree with each other, and with the analytic
        // form when a state is chosen (the analytic form also drops items
        // whose state is not in the state table).
        const QStringList synthetic = generals(session, "Q_RelatorioSintetico", filters, exactGenerals);
        EXPECT_EQ(synthetic, generals(session, "Q_RelatorioSinteticoCliente", filters, exactGenerals));
        if (!filters.uf.isEmpty()) {
            EXPECT_EQ(synthetic, generals(session, "Q_Relatorio", filters, exactGenerals));
        }
        // The product summary reads the analytic form's items.
        const QStringList additive = {"QUANTIDADE", "PESO", "FRETE", "ICMS", "STIPI", "DESCONTO"};
        // The summary's row columns are added up, while the analytic side reads its ready general
        // totals, so an item lost or counted twice by one form shows as a difference.
        EXPECT_EQ(generals(session, "Q_ResumoProduto", filters, additive, true),
                  generals(session, "Q_Relatorio", filters, additive));
    }
    // A statement without rows passes every row check, so this guards against the whole test
    // succeeding on no data.
    EXPECT_GT(analyticRows, 0) << "the demo data must give the analytic statement rows";
}

} // namespace
