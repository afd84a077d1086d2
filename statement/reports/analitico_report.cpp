#include "statement/reports/analitico_report.h"

#include "platform/report/report.h"
#include "statement/reports/column_layout.h"
#include "statement/reports/report_pipelines.h"
#include "statement/reports/report_style.h"

namespace statement {
namespace {

using report::Cell;
using Kind = ColumnDefinition::Kind;
using report::Variable;

constexpr double rowTopMm = 0.5;
constexpr double rowMm = style::lineMm + 1;

const FurnitureNames furnitureNames{
    QStringLiteral("ppHeaderBand1"),
    QStringLiteral("ppFooterBand1"),
    QStringLiteral("ppImage1"),
    QStringLiteral("myCheckBoxVendas"),
    QStringLiteral("myCheckBoxTransferencia"),
    QStringLiteral("cbValorGerencial"),
    QStringLiteral("cbValorComercial"),
    QStringLiteral("cbApurarICMS"),
    QStringLiteral("ppLabel127"),
    QStringLiteral("ppLabel868"),
    QStringLiteral("ppLabel867"),
    QStringLiteral("lblLinhaAnalitico"),
};

// "Total:" of the break group (ppGroup1).
std::vector<Cell> breakTotals()
{
    std::vector<Cell> cells = captionedRow(
        QStringLiteral("Total:"),
        {fieldsFromColumn3({"QUANTIDADE_GERAL_AGENTE", "PESO_GERAL_AGENTE", "PRECO_GERAL_AGENTE",
                            "PRAZO_MEDIO_GERAL_AGENTE", "VENDA_BRUTA_GERAL_AGENTE", "FRETE_GERAL_AGENTE",
                            "COMISSAO_GERAL_AGENTE", "ICMS_GERAL_AGENTE", "PIS_COFINS_GERAL_AGENTE",
                            "STIPI_GERAL_AGENTE", "DESCONTO_GERAL_AGENTE", "DESP_ACESSORIAS_GERAL_AGENTE",
                            "VENDA_LIQUIDA_AGENTE", "VENDA_LIQUIDA_UNITARIO_AGENTE", "CUSTO_GERAL_AGENTE",
                            "LUCRO_UNITARIO_AGENTE", "APURACAO_GERAL_AGENTE",
                            "PERCENTUAL_LUCRO_TOTAL_AGENTE"})});
    cells[17].mask = style::lucroUnitario; // column 19
    return cells;
}

// "Total Data:" of the billing-date group (ppGroup2).
std::vector<Cell> dateTotals()
{
    return captionedRow(
        QStringLiteral("Total Data:"),
        {fieldsFromColumn3({"QUANTIDADE_GERAL_DATA", "PESO_GERAL_DATA", "PRECO_GERAL_DATA",
                            "PRAZO_MEDIO_GERAL_DATA", "VENDA_BRUTA_GERAL_DATA", "FRETE_GERAL_DATA",
                            "COMISSAO_GERAL_DATA", "ICMS_GERAL_DATA", "PIS_COFINS_GERAL_DATA",
                            "STIPI_GERAL_DATA", "DESCONTO_GERAL_DATA", "DESP_ACESSORIAS_GERAL_DATA",
                            "TOTAL_VENDA_LIQUIDA_DATA", "VENDA_LIQUIDA_DATA", "CUSTO_GERAL_DATA",
                            "LUCRO_UNITARIO_DATA", "LUCRO_TOTAL_DATA", "PERCENTUAL_LUCRO_TOTAL_DATA"})});
}

// "Total Líquido:" of the billing date, from the variables that the
// date footer's handler fills (net of the date's returns).
std::vector<Cell> dateNetTotals()
{
    const QString M = style::valor;
    return captionedRow(
        QStringLiteral("Total Líquido:"),
        {{Cell::variable(3, QStringLiteral("vQtdeLiquida"), Variable::Type::Integer, style::quantidade)},
         currencyCells({{4, "vPesoLiquido", M},
                        {7, "vVendaBrutaLiq", M},
                        {8, "vFreteLiquido", M},
                        {9, "vComissaoLiquida", M},
                        {10, "vIcmsLiquido", M},
                        {11, "vPisCofinsLiq", M},
                        {12, "vSTIPILiq", M},
                        {13, "vBonificacao", M},
                        {14, "vDespesasAcessorias", M},
                        {15, "vVendaLiquida", M},
                        {16, "vPesoMedioLiq", M},
                        {18, "vCustoTotalLiq", M},
                        {19, "vMargemContrib", M},
                        {20, "vPercLucroAnalitico", style::preco}})});
}

// The three period rows of the summary: the sales of the period from
// Q_Relatorio, the period's returns (_D) and the sales net of them (_L)
// from Q_Total.
struct PeriodRow {
    int column;
    const char* sales;
    const char* returns;
    const char* net;
};

const PeriodRow periodRows[] = {
    {3, "QUANTIDADE_GERAL", "QUANTIDADE_GERAL_D", "QUANTIDADE_GERAL_L"},
    {4, "PESO_GERAL", "PESO_GERAL_D", "PESO_GERAL_L"},
    {6, "PRAZO_MEDIO_GERAL", nullptr, nullptr},
    {7, "VENDA_BRUTA_GERAL", "VENDA_BRUTA_GERAL_D", "VENDA_BRUTA_GERAL_L"},
    {8, "FRETE_GERAL", "FRETE_GERAL_D", "TOTAL_FRETE_GERAL_L"},
    {9, "COMISSAO_GERAL", "COMISSAO_GERAL_D", "COMISSAO_GERAL_L"},
    {10, "ICMS_GERAL", "ICMS_GERAL_D", "ICMS_GERAL_L"},
    {11, "PIS_COFINS_GERAL", "PIS_COFINS_GERAL_D", "PIS_COFINS_GERAL_L"},
    {12, "STIPI_GERAL", "STIPI_GERAL_D", "STIPI_GERAL_L"},
    {13, "DESCONTO_GERAL", "DESCONTO_GERAL_D", "DESCONTO_GERAL_L"},
    {14, "DESPESAS_ACESSORIAS_GERAL", "DESPESAS_ACESSORIAS_GERAL_D", "DESPESAS_ACESSORIAS_GERAL_L"},
    {15, "TOTAL_VENDA_LIQUIDA_GERAL", "TOTAL_VENDA_LIQUIDA_GERAL_D", "TOTAL_VENDA_LIQUIDA_GERAL_L"},
    {16, "VENDA_LIQUIDA_GERAL", "VENDA_LIQUIDA_UNI_GERAL_D", "VENDA_LIQUIDA_UNI_GERAL_L"},
    {17, "CUSTO_GERAL", "CUSTO_UNI_D", "CUSTO_UNI_L"},
    {18, "LUCRO_UNITARIO_GERAL", "LUCRO_UNITARIO_D", "LUCRO_UNITARIO_L"},
    {19, nullptr, "LUCRO_TOTAL_D", "LUCRO_TOTAL_L"}, // sales: the sum of LUCRO_TOTAL below
    {20, "PERCENTUAL_LUCRO_TOTAL_GERAL", "PERCENTUAL_LUCRO_TOTAL_GERAL_D", "PERCENTUAL_LUCRO_TOTAL_GERAL_L"},
};

std::vector<Cell> periodCells(const char* caption, const char* PeriodRow::*field)
{
    std::vector<Cell> cells{Cell::text(1, QString::fromUtf8(caption), 2)};
    for (const PeriodRow& row : periodRows) {
        if (!(row.*field))
            continue;
        // Q_Total's unit profit is a money figure.
        const QString mask = field != &PeriodRow::sales && row.column == 18 ? style::valor : QString();
        cells.push_back(Cell::field(row.column, QString::fromLatin1(row.*field), mask));
    }
    return cells;
}

} // namespace

std::vector<PlacedColumn> returnsColumnsThroughCost(const QString& quantityMask,
                                                    const QStringList& pisCofinsHeading)
{
    return {
        {1, {"Produto"}, "CODIGO_PRODUTO", {}},
        {2, {}, "DESCRICAO_PRODUTO", {}},
        {3, {"Qtde"}, "QUANTIDADE", quantityMask},
        {4, {"Peso"}, "PESO", style::valor},
        {5, {"Preço", "Venda"}, "PRECO", style::preco},
        {7, {"Venda", "Bruta"}, "VENDA_BRUTA", style::valor},
        {8, {"Frete"}, "FRETE", style::valor},
        {9, {"Comissão"}, "COMISSAO", style::valor},
        {10, {"ICMS"}, "ICMS", style::valor},
        {11, pisCofinsHeading, "PIS_COFINS", style::valor},
        {12, {"ST/IPI"}, "STIPI", style::valor},
        {14, {"Despesas", "Acessórias"}, "DESPESAS_ACESSORIAS", style::valor},
        {15, {"Valor Total", "Venda", "Líquida"}, "TOTAL_VENDA_LIQUIDA", style::valor},
        {16, {"Venda", "Liquida", "Unitário"}, "VENDA_LIQUIDA1", style::valor},
        {17, {"Custo", "Unitário"}, "CUSTO", style::valor},
    };
}

std::vector<Cell> returnsSums(const QString& weightMask)
{
    return sumCells({{3, "QUANTIDADE"},
                     {4, "PESO", weightMask},
                     {7, "VENDA_BRUTA"},
                     {8, "FRETE"},
                     {9, "COMISSAO"},
                     {10, "ICMS"},
                     {11, "PIS_COFINS"},
                     {12, "STIPI"},
                     {14, "DESPESAS_ACESSORIAS"},
                     {15, "VENDA_LIQUIDA"}});
}

namespace {

report::ColumnTable devolucaoColumns(const report::ColumnTable& main)
{
    std::vector<PlacedColumn> columns =
        returnsColumnsThroughCost(QStringLiteral("#,##0.00"), {QStringLiteral("PIS/COFINS")});
    columns.insert(columns.end(), {
                                      {18, {"Lucro", "Unitário"}, "LUCRO_UNITARIO", style::lucroUnitario},
                                      {19, {"Lucro", "Total"}, "LUCRO_TOTAL", style::valor},
                                      {20, {"%"}, "PERCENTUAL_LUCRO_TOTAL", style::preco},
                                  });
    return placeUnder(main, columns);
}

// The totals of the returns' type footer (restarting at each type) and,
// with the summary's own masks, of the subreport's summary.
std::vector<Cell> devolucaoTotals(const QString& caption, bool summary)
{
    const QString weightMask = summary ? QStringLiteral("#,###0.000") : QString();
    const QString unitMask = summary ? style::lucroUnitario : QString();
    return captionedRow(caption, {returnsSums(weightMask),
                                  {Cell::average(16, QStringLiteral("PRECO_MEDIO"), unitMask)},
                                  sumCells({{18, "LUCRO_UNITARIO", unitMask}, {19, "LUCRO_TOTAL"}}),
                                  fieldCells({{20, "PERCENTUAL_LUCRO_TOTAL_GERAL"}})});
}

report::SubReport& addDevolucaoSubReport(report::Band& footer, double topMm, const report::ColumnTable& main,
                                         ReportPipelines& pipelines, report::Label*& typeCaption)
{
    auto& sub = footer.add<report::SubReport>(QStringLiteral("ppSubReportDevolucao"));
    sub.setGeometry(0, topMm, main.spanWidthMm(1, main.size()), 1);
    sub.printWhenEmpty = false;
    report::Layout& layout = sub.layout();
    layout.setPipeline(&pipelines.devolucoes);
    const report::ColumnTable columns = devolucaoColumns(main);

    addCaption(layout.addTitle(QStringLiteral("ppTitleBand1"), rowMm), QStringLiteral("lblDevolucoes"),
               QStringLiteral("Devoluções / Bonificações"), 0, rowTopMm, 100);
    report::Group& type =
        layout.addGroup(QStringLiteral("ppGroup3"), QStringLiteral("DESCRICAO_TIPO"),
                        QStringLiteral("ppGroupHeaderBand3"), QStringLiteral("ppGroupFooterBand3"));
    const double headings =
        columns.addHeadings(type.header(), rowTopMm, QStringLiteral("lblDev"), style::headingFont());
    addCaptionField(type.header(), QStringLiteral("DESCRICAO_TIPO"), 0, rowTopMm + headings, 100);
    type.header().setHeightMm(rowTopMm + headings + rowMm);
    columns.addFields(layout.addDetail(QStringLiteral("ppDetailBand3"), style::lineMm), 0,
                      QStringLiteral("dbDev"));

    std::vector<Cell> typeTotals = devolucaoTotals(QStringLiteral("Total Tipo Devolução:"), false);
    typeTotals.front().name = QStringLiteral("lblTotalTipoDevolucao");
    type.footer().setHeightMm(rowMm);
    columns.addRow(type.footer(), rowTopMm, QStringLiteral("calcTipo"), typeTotals, &type);
    columns.addRow(layout.addSummary(QStringLiteral("ppSummaryBand2"), rowMm), rowTopMm,
                   QStringLiteral("calcDev"),
                   devolucaoTotals(QStringLiteral("Total Devoluções/Bonificações:"), true));
    typeCaption = nullptr;
    for (const auto& component : type.footer().components()) {
        if (component->name() == typeTotals.front().name)
            typeCaption = static_cast<report::Label*>(component.get());
    }
    return sub;
}

// The product summary: the detail columns of the main report from
// Q_ResumoProduto, with its own masks and "Total Produtos".
void addResumoProduto(report::Band& summary, double topMm, const report::ColumnTable& main,
                      ReportPipelines& pipelines)
{
    std::vector<report::Column> resumo = main.columns();
    resumo[2].mask = QStringLiteral("#,##0");
    resumo[5].mask = style::preco;
    resumo[14].heading = QStringList{"Valor Total", "Líquida", "Venda"};
    resumo[17].mask = style::valor;
    const report::ColumnTable columns(std::move(resumo), style::tableFont(), style::lineMm);

    auto& sub = summary.add<report::SubReport>(QStringLiteral("ppSubResumoProduto"));
    sub.setGeometry(0, topMm, main.spanWidthMm(1, main.size()), 1);
    report::Layout& layout = sub.layout();
    layout.setPipeline(&pipelines.resumoProduto);
    report::Band& title = layout.addTitle(QStringLiteral("ppTitleBand2"), 0);
    addCaption(title, QStringLiteral("lblResumoProduto"), QStringLiteral("Resumo por Produto"), 0,
               rowTopMm + 1, 100);
    const double headings =
        columns.addHeadings(title, rowTopMm + 1 + rowMm, QStringLiteral("lblResumo"), style::headingFont());
    title.setHeightMm(rowTopMm + 1 + rowMm + headings + rowTopMm);
    columns.addFields(layout.addDetail(QStringLiteral("ppDetailBand4"), style::lineMm), 0,
                      QStringLiteral("dbResumo"));

    const QString sumMask = QStringLiteral("#,##0.000");
    const std::vector<Cell> totals =
        captionedRow(QStringLiteral("Total Produtos"),
                     {sumCells({{3, "QUANTIDADE", QStringLiteral("#,##0")},
                                {4, "PESO", QStringLiteral("#,###0.000")},
                                {7, "VENDA_BRUTA", sumMask},
                                {8, "FRETE", sumMask},
                                {9, "COMISSAO", sumMask},
                                {10, "ICMS", sumMask},
                                {11, "PIS_COFINS", sumMask},
                                {12, "STIPI", sumMask},
                                {13, "DESCONTO", sumMask},
                                {14, "DESPESAS_ACESSORIAS", sumMask},
                                {15, "VENDA_LIQUIDA", sumMask}}),
                      {Cell::average(16, QStringLiteral("VENDA_LIQUIDA_GERAL"), sumMask)},
                      fieldCells({{17, "CUSTO_GERAL", style::valor}, {18, "MEDIA_CUSTO", style::valor}}),
                      sumCells({{19, "LUCRO_TOTAL", sumMask}}),
                      fieldCells({{20, "PERCENTUAL_LUCRO_TOTAL_GERAL", style::preco}})});
    columns.addRow(layout.addSummary(QStringLiteral("ppSummaryBand5"), rowMm), rowTopMm,
                   QStringLiteral("calcResumo"), totals);
}

} // namespace

report::ColumnTable analiticoColumns()
{
    return makeColumnTable({
        {{"Produto"}, "CODIGO_PRODUTO", {}, 9, Kind::Text, 2},
        {{}, "DESCRICAO_PRODUTO", {}, 26, Kind::WrappedText},
        {{"Qtde"}, "QUANTIDADE", style::quantidade, 12},
        {{"Peso"}, "PESO", style::valor, 15},
        {{"Preço", "Venda"}, "PRECO", style::preco, 11},
        {{"Prazo", "Médio"}, "PRAZO_MEDIO", {}, 8},
        {{"Venda", "Bruta"}, "VENDA_BRUTA", style::valor, 17},
        {{"Frete"}, "FRETE", style::valor, 14},
        {{"Comissão"}, "COMISSAO", style::valor, 14},
        {{"ICMS"}, "ICMS", style::valor, 15},
        {{"PIS/  ", "COFINS"}, "PIS_COFINS", style::valor, 15},
        {{"ST/IPI"}, "STIPI", style::valor, 13},
        {{"Descontos"}, "DESCONTO", style::valor, 13},
        {{"Despesas", "Acessórias"}, "DESPESAS_ACESSORIAS", style::valor, 13},
        {{"Valor Total", "Venda", "Líquida"}, "TOTAL_VENDA_LIQUIDA", style::valor, 18},
        {{"Venda", "Liquida", "Unitário"}, "VENDA_LIQUIDA1", style::valor, 11},
        {{"Custo", "Unitário"}, "CUSTO", style::valor, 11},
        {{"Lucro", "Unitário"}, "LUCRO_UNITARIO", style::lucroUnitario, 11},
        {{"Lucro", "Total"}, "LUCRO_TOTAL", style::valor, 17},
        {{"%"}, "PERCENTUAL_LUCRO_TOTAL", style::preco, 9},
    });
}

AnaliticoParts buildAnalitico(report::Report& report, ReportPipelines& pipelines)
{
    AnaliticoParts parts;
    parts.furniture = addPageFurniture(report, furnitureNames);
    report.twoPass = true;
    report.setPipeline(&pipelines.relatorio);
    const report::ColumnTable columns = analiticoColumns();
    const double width = columns.spanWidthMm(1, columns.size());

    report::Group& date =
        report.addGroup(QStringLiteral("ppGroup2"), QStringLiteral("DATA_FATURAMENTO"),
                        QStringLiteral("ppGroupHeaderBand2"), QStringLiteral("ppGroupFooterBand2"));
    parts.dateGroup = &date;
    date.header().setHeightMm(rowMm + 1);
    addCaption(date.header(), QStringLiteral("lblDataFaturamento"), QStringLiteral("Data Faturamento:"), 0, 1,
               28);
    addCaptionField(date.header(), QStringLiteral("DATA_FATURAMENTO"), 28, 1, 40);

    report::Group& quebra =
        report.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("CODIGO_QUEBRA"),
                        QStringLiteral("ppGroupHeaderBand1"), QStringLiteral("ppGroupFooterBand1"));
    addCaptionField(quebra.header(), QStringLiteral("DESCRICAO_GRUPO_QUEBRA"), 0, 1, width);
    const double headings =
        columns.addHeadings(quebra.header(), 1 + rowMm, QStringLiteral("lblColuna"), style::headingFont());
    quebra.header().setHeightMm(1 + rowMm + headings + rowTopMm);

