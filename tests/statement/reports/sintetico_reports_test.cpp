#include "statement/reports/sintetico_reports.h"

#include "platform/report/generator.h"
#include "platform/report/report.h"
#include "statement/reports/report_style.h"
#include "statement/reports/returns_reports.h"
#include "statement/reports/statement_reports.h"
#include "tests/platform/report/document_queries.h"
#include "tests/sql/sales_fixture.h"
#include "tests/statement/reports/printed_rows.h"
#include "tests/statement/reports/test_inputs.h"

#include <gtest/gtest.h>

namespace statement {
namespace {

using testing::Expected;
using testing::expectedRow;
using testing::formatted;
using testing::PrintedRow;
using testing::rowsCaptioned;

const QString Q = style::quantidade;
const QString M = style::valor;
const QString P = style::preco;

// One synthetic form as the tests see it.
struct SyntheticCase {
    SinteticoForm form;
    ReportType type;
    const char* sales;
    const char* returns;
    const char* salesDespesas; // its accessory expenses total
    const char* unitSale;      // its unit net sale of the period
};

const SyntheticCase syntheticCases[] = {
    {SinteticoForm::Produto, ReportType::Sintetico, "Q_RelatorioSintetico", "Q_DevolucaoSintetico",
     "DESP_ACESSORIAS_GERAL", "VENDA_LIQUIDA_GERAL"},
    {SinteticoForm::Cliente, ReportType::SinteticoCliente, "Q_RelatorioSinteticoCliente",
     "Q_DevolucaoSinteticoCliente", "DESPESAS_ACESSORIAS_GERAL", "VENDA_LIQUIDA_UNIT_GERAL"},
};

QString decimalOr0(db::Query& query, const QString& field)
{
    if (query.recordCount() == 0 || query.field(field).isNull())
        return QStringLiteral("0");
    return query.field(field).asDecimalText();
}

// "Total Líquido:" of a synthetic form, computed by the server from the
// period's sales and returns totals: differences rounded to the variables'
// four places, unit values per kilogram of net weight (0 without net
// weight), the returns' freight not deducted, the margin as the difference
// of APURACAO_GERAL.
std::pair<PrintedRow, PrintedRow> expectedNet(db::Query& sales, db::Query& returns, const SyntheticCase& c)
{
    returns.first();
    const auto s = [&](const char* f) { return decimalOr0(sales, f); };
    const auto r = [&](const char* f) { return decimalOr0(returns, f); };
    db::Query query;
    query.setSql(QStringLiteral(R"SQL(
WITH v AS (
  SELECT %1::numeric sq, %2::numeric rq, %3::numeric sp, %4::numeric rp, %5::numeric svb, %6::numeric rvb,
         %7::numeric scom, %8::numeric rcom, %9::numeric sicms, %10::numeric ricms, %11::numeric spis,
         %12::numeric rpis, %13::numeric sst, %14::numeric rst, %15::numeric sfr, %16::numeric stvl,
         %17::numeric rtvl, %18::numeric sct, %19::numeric rct, %20::numeric sdesc, %21::numeric sdesp,
         %22::numeric rdesp, %23::numeric sap, %24::numeric rap),
d AS (
  SELECT round(sq - rq, 0) q, round(sp - rp, 4) p, round(svb - rvb, 4) vb, round(scom - rcom, 4) com,
         round(sicms - ricms, 4) icms, round(spis - rpis, 4) pis, round(sst - rst, 4) st, round(sfr, 4) fr,
         CASE WHEN sp - rp = 0 THEN 0 ELSE round((stvl - rtvl) / (sp - rp), 4) END vlu,
         CASE WHEN sp - rp = 0 THEN 0 ELSE round((sct - rct) / (sp - rp), 4) END cu,
         round(sdesc, 4) bon, round(sdesp - rdesp, 4) desp, round(sap - rap, 4) m FROM v)
SELECT d.*, vlu - cu custo, vb - (com + fr + icms + pis + st + desp + bon) vl,
       CASE WHEN m = 0 OR vb = 0 THEN 0 ELSE round(m * 100 / vb, 4) END pc FROM d)SQL")
                     .arg(s("QUANTIDADE_GERAL"), r("QUANTIDADE_GERAL"), s("PESO_GERAL"), r("PESO_GERAL"),
                          s("VENDA_BRUTA_GERAL"), r("VENDA_BRUTA_GERAL"), s("COMISSAO_GERAL"),
                          r("COMISSAO_GERAL"), s("ICMS_GERAL"))
                     .arg(r("ICMS_GERAL"), s("PIS_COFINS_GERAL"), r("PIS_COFINS_GERAL"), s("STIPI_GERAL"),
                          r("STIPI_GERAL"), s("FRETE_GERAL"), s("TOTAL_VENDA_LIQUIDA_GERAL"),
                          r("TOTAL_VENDA_LIQUIDA_GERAL"), s("CUSTO_TOTAL_GERAL"))
                     .arg(r("CUSTO_TOTAL_GERAL"), s("DESCONTO_GERAL"), s(c.salesDespesas),
                          r("DESPESAS_ACESSORIAS_GERAL"), s("APURACAO_GERAL"), r("APURACAO_GERAL")));
    query.open();
    const std::vector<Expected> cells = {
        {3, "q", Q},    {4, "p", M},      {7, "vb", M},   {8, "fr", M},    {9, "com", M}, {10, "icms", M},
        {11, "pis", M}, {12, "st", M},    {13, "bon", M}, {14, "desp", M}, {15, "vl", M}, {16, "vlu", M},
        {17, "cu", M},  {18, "custo", M}, {19, "m", M},   {20, "pc", P},
    };
    return {expectedRow("Total Líquido:", query, cells),
            PrintedRow{{19, formatted(style::percentualLinha, query.field("pc").asDecimalText())}}};
}

class SinteticoReports : public ::testing::Test {
protected:
    SqlTestSession session;
    testing::TestInputs inputs;
    StatementReports reports{inputs};

