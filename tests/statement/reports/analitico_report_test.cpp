/*
 * Checks the total rows of the printed report against figures worked out separately from the same
 * database. Tables of cells pair a printed column with a field and a mask, and expectedRow turns
 * them into the row that should appear. The fixture runs the inputs and generates the document,
 * then checkTotals opens the sales and returns statements itself, walks the sales rows to find
 * where breaks and dates end, and collects the expected rows in print order. Net rows are
 * recomputed in SQL so that rounding happens in the server, and period and product totals are
 * checked last.
 */
#include "statement/reports/analitico_report.h"

#include "platform/core/date_time.h"
#include "platform/report/generator.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "statement/reports/report_style.h"
#include "statement/reports/statement_reports.h"
#include "tests/platform/report/document_queries.h"
#include "tests/sql/sales_fixture.h"
#include "tests/statement/reports/printed_rows.h"
#include "tests/statement/reports/test_inputs.h"

#include <QDate>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace statement {
namespace {

using testing::currentMonth;
using testing::Expected;
using testing::expectedRow;
using testing::formatted;
using testing::PrintedRow;
using testing::rowsCaptioned;
using testing::TestInputs;

// The cell tables below are built from these masks during static initialisation, so the masks must
// stay defined above them.
const QString Q = style::quantidade;
const QString M = style::valor;
const QString P = style::preco;
const QString U = style::lucroUnitario;

// The fields of the break and date total rows under columns 3 to 20, with
// their masks (the detail columns' masks unless the row says otherwise).
std::vector<Expected> totalRow(const QStringList& fields, const QString& column19Mask)
{
    // Entry i belongs to column i + 3: the empty mask at index 3 is column 6, and column19Mask
    // sits at index 16. There are 18 masks, so fields must not hold more than 18 names, and their
    // order decides the column.
    const QString masks[] = {Q, M, P, {}, M, M, M, M, M, M, M, M, M, M, M, U, column19Mask, P};
    std::vector<Expected> cells;
    for (int i = 0; i < fields.size(); ++i)
        cells.push_back({i + 3, fields[i], masks[i]});
    return cells;
}

// Column 19 takes the unit profit mask here, whereas the date rows below pass the money mask for
// it.
const std::vector<Expected> breakCells = totalRow(
    {"QUANTIDADE_GERAL_AGENTE", "PESO_GERAL_AGENTE", "PRECO_GERAL_AGENTE", "PRAZO_MEDIO_GERAL_AGENTE",
     "VENDA_BRUTA_GERAL_AGENTE", "FRETE_GERAL_AGENTE", "COMISSAO_GERAL_AGENTE", "ICMS_GERAL_AGENTE",
     "PIS_COFINS_GERAL_AGENTE", "STIPI_GERAL_AGENTE", "DESCONTO_GERAL_AGENTE", "DESP_ACESSORIAS_GERAL_AGENTE",
     "VENDA_LIQUIDA_AGENTE", "VENDA_LIQUIDA_UNITARIO_AGENTE", "CUSTO_GERAL_AGENTE", "LUCRO_UNITARIO_AGENTE",
     "APURACAO_GERAL_AGENTE", "PERCENTUAL_LUCRO_TOTAL_AGENTE"},
    U);

const std::vector<Expected> dateCells =
    totalRow({"QUANTIDADE_GERAL_DATA", "PESO_GERAL_DATA", "PRECO_GERAL_DATA", "PRAZO_MEDIO_GERAL_DATA",
              "VENDA_BRUTA_GERAL_DATA", "FRETE_GERAL_DATA", "COMISSAO_GERAL_DATA", "ICMS_GERAL_DATA",
              "PIS_COFINS_GERAL_DATA", "STIPI_GERAL_DATA", "DESCONTO_GERAL_DATA",
              "DESP_ACESSORIAS_GERAL_DATA", "TOTAL_VENDA_LIQUIDA_DATA", "VENDA_LIQUIDA_DATA",
              "CUSTO_GERAL_DATA", "LUCRO_UNITARIO_DATA", "LUCRO_TOTAL_DATA", "PERCENTUAL_LUCRO_TOTAL_DATA"},
             M);

// Column 5 has no cell, and column 19 is left out because checkTotals fills it from a separate
// sum.
const std::vector<Expected> salesPeriodCells = {
    {3, "QUANTIDADE_GERAL", Q},
    {4, "PESO_GERAL", M},
    {6, "PRAZO_MEDIO_GERAL", {}},
    {7, "VENDA_BRUTA_GERAL", M},
    {8, "FRETE_GERAL", M},
    {9, "COMISSAO_GERAL", M},
    {10, "ICMS_GERAL", M},
    {11, "PIS_COFINS_GERAL", M},
    {12, "STIPI_GERAL", M},
    {13, "DESCONTO_GERAL", M},
    {14, "DESPESAS_ACESSORIAS_GERAL", M},
    {15, "TOTAL_VENDA_LIQUIDA_GERAL", M},
    {16, "VENDA_LIQUIDA_GERAL", M},
    {17, "CUSTO_GERAL", M},
    {18, "LUCRO_UNITARIO_GERAL", U},
    {20, "PERCENTUAL_LUCRO_TOTAL_GERAL", P},
};

// The rows of Q_Total: returns of the period (_D) and the sales net of them (_L).
std::vector<Expected> totalCells(const QString& suffix)
{
    // The suffix is appended to each field name. Only freight changes its stem too: _L reads
    // TOTAL_FRETE_GERAL_L, while _D reads FRETE_GERAL_D.
    const QString s = suffix;
    return {
        {3, "QUANTIDADE_GERAL" + s, Q},
        {4, "PESO_GERAL" + s, M},
        {7, "VENDA_BRUTA_GERAL" + s, M},
        {8, (s == "_L" ? "TOTAL_FRETE_GERAL" : "FRETE_GERAL") + s, M},
        {9, "COMISSAO_GERAL" + s, M},
        {10, "ICMS_GERAL" + s, M},
        {11, "PIS_COFINS_GERAL" + s, M},
        {12, "STIPI_GERAL" + s, M},
        {13, "DESCONTO_GERAL" + s, M},
        {14, "DESPESAS_ACESSORIAS_GERAL" + s, M},
        {15, "TOTAL_VENDA_LIQUIDA_GERAL" + s, M},
        {16, "VENDA_LIQUIDA_UNI_GERAL" + s, M},
        {17, "CUSTO_UNI" + s, M},
        {18, "LUCRO_UNITARIO" + s, M},
        {19, "LUCRO_TOTAL" + s, M},
        {20, "PERCENTUAL_LUCRO_TOTAL_GERAL" + s, P},
    };
}

QString decimalOr0(db::Query* query, const QString& field)
{
    // A missing query, an empty result and a NULL field all become 0, so the SQL built from this
    // text always has a number to work with. The order matters: the pointer is tested before it is
    // used, and the record count before the field is read.
    if (!query || query->recordCount() == 0 || query->field(field).isNull())
        return QStringLiteral("0");
    return query->field(field).asDecimalText();
}

// The "Total Líquido:" row of a date, computed by the server from the
// date's sales figures and the last returns row of the date (none: 0),
// each variable rounded as it is stored, later steps on stored values.
std::pair<PrintedRow, PrintedRow> expectedNetRows(db::Query& sales, db::Query* returns)
{
    const auto s = [&](const char* field) { return decimalOr0(&sales, field); };
    const auto r = [&](const char* field) { return decimalOr0(returns, field); };
    db::Query query;
    // The figures are pasted in as text in three arg calls, which fill %1 to %9, %10 to %18 and
    // %19 to %23, so arguments must keep the order of the placeholders. The space after each minus
    // matters as well: a negative figure gives "- -5", whereas "--5" would start an SQL comment.
    // Discount (%19) has no returns term. With gross 100, freight 5, cost 60 and the rest 0, vl is
    // 95, mc is 35 and pc is 35.
    query.setSql(QStringLiteral(R"SQL(
WITH d AS (
  SELECT round(%1::numeric - %2, 0) q, round(%3::numeric - %4, 4) p, round(%5::numeric - %6, 4) pm,
         round(%7::numeric - %8, 4) vb, round(%9::numeric - %10, 4) com, round(%11::numeric - %12, 4) icms,
         round(%13::numeric - %14, 4) pis, round(%15::numeric - %16, 4) st, round(%17::numeric - %18, 4) ct,
         round(%19::numeric, 4) bon, round(%20::numeric - %21, 4) desp, round(%22::numeric - %23, 4) fr),
n AS (SELECT d.*, vb - (com + fr + icms + pis + st + desp + bon) vl FROM d),
m AS (SELECT n.*, vl - ct mc FROM n)
SELECT q, p, pm, vb, fr, com, icms, pis, st, bon, desp, vl, ct, mc,
       CASE WHEN vb = 0 THEN 0 ELSE round(mc * 100 / vb, 4) END pc FROM m)SQL")
                     .arg(s("QUANTIDADE_GERAL_DATA"), r("QUANTIDADE_GERAL"), s("PESO_GERAL_DATA"),
                          r("PESO_GERAL"), s("PESO_MEDIO_GERAL_DATA"), r("PESO_MEDIO_GERAL"),
                          s("VENDA_BRUTA_GERAL_DATA"), r("VENDA_BRUTA_GERAL"), s("COMISSAO_GERAL_DATA"))
                     .arg(r("COMISSAO_GERAL"), s("ICMS_GERAL_DATA"), r("ICMS_GERAL"),
                          s("PIS_COFINS_GERAL_DATA"), r("PIS_COFINS_GERAL"), s("STIPI_GERAL_DATA"),
                          r("STIPI_GERAL"), s("CUSTO_TOTAL_GERAL_DATA"), r("CUSTO_TOTAL_GERAL"))
                     .arg(s("DESCONTO_GERAL_DATA"), s("DESP_ACESSORIAS_GERAL_DATA"),
                          r("DESPESAS_ACESSORIAS_GERAL"), s("FRETE_GERAL_DATA"), r("FRETE_GERAL")));
    query.open();
    // The layout differs from the other total rows: column 16 holds the net mean weight, cost
    // moves to column 18, and columns 5, 6 and 17 have no cell.
    const std::vector<Expected> cells = {
        {3, "q", Q},     {4, "p", M},    {7, "vb", M},  {8, "fr", M},   {9, "com", M},
        {10, "icms", M}, {11, "pis", M}, {12, "st", M}, {13, "bon", M}, {14, "desp", M},
        {15, "vl", M},   {16, "pm", M},  {18, "ct", M}, {19, "mc", M},  {20, "pc", P},
    };
    // The percentage is printed twice from the same value: in column 20 of the first line, and
    // with its own mask in column 19 of the line below.
    PrintedRow second{{19, formatted(style::percentualLinha, query.field("pc").asDecimalText())}};
    return {expectedRow(QStringLiteral("Total Líquido:"), query, cells), second};
}

class AnaliticoReport : public ::testing::Test {
protected:
    SqlTestSession session;
    TestInputs inputs;
    // Built from inputs, so inputs must stay declared before it.
    StatementReports reports{inputs};
    const report::ColumnTable columns = analiticoColumns();