    columns.addFields(report.addDetail(QStringLiteral("ppDetailBand1"), style::lineMm), 0,
                      QStringLiteral("db"));

    quebra.footer().setHeightMm(rowMm);
    columns.addRow(quebra.footer(), rowTopMm, QStringLiteral("dbTotalQuebra"), breakTotals());

    // Date footer: "Total Data:", the date's returns, then "Total Líquido:"
    // in a region that moves down as far as the returns subreport grows.
    report::Band& dateFooter = date.footer();
    columns.addRow(dateFooter, rowTopMm, QStringLiteral("dbTotalData"), dateTotals());
    addDevolucaoSubReport(dateFooter, rowMm, columns, pipelines, parts.typeCaption);
    auto& region = dateFooter.add<report::Region>(QStringLiteral("ppRegion1"));
    region.setGeometry(0, rowMm + 1.5, width, 2 * style::lineMm + rowTopMm);
    columns.addRow(region, rowTopMm, QStringLiteral("vTotalLiquido"), dateNetTotals());
    columns.addRow(region, rowTopMm + style::lineMm, QStringLiteral("vTotalLiquido2_"),
                   {Cell::variable(19, QStringLiteral("vPercMargemContrib"), Variable::Type::Currency,
                                   style::percentualLinha)});
    dateFooter.setHeightMm(rowMm + 1.5 + 2 * style::lineMm + 2 * rowTopMm);

    // Summary: the period rows and the product summary.
    report::Band& summary = report.addSummary(QStringLiteral("ppSummaryBand1"), 0);
    std::vector<Cell> sales = periodCells("Total Vendas Período:", &PeriodRow::sales);
    sales.push_back(Cell::sum(19, QStringLiteral("LUCRO_TOTAL")));
    columns.addRow(summary, 1, QStringLiteral("dbPeriodoVendas"), sales);
    columns.addRow(summary, 1 + rowMm, QStringLiteral("dbPeriodoDevolucoes"),
                   periodCells("Total Dev./Bonificações Período:", &PeriodRow::returns), nullptr,
                   &pipelines.total);
    columns.addRow(summary, 1 + 2 * rowMm, QStringLiteral("dbPeriodoLiquido"),
                   periodCells("Total Líquido Período:", &PeriodRow::net), nullptr, &pipelines.total);
    addResumoProduto(summary, 1 + 3 * rowMm + 1, columns, pipelines);
    summary.setHeightMm(1 + 3 * rowMm + 2);
    return parts;
}

} // namespace statement