    std::unique_ptr<report::Document> generate(const SyntheticCase& c)
    {
        EXPECT_TRUE(inputs.run(c.type));
        return report::Generator(reports.salesReport(c.type)).generate();
    }

    void checkTotals(const report::Document& document, const SyntheticCase& c,
                     const StatementFilters& filters)
    {
        SCOPED_TRACE(c.sales);
        const report::ColumnTable columns = sinteticoColumns(c.form);
        auto sales = session.open(c.sales, filters);
        auto returns = session.open(c.returns, filters);
        ASSERT_GT(sales->recordCount(), 0);
        sales->last();
        const std::vector<Expected> geral = {
            {3, "QUANTIDADE_GERAL", Q},
            {4, "PESO_GERAL", M},
            {5, "PRECO_GERAL", P},
            {6, "PRAZO_MEDIO_GERAL", {}},
            {7, "VENDA_BRUTA_GERAL", M},
            {8, "FRETE_GERAL", M},
            {9, "COMISSAO_GERAL", M},
            {10, "ICMS_GERAL", M},
            {11, "PIS_COFINS_GERAL", M},
            {12, "STIPI_GERAL", M},
            {13, "DESCONTO_GERAL", c.form == SinteticoForm::Cliente ? P : M},
            {14, c.salesDespesas, c.form == SinteticoForm::Cliente ? P : M},
            {15, "TOTAL_VENDA_LIQUIDA_GERAL", M},
            {16, c.unitSale, M},
            {17, "CUSTO_GERAL", M},
            {18, "APURACAO_UNITARIO_GERAL", M},
            {19, "APURACAO_GERAL", M},
            {20, "PERCENTUAL_LUCRO_GERAL", P},
        };
        EXPECT_EQ(rowsCaptioned(document, "Total Geral:", columns),
                  std::vector<PrintedRow>{expectedRow("Total Geral:", *sales, geral)});
        const auto [net, percentLine] = expectedNet(*sales, *returns, c);
        EXPECT_EQ(rowsCaptioned(document, "Total Líquido:", columns), std::vector<PrintedRow>{net});
        EXPECT_EQ(rowsCaptioned(document, "Total Líquido:", columns, style::lineMm),
                  std::vector<PrintedRow>{percentLine});

        // The returns subreport: its summary carries the period's figures.
        const auto summary = rowsCaptioned(document, "Total Devoluções/Bonificações:", columns);
        if (returns->recordCount() == 0) {
            EXPECT_TRUE(summary.empty());
            EXPECT_TRUE(report::testing::findText(document, "Devoluções / Bonificações").empty());
            return;
        }
        returns->last();
        EXPECT_EQ(summary, std::vector<PrintedRow>{expectedRow("Total Devoluções/Bonificações:", *returns,
                                                               {{3, "QUANTIDADE_GERAL", Q},
                                                                {4, "PESO_GERAL", M},
                                                                {5, "PRECO_GERAL", P},
                                                                {7, "VENDA_BRUTA_GERAL", M},
                                                                {8, "FRETE_GERAL", M},
                                                                {9, "COMISSAO_GERAL", M},
                                                                {10, "ICMS_GERAL", M},
                                                                {11, "PIS_COFINS_GERAL", M},
                                                                {12, "STIPI_GERAL", M},
                                                                {14, "DESPESAS_ACESSORIAS_GERAL", M},
                                                                {15, "TOTAL_VENDA_LIQUIDA_GERAL", M},
                                                                {16, "VENDA_LIQUIDA_UNIT_GERAL", M},
                                                                {17, "CUSTO_TOTAL_GERAL1", M},
                                                                {18, "APURACAO_UNITARIO_GERAL", M},
                                                                {19, "APURACAO_GERAL", M},
                                                                {20, "PERCENTUAL_LUCRO_GERAL", P}})});
        // A type footer per type, captioned with the type.
        QStringList types;
        for (returns->first(); !returns->eof(); returns->next()) {
            const QString type = "Total " + returns->field("DESCRICAO_TIPO").asString() + ":";
            if (!types.contains(type))
                types << type;
        }
        for (const QString& type : types)
            EXPECT_EQ(rowsCaptioned(document, type, columns).size(), 1u) << type.toStdString();
    }
};

TEST_F(SinteticoReports, TotalRowsEqualTheStatementsAndTheNetTotals)
{
    const StatementFilters month = testing::currentMonth(session);
    inputs.setFilters(month);
    for (const SyntheticCase& c : syntheticCases) {
        const auto document = generate(c);
        checkTotals(*document, c, month);
    }
    // Per customer: a "Total Cliente:" row per customer.
    auto sales = session.open("Q_RelatorioSinteticoCliente", month);
    std::vector<PrintedRow> customers;
    for (sales->first(); !sales->eof();) {
        const QString customer = sales->field("DESCRICAO_CLIENTE").asString();
        sales->next();
        const bool ends = sales->eof() || sales->field("DESCRICAO_CLIENTE").asString() != customer;
        if (!sales->eof())
            sales->prior();
        if (ends)
            customers.push_back(expectedRow("Total Cliente:", *sales,
                                            {{3, "QUANTIDADE_CLIENTE", Q},
                                             {4, "PESO_CLIENTE", M},
                                             {5, "PRECO_CLIENTE", P},
                                             {6, "PRAZO_MEDIO_GERAL_CLIENTE", {}},
                                             {7, "VENDA_BRUTA_CLIENTE", M},
                                             {8, "FRETE_CLIENTE", M},
                                             {9, "COMISSAO_CLIENTE", M},
                                             {10, "ICMS_CLIENTE", M},
                                             {11, "PIS_COFINS_CLIENTE", M},
                                             {12, "STIPI_CLIENTE", M},
                                             {13, "DESCONTO_CLIENTE", P},
                                             {14, "DESPESAS_ACESSORIAS_CLIENTE", P},
                                             {15, "TOTAL_VENDA_LIQUIDA_CLIENTE", M},
                                             {16, "VENDA_LIQUIDA_UNIT_CLIENTE", M},
                                             {17, "CUSTO_CLIENTE", M},
                                             {18, "APURACAO_UNITARIO_CLIENTE", M},
                                             {19, "APURACAO_CLIENTE", M},
                                             {20, "PERCENTUAL_LUCRO_CLIENTE", P}}));
        sales->next();
    }
    ASSERT_GT(customers.size(), 1u);
    const auto document = generate(syntheticCases[1]);
    // The main list's rows come first; the returns subreport's customer
    // totals follow in the summary.
    auto printed = rowsCaptioned(*document, "Total Cliente:", sinteticoColumns(SinteticoForm::Cliente));
    ASSERT_GT(printed.size(), customers.size());
    printed.resize(customers.size());
    EXPECT_EQ(printed, customers);
}

TEST_F(SinteticoReports, PeriodWithoutReturnsAndZeroNetWeight)
{
    // Units sold without weight, no returns: every returns term is 0, and
    // the unit values per net kilogram are 0.
    SalesFixture fixture(session);
    fixture.invoice({.id = 970601});
    fixture.item(
        {.id = 970060101, .invoice = 970601, .quantity = "10", .productValue = "100", .freight = "5"});
    fixture.cost("970001", "2031-01-01", "4.5");
    const StatementFilters filters = SalesFixture::filters();
    inputs.setFilters(filters);
    for (const SyntheticCase& c : syntheticCases) {
        const auto document = generate(c);
        checkTotals(*document, c, filters);
        const auto net = rowsCaptioned(*document, "Total Líquido:", sinteticoColumns(c.form));
        ASSERT_EQ(net.size(), 1u);
        EXPECT_EQ(net[0].at(7), "100,000");
        EXPECT_EQ(net[0].at(16), "0,000");
        EXPECT_EQ(net[0].at(17), "0,000");
        EXPECT_EQ(net[0].at(18), "0,000");
    }
}

TEST_F(SinteticoReports, EachRunReadsTheReturnsOnce)
{
    inputs.setFilters(testing::currentMonth(session));
    for (const SyntheticCase& c : syntheticCases) {
        ASSERT_TRUE(inputs.run(c.type));
        inputs.opened.clear();
        report::Report& report = reports.salesReport(c.type);
        report::Generator(report).generate(); // two passes
        report::Generator(report).generate();
        EXPECT_EQ(inputs.opened, (QStringList{c.returns, c.returns}));
    }
}

// A period with returns and no sales admitted: the run prints the returns
// report of the form, whose summary and type footers follow its statement.
TEST_F(SinteticoReports, ReturnsReportsWhenThereAreNoSales)
{
    StatementFilters filters = testing::currentMonth(session);
    filters.vendas = filters.transferencia = " ";
    inputs.setFilters(filters);
    const struct {
        ReportType type;
        const char* returns;
    } forms[] = {{ReportType::Analitico, "Q_Devolucoes"},
                 {ReportType::Sintetico, "Q_DevolucaoSintetico"},
                 {ReportType::SinteticoCliente, "Q_DevolucaoSinteticoCliente"}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.returns);
        EXPECT_FALSE(inputs.run(form.type));
        report::Report& report = reports.returnsReport(form.type);
        EXPECT_FALSE(report.twoPass);
        const auto document = report::Generator(report).generate();
        const report::ColumnTable columns = devolucaoReportColumns(form.type);
        auto returns = session.open(form.returns, filters);
        ASSERT_GT(returns->recordCount(), 0);

        // A type footer each time the type changes in the statement's order.
        QStringList types;
        QString last;
        for (returns->first(); !returns->eof(); returns->next()) {
            const QString type = returns->field("DESCRICAO_TIPO").asString();
            if (type != last)
                types << "Total " + type + ":";
            last = type;
        }
        QStringList printed;
        for (const auto& item : report::testing::printedTexts(*document))
            if (item.startsWith("Total ") && item.endsWith(":"))
                printed << item;
        EXPECT_EQ(printed, types);

        const auto summary = rowsCaptioned(*document, "Total Devoluções/Bonificações", columns);
        ASSERT_EQ(summary.size(), 1u);
        returns->last();
        if (form.type == ReportType::Analitico) {
            auto sums = session.openOver(form.returns, filters,
                                         "SUM(S.QUANTIDADE) Q, SUM(S.VENDA_BRUTA) VB, SUM(S.CUSTO_TOTAL) CT");
            EXPECT_EQ(summary[0].at(3), formatted("#,##0.00", sums->field("Q").asDecimalText()));
            EXPECT_EQ(summary[0].at(7), formatted("#,##0.00", sums->field("VB").asDecimalText()));
            EXPECT_EQ(summary[0].at(17), formatted("#,##0.00", sums->field("CT").asDecimalText()));
            EXPECT_EQ(summary[0].count(15), 0u); // no unit net sale of the period
        } else {
            EXPECT_EQ(summary[0].at(3), formatted(Q, returns->field("QUANTIDADE_GERAL").asDecimalText()));
            EXPECT_EQ(summary[0].at(7), formatted(P, returns->field("VENDA_BRUTA_GERAL").asDecimalText()));
            EXPECT_EQ(summary[0].at(15),
                      formatted(P, returns->field("VENDA_LIQUIDA_UNIT_GERAL").asDecimalText()));
            EXPECT_EQ(summary[0].at(17), formatted(P, returns->field("CUSTO_TOTAL_GERAL").asDecimalText()));
        }
        // The outline: a node per page and one per group instance.
        int pages = 0, groups = 0;
        for (const auto& node : document->outline())
            (node.level == 0 ? pages : groups) += 1;
        EXPECT_EQ(pages, document->pageCount());
        EXPECT_GE(groups, types.size());
        // The product-line caption of the run stands in the filter block.
        EXPECT_FALSE(report::testing::findText(*document, inputs.texts.linhas).empty());
    }
}

TEST_F(SinteticoReports, CustomerWithReturnsOfTwoTypes)
{
    // Customer 97001 returns part of a sale and receives a bonus shipment:
    // the returns report by customer lists it under each type, with a
    // customer total under each.
    SalesFixture fixture(session);
    fixture.invoice({.id = 970701});
    fixture.item({.id = 970070101, .invoice = 970701, .quantity = "10", .productValue = "100"});
    fixture.returned({.id = 701, .item = 970070101, .quantity = "2", .productValue = "20"});
    fixture.order(970702, 97001, 970001, "10", "0");
    fixture.invoice({.id = 970702, .date = "2031-03-15 00:00", .category = 9703, .order = "970702"});
    fixture.item({.id = 970070201, .invoice = 970702, .quantity = "3", .productValue = "30", .cfop = "5910"});
    StatementFilters filters = SalesFixture::filters();
    filters.vendas = filters.transferencia = " ";
    inputs.setFilters(filters);
    ASSERT_FALSE(inputs.run(ReportType::SinteticoCliente));
    const auto document = report::Generator(reports.returnsReport(ReportType::SinteticoCliente)).generate();
    const report::ColumnTable columns = devolucaoReportColumns(ReportType::SinteticoCliente);
    EXPECT_EQ(report::testing::findText(*document, "97001 - CLIENTE MATRIZ LTDA").size(), 2u);
    const auto customerTotals = rowsCaptioned(*document, "Total Cliente", columns);
    ASSERT_EQ(customerTotals.size(), 2u);
    EXPECT_EQ(customerTotals[0].at(3), "3"); // the bonus type sorts first
    EXPECT_EQ(customerTotals[1].at(3), "2");
    EXPECT_EQ(rowsCaptioned(*document, "Total DEVOLUÇÃO:", columns).size(), 1u);
}

} // namespace
} // namespace statement