    std::unique_ptr<report::Document> generate()
    {
        // Call inputs.setFilters first; the run uses the filters held there. A failed run is
        // reported with those filters, but generation still goes ahead because EXPECT does not
        // return.
        EXPECT_TRUE(inputs.run(ReportType::Analitico)) << inputs.filterValues.describe().toStdString();
        return report::Generator(reports.salesReport(ReportType::Analitico)).generate();
    }

    // Every total row of the report against the statements opened apart.
    void checkTotals(const report::Document& document, const StatementFilters& filters)
    {
        SCOPED_TRACE(filters.describe().toStdString());
        auto sales = session.open("Q_Relatorio", filters);
        auto returns = session.open("Q_Devolucoes", filters);
        ASSERT_GT(sales->recordCount(), 0);

        std::vector<PrintedRow> breaks, dates, nets, netSeconds;
        int datesWithReturns = 0;
        // Each turn looks one row ahead to see whether the current row closes a group, then steps
        // back to read its fields. For rows (10th, A), (10th, B), (11th, B) this gives three break
        // totals and two date totals.
        for (sales->first(); !sales->eof();) {
            const QString date = sales->field("DATA_FATURAMENTO").asString();
            const QString key = sales->field("CODIGO_QUEBRA").asString();
            sales->next();
            const bool dateEnds = sales->eof() || sales->field("DATA_FATURAMENTO").asString() != date;
            // A new date closes the break even when the key stays the same.
            const bool breakEnds = dateEnds || sales->field("CODIGO_QUEBRA").asString() != key;
            // No step back at the end: the code counts on next() raising eof there while field
            // reads still give the last row. Calling prior() would take the totals from the row
            // before.
            if (!sales->eof())
                sales->prior();
            // The totals are fields of the sales rows themselves, read on the last row of the
            // group.
            if (breakEnds)
                breaks.push_back(expectedRow("Total:", *sales, breakCells));
            // Without grouping by date these lists stay empty, so the comparisons after the loop
            // also require that no such rows are printed.
            if (dateEnds && filters.agruparFaturamento == 1) {
                dates.push_back(expectedRow("Total Data:", *sales, dateCells));
                // Narrows the returns to the date just closed and moves to the last of them, whose
                // fields carry the totals to subtract.
                returns->setFilter("DATA_MOVIMENTO",
                                   core::Variant(sales->field("DATA_FATURAMENTO").asDateTime()));
                returns->setFiltered(true);
                returns->last();
                datesWithReturns += returns->recordCount() > 0 ? 1 : 0;
                // Must run while the filter is on: a date without returns then has a record count
                // of 0, and decimalOr0 turns its terms into 0.
                const auto [net, second] = expectedNetRows(*sales, returns.get());
                nets.push_back(net);
                netSeconds.push_back(second);
                returns->setFiltered(false);
            }
            // Moves on to the row already looked at, or raises eof again after the last one, which
            // ends the loop.
            sales->next();
        }
        // Whole lists are compared, so a missing, extra or misplaced row fails as well as a wrong
        // figure.
        EXPECT_EQ(rowsCaptioned(document, "Total:", columns), breaks);
        EXPECT_EQ(rowsCaptioned(document, "Total Data:", columns), dates);
        EXPECT_EQ(rowsCaptioned(document, "Total Líquido:", columns), nets);
        EXPECT_EQ(rowsCaptioned(document, "Total Líquido:", columns, style::lineMm), netSeconds);
        if (filters.agruparFaturamento == 1) {
            // The month holds dates with returns and dates without (every R term 0).
            EXPECT_GT(datesWithReturns, 0);
            // At least one date must lack returns, or the zero terms of the net rows would go
            // untested.
            EXPECT_LT(datesWithReturns, static_cast<int>(dates.size()));
        } else {
            EXPECT_TRUE(report::testing::findText(document, "Data Faturamento:").empty());
            EXPECT_TRUE(report::testing::findText(document, "Devoluções / Bonificações").empty());
        }

        // The period rows, read where the summary prints: on the last row
        // (unit values such as VENDA_LIQUIDA_GERAL follow the row's unit).
        sales->last();
        PrintedRow period = expectedRow("Total Vendas Período:", *sales, salesPeriodCells);
        // The sum over the whole statement supplies column 19, the one that salesPeriodCells
        // leaves out.
        auto profit = session.openOver("Q_Relatorio", filters, "SUM(S.LUCRO_TOTAL)");
        period[19] = formatted(M, profit->fieldAt(0).asDecimalText());
        EXPECT_EQ(rowsCaptioned(document, "Total Vendas Período:", columns), std::vector<PrintedRow>{period});

        db::Query total;
        // Takes the SQL text of the report's query but runs it in a query of its own, with filters
        // and values bound here.
        total.setSql(inputs.queryObjects.Q_Total.sql());
        filters.bind(total);
        // Each sales total goes into the parameter of the same name plus _V, so FRETE_GERAL fills
        // FRETE_GERAL_V. The values come from the last sales row, where the cursor still stands,
        // and must be set before the query opens.
        for (const char* name :
             {"CUSTO_TOTAL_GERAL", "QUANTIDADE_GERAL", "PESO_GERAL", "VENDA_BRUTA_GERAL", "COMISSAO_GERAL",
              "ICMS_GERAL", "STIPI_GERAL", "PIS_COFINS_GERAL", "DESCONTO_GERAL", "DESPESAS_ACESSORIAS_GERAL",
              "TOTAL_VENDA_LIQUIDA_GERAL", "FRETE_GERAL"})
            total.param(QString(name) + "_V").setValue(sales->field(name).value());
        total.open();
        ASSERT_GT(total.recordCount(), 0);
        // The returns row and the net row come from the same record and differ only in the suffix
        // of their fields.
        EXPECT_EQ(rowsCaptioned(document, "Total Dev./Bonificações Período:", columns),
                  std::vector<PrintedRow>{
                      expectedRow("Total Dev./Bonificações Período:", total, totalCells("_D"))});
        EXPECT_EQ(rowsCaptioned(document, "Total Líquido Período:", columns),
                  std::vector<PrintedRow>{expectedRow("Total Líquido Período:", total, totalCells("_L"))});

        // The product summary's totals.
        auto resumo = session.openOver("Q_ResumoProduto", filters,
                                       "SUM(S.QUANTIDADE) Q, SUM(S.PESO) P, SUM(S.VENDA_BRUTA) VB, "
                                       "SUM(S.VENDA_LIQUIDA) VL, SUM(S.LUCRO_TOTAL) LT");
        const auto products = rowsCaptioned(document, "Total Produtos", columns);
        ASSERT_EQ(products.size(), 1u);
        // The masks are written out here instead of taken from the style constants, and quantity
        // is the only one of the five without decimals.
        EXPECT_EQ(products[0].at(3), formatted("#,##0", resumo->field("Q").asDecimalText()));
        EXPECT_EQ(products[0].at(4), formatted("#,###0.000", resumo->field("P").asDecimalText()));
        EXPECT_EQ(products[0].at(7), formatted("#,##0.000", resumo->field("VB").asDecimalText()));
        EXPECT_EQ(products[0].at(15), formatted("#,##0.000", resumo->field("VL").asDecimalText()));
        EXPECT_EQ(products[0].at(19), formatted("#,##0.000", resumo->field("LT").asDecimalText()));
    }
};

TEST_F(AnaliticoReport, TotalRowsEqualTheStatementsForEachBreakWithAndWithoutDates)
{
    const StatementFilters month = currentMonth(session);
    std::vector<StatementFilters> cases;
    // Covers break settings 0 to 3 with the date grouping that currentMonth supplies; the fifth
    // case switches the grouping off and keeps the month's own break.
    for (int quebra = 0; quebra < 4; ++quebra) {
        StatementFilters filters = month;
        filters.quebra = quebra;
        cases.push_back(filters);
    }
    StatementFilters undated = month;
    undated.agruparFaturamento = 0;
    cases.push_back(undated);
    for (const StatementFilters& filters : cases) {
        // The same inputs and reports serve all five cases, so the filters must be set before each
        // generation, and checkTotals must get the same ones.
        inputs.setFilters(filters);
        const auto document = generate();
        checkTotals(*document, filters);
    }
}

} // namespace
} // namespace statement
