/*
 * Builds the layout of the analytic sales statement before any row is read: bands, groups,
 * subreports, total rows and drill keys. One column table fixes the horizontal places, and the
 * returns and product subreports reuse it so that their figures line up with the main detail.
 * Total rows are given sources over accumulators, not numbers, so they are worked out while the
 * report generates. The date's returns subreport has to exist before the date's net row, which
 * subtracts its totals. The parts handed back are what the generation handlers still have to
 * change or fill, above all the period's returns.
 */
#include "statement/reports/analitico_report.h"

#include "platform/report/report.h"
#include "statement/reports/column_layout.h"
#include "statement/reports/drill_lines.h"
#include "statement/reports/report_pipelines.h"
#include "statement/reports/report_style.h"
#include "statement/reports/total_rows.h"
#include "statement/reports/totals/totals_accumulator.h"

namespace statement {
namespace {

using report::Cell;
using Kind = ColumnDefinition::Kind;
using Key = KeyField;

// Space above the text of a row. Since rowMm is one line plus 1 mm, a text placed 0.5 mm down
// leaves another 0.5 mm below it.
constexpr double rowTopMm = 0.5;
constexpr double rowMm = style::lineMm + 1;

// The returns subreport's columns, under the main headings of the same name.
report::ColumnTable devolucaoColumns(const report::ColumnTable& main)
{
    // The shared columns stop at 17, the unit cost, so the profit columns follow as 18 to 20. The
    // quantity gets its own mask here, apart from the style::quantidade of the main detail.
    std::vector<PlacedColumn> columns =
        returnsColumnsThroughCost(QStringLiteral("#,##0.00"), {QStringLiteral("PIS/COFINS")});
    columns.insert(columns.end(), {
                                      {18, {"Lucro", "Unitário"}, "LUCRO_UNITARIO", style::lucroUnitario},
                                      {19, {"Lucro", "Total"}, "LUCRO_TOTAL", style::valor},
                                      {20, {"%"}, "PERCENTUAL_LUCRO_TOTAL", style::preco},
                                  });
    return placeUnder(main, columns);
}

// What the surrounding report still needs once the subreport is built: the totals for the net and
// bonus rows, and the type footer with its caption for the handlers. The pointers own nothing;
// they point at objects that belong to the subreport's layout.
struct DevolucaoSubReport {
    const TotalsAccumulator* totals = nullptr; // every row it printed
    report::Band* typeFooter = nullptr;
    report::Label* typeCaption = nullptr;
};

// The billing date's returns and bonus shipments, a
// footer per type and "Total Devoluções/Bonificações:".
DevolucaoSubReport addDevolucaoSubReport(report::Band& footer, double topMm, const report::ColumnTable& main,
                                         ReportPipelines& pipelines)
{
    auto& sub = footer.add<report::SubReport>(QStringLiteral("subDevolucoes"));
    // The height of 1 mm is only where the subreport starts from, as it grows with its rows. The
    // net region of the date footer is placed by this figure.
    sub.setGeometry(0, topMm, main.spanWidthMm(1, main.size()), 1);
    // A date without returns or bonus shipments prints neither the title nor a total row of zeros.
    sub.printWhenEmpty = false;
    report::Layout& layout = sub.layout();
    layout.setPipeline(&pipelines.devolucoes);
    const report::ColumnTable columns = devolucaoColumns(main);

    addCaption(layout.addTitle(QStringLiteral("titulo"), rowMm), QStringLiteral("lblDevolucoes"),
               QStringLiteral("Devoluções / Bonificações"), 0, rowTopMm, 100);
    report::Group& type = layout.addGroup(QStringLiteral("grupoTipo"), QStringLiteral("DESCRICAO_TIPO"),
                                          QStringLiteral("cabecalhoTipo"), QStringLiteral("rodapeTipo"));
    const double headings =
        columns.addHeadings(type.header(), rowTopMm, QStringLiteral("lblDev"), style::headingFont());
    addCaptionField(type.header(), QStringLiteral("DESCRICAO_TIPO"), 0, rowTopMm + headings, 100);
    // The type's description goes under the column headings, so the height is the top gap, the
    // measured headings and one more row.
    type.header().setHeightMm(rowTopMm + headings + rowMm);
    report::Band& detail = layout.addDetail(QStringLiteral("detalhe"), style::lineMm);
    columns.addFields(detail, 0, QStringLiteral("dbDev"));

    DevolucaoSubReport parts;
    // The group passed here decides which rows are totalled: &type covers one return type, while
    // nullptr covers the subreport's rows across its types. Both use the returns columns, so a
    // figure is found under the same column number as in the main report.
    const auto& typeTotals = layout.addAccumulator<TotalsAccumulator>(&type, columns);
    parts.totals = &layout.addAccumulator<TotalsAccumulator>(nullptr, columns);
    const DrillMarker drill({true, 0, true, true, {}}, columns);
    const report::DataPipeline& rows = pipelines.devolucoes;
    // A total row stands for several rows that may differ in DATA_MOVIMENTO, so its drill key
    // takes the dates from a span gathered over those rows. The detail row, being one row, takes
    // Key::Date directly.
    const auto& typeDates = layout.addAccumulator<DateSpan>(&type, "DATA_MOVIMENTO");
    const auto& allDates = layout.addAccumulator<DateSpan>(nullptr, "DATA_MOVIMENTO");
    drill.markDetail(detail, rows, keysOf(rows, {Key::Date, Key::Type, Key::Product, Key::Unit}));
    const QString typeCaption = QStringLiteral("lblTotalTipoDevolucao");
    std::vector<Cell> typeRow =
        captionedRow(QStringLiteral("Total Tipo Devolução:"), {figureCells(columns, totalsOf(typeTotals))});
    // The caption is the first cell of the row. It must be named before addRow creates the labels,
    // because labelIn looks it up by that name just below.
    typeRow.front().name = typeCaption;
    type.footer().setHeightMm(rowMm);
    columns.addRow(type.footer(), rowTopMm, QStringLiteral("calcTipo"), typeRow);
    parts.typeFooter = &type.footer();
    parts.typeCaption = labelIn(type.footer(), typeCaption);
    drill.mark(parts.typeCaption->drillKey, QStringLiteral("Total Tipo Devolução:"),
               keysOf(rows, {Key::Type}, &typeDates), totalsOf(typeTotals));
    // Keys are column numbers counted from 1: 4 is the weight, 16 the net unit price and 18 the
    // unit profit. Columns not listed keep the mask of the column table. The same map goes to the
    // drill mark, so that its figures are formatted like the printed ones.
    const std::map<int, QString> summaryMasks{
        {4, QStringLiteral("#,###0.000")}, {16, style::lucroUnitario}, {18, style::lucroUnitario}};
    report::Band& summary = layout.addSummary(QStringLiteral("resumo"), rowMm);
    columns.addRow(summary, rowTopMm, QStringLiteral("calcDev"),
                   namedRow(captionedRow(QStringLiteral("Total Devoluções/Bonificações:"),
                                         {figureCells(columns, totalsOf(*parts.totals), summaryMasks)}),
                            QStringLiteral("lblTotalDevolucoes")));
    drill.mark(captionOf(summary, QStringLiteral("lblTotalDevolucoes")),
               QStringLiteral("Total Devoluções/Bonificações:"), keysOf(rows, {}, &allDates),
               totalsOf(*parts.totals), summaryMasks);
    return parts;
}

// The product summary: the detail columns of the main report from
// Q_ResumoProduto, with its own masks and "Total Produtos".
void addResumoProduto(report::Band& summary, double topMm, const report::ColumnTable& main,
                      ReportPipelines& pipelines)
{
    // A copy, so the masks and the heading changed below leave the main report's columns as they
    // are. The indexes count from 0 here: resumo[2] is column 3, the quantity, and resumo[14] is
    // column 15, the net sale total.
    std::vector<report::Column> resumo = main.columns();
    resumo[2].mask = QStringLiteral("#,##0");
    resumo[5].mask = style::preco;
    resumo[14].heading = QStringList{"Valor Total", "Líquida", "Venda"};
    resumo[17].mask = style::valor;
    // Built from the changed copy with the main table's order and widths, so the summary's figures
    // stand under the same places as the detail's.
    const report::ColumnTable columns(std::move(resumo), style::tableFont(), style::lineMm);

    auto& sub = summary.add<report::SubReport>(QStringLiteral("subResumoProduto"));
    sub.setGeometry(0, topMm, main.spanWidthMm(1, main.size()), 1);
    report::Layout& layout = sub.layout();
    layout.setPipeline(&pipelines.resumoProduto);
    report::Band& title = layout.addTitle(QStringLiteral("titulo"), 0);
    addCaption(title, QStringLiteral("lblResumoProduto"), QStringLiteral("Resumo por Produto"), 0,
               rowTopMm + 1, 100);
    // The headings come one row below the caption, and their height is known only once they are
    // added. That is why the title band is created with height 0 and sized afterwards.
    const double headings =
        columns.addHeadings(title, rowTopMm + 1 + rowMm, QStringLiteral("lblResumo"), style::headingFont());
    title.setHeightMm(rowTopMm + 1 + rowMm + headings + rowTopMm);
    report::Band& detail = layout.addDetail(QStringLiteral("detalhe"), style::lineMm);
    columns.addFields(detail, 0, QStringLiteral("dbResumo"));
    const DrillMarker drill({false, 3, false, true, {}}, columns);
    const report::DataPipeline& rows = pipelines.resumoProduto;
    // The key has no date and no break, unlike the main detail's: a row here sums a product over
    // the period, told apart by company, product and unit.
    drill.markDetail(detail, rows, keysOf(rows, {Key::Company, Key::Product, Key::Unit}));

    // Masks for the total row, keyed by column number from 1, unlike the vector indexes above.
    // Together with the loop below they cover 3, 4 and 7 to 20; the price (5) and the average term
    // (6) are left out.
    std::map<int, QString> masks{{3, QStringLiteral("#,##0")},
                                 {4, QStringLiteral("#,###0.000")},
                                 {17, style::valor},
                                 {18, style::valor},
                                 {20, style::preco}};
    for (int column : {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19})
        masks[column] = QStringLiteral("#,##0.000");
    const auto& totals = layout.addAccumulator<TotalsAccumulator>(nullptr, columns);
    report::Band& total = layout.addSummary(QStringLiteral("resumo"), rowMm);
    columns.addRow(total, rowTopMm, QStringLiteral("calcResumo"),
                   namedRow(captionedRow(QStringLiteral("Total Produtos"),
                                         {figureCells(columns, totalsOf(totals), masks)}),
                            QStringLiteral("lblTotalProdutos")));
    drill.mark(captionOf(total, QStringLiteral("lblTotalProdutos")), QStringLiteral("Total Produtos"),
               keysOf(rows, {}), totalsOf(totals), masks);
}

} // namespace

// The first value of an entry is its place in analiticoColumns, counted from 1, and not its place
// in this list. VENDA_BRUTA is the sixth entry but carries 7, so it lands under the seventh main
// column and place 6 stays blank. Moving a main column means renumbering here.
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

report::ColumnTable analiticoColumns()
{
    // The order is relied on by number elsewhere: LUCRO_TOTAL is 19 for the masks and the margin
    // cell, DESCONTO is the 13 left out of the period's returns row, and addResumoProduto indexes
    // the same list from 0. Inserting or moving a column means changing those numbers too.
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

// The pipelines must outlive the report, since print conditions and drill keys refer to them while
// it generates. The caller must also keep the returned parts for that long, as they hold the
// period's returns.
AnaliticoParts buildAnalitico(report::Report& report, ReportPipelines& pipelines)
{
    AnaliticoParts parts;
    parts.furniture = addPageFurniture(report);
    report.twoPass = true;
    report.setPipeline(&pipelines.relatorio);
    const report::ColumnTable columns = analiticoColumns();
    const double width = columns.spanWidthMm(1, columns.size());

    // Added before the break group so that it encloses it: a break's total is printed inside its
    // date, ahead of the date's own footer.
    report::Group& date = report.addGroup(QStringLiteral("grupoData"), QStringLiteral("DATA_FATURAMENTO"),
                                          QStringLiteral("cabecalhoData"), QStringLiteral("rodapeData"));
    parts.dateGroup = &date;
    date.header().setHeightMm(rowMm + 1);
    addCaption(date.header(), QStringLiteral("lblDataFaturamento"), QStringLiteral("Data Faturamento:"), 0, 1,
               28);
    addCaptionField(date.header(), QStringLiteral("DATA_FATURAMENTO"), 28, 1, 40);

    report::Group& quebra =
        report.addGroup(QStringLiteral("grupoQuebra"), QStringLiteral("CODIGO_QUEBRA"),
                        QStringLiteral("cabecalhoQuebra"), QStringLiteral("rodapeQuebra"));
    addCaptionField(quebra.header(), QStringLiteral("DESCRICAO_GRUPO_QUEBRA"), 0, 1, width);
    // The headings belong to the break header, so they are printed again for each break, below its
    // description.
    const double headings =
        columns.addHeadings(quebra.header(), 1 + rowMm, QStringLiteral("lblColuna"), style::headingFont());
    quebra.header().setHeightMm(1 + rowMm + headings + rowTopMm);

    report::Band& detail = report.addDetail(QStringLiteral("detalhe"), style::lineMm);
    columns.addFields(detail, 0, QStringLiteral("db"));
    const DrillMarker drill({false, 0, false, true, {}}, columns);
    const report::DataPipeline& rows = pipelines.relatorio;
    drill.markDetail(detail, rows,
                     keysOf(rows, {Key::Date, Key::Break, Key::Company, Key::Product, Key::Unit}));

    // A date with returns alone prints its date, returns and net rows only.
    const auto withSales = [&sales = pipelines.relatorio] { return !sales.atReturnsOnlyDate(); };
    // The date's own header and footer are not in this list: the returns subreport sits in the
    // date footer and would disappear together with it.
    for (report::Band* band : {&quebra.header(), &detail, &quebra.footer()})
        band->printWhen = withSales;

    // The same detail rows are totalled three times over different stretches: one break, one date,
    // and with nullptr the whole report.
    const auto& breakTotals = report.addAccumulator<TotalsAccumulator>(&quebra, columns);
    const auto& dateTotals = report.addAccumulator<TotalsAccumulator>(&date, columns);
    const auto& periodTotals = report.addAccumulator<TotalsAccumulator>(nullptr, columns);

    quebra.footer().setHeightMm(rowMm);
    // Column 19, the total profit, is printed in the break's footer with the unit profit's mask,
    // unlike in the date and period rows. The drill mark below needs the same map to show the same
    // figure.
    const std::map<int, QString> breakMasks{{19, style::lucroUnitario}};
    // An average term cannot be had by adding up the rows' terms, so each level names its own
    // field for it: PRAZO_MEDIO_GERAL_AGENTE here, PRAZO_MEDIO_GERAL_DATA for the date and
    // PRAZO_MEDIO_GERAL for the period.
    columns.addRow(quebra.footer(), rowTopMm, QStringLiteral("dbTotalQuebra"),
                   namedRow(salesTotalRow(QStringLiteral("Total:"), columns, totalsOf(breakTotals),
                                          "PRAZO_MEDIO_GERAL_AGENTE", breakMasks),
                            QStringLiteral("lblTotalQuebra")));
    drill.mark(captionOf(quebra.footer(), QStringLiteral("lblTotalQuebra")), QStringLiteral("Total:"),
               keysOf(rows, {Key::Date, Key::Break}), totalsOf(breakTotals), breakMasks);

    // Date footer: "Total Data:", the date's returns, the cost of its bonus
    // shipments, then "Total Líquido:" (the date's sales less those returns
    // and bonus shipments) in a region that moves down as far as the returns
    // subreport grows.
    report::Band& dateFooter = date.footer();
    columns.addRow(dateFooter, rowTopMm, QStringLiteral("dbTotalData"),
                   namedRow(salesTotalRow(QStringLiteral("Total Data:"), columns, totalsOf(dateTotals),
                                          "PRAZO_MEDIO_GERAL_DATA"),
                            QStringLiteral("lblTotalData")));
    drill.mark(captionOf(dateFooter, QStringLiteral("lblTotalData")), QStringLiteral("Total Data:"),
               keysOf(rows, {Key::Date}), totalsOf(dateTotals));
    // Built ahead of the bonus cost and net rows because both read its totals. It starts at rowMm,
    // directly below "Total Data:".
    const DevolucaoSubReport returns = addDevolucaoSubReport(dateFooter, rowMm, columns, pipelines);
    parts.typeFooter = returns.typeFooter;
    parts.typeCaption = returns.typeCaption;
    // A source and not a figure: no row has been read yet, so the subtraction has to wait until
    // the totals are printed.
    const TotalsSource dateNet = netOf(totalsOf(dateTotals), *returns.totals);
    addBonusCostLine(dateFooter, rowMm + 1.5, columns, QStringLiteral("Custo das Bonificações:"),
                     *returns.totals);
    auto& region = dateFooter.add<report::Region>(QStringLiteral("regiaoLiquido"));
    // The subreport starts at rowMm with 1 mm of height, so the region begins 0.5 mm below it. Its
    // own height holds the top gap and two lines: the net figures and the margin under them.
    region.setGeometry(0, rowMm + 1.5, width, 2 * style::lineMm + rowTopMm);
    columns.addRow(region, rowTopMm, QStringLiteral("vTotalLiquido"),
                   captionedRow(QStringLiteral("Total Líquido:"), {figureCells(columns, dateNet)}));
    // The net margin is printed under the total profit, column 19, one line below the net figures.
    columns.addRow(region, rowTopMm + style::lineMm, QStringLiteral("vTotalLiquido2_"),
                   {marginCell(19, dateNet, style::percentualLinha)});
    // The region ends at rowMm + 1.5 + two lines + 0.5 mm; the second rowTopMm leaves 0.5 mm free
    // under it.
    dateFooter.setHeightMm(rowMm + 1.5 + 2 * style::lineMm + 2 * rowTopMm);

    // Summary: the period's sales, its returns and bonus shipments, the cost
    // of those bonus shipments, the net of them all, and the product summary.
    parts.periodReturns = std::make_shared<TotalsAccumulator>(devolucaoColumns(columns));
    // Height 0 is provisional; the band is sized at the end, once its rows and the product
    // subreport are placed.
    report::Band& summary = report.addSummary(QStringLiteral("resumo"), 0);
    parts.summary = &summary;
    columns.addRow(summary, 1, QStringLiteral("dbPeriodoVendas"),
                   namedRow(salesTotalRow(QStringLiteral("Total Vendas Período:"), columns,
                                          totalsOf(periodTotals), "PRAZO_MEDIO_GERAL"),
                            QStringLiteral("lblPeriodoVendas")));
    drill.mark(captionOf(summary, QStringLiteral("lblPeriodoVendas")),
               QStringLiteral("Total Vendas Período:"), keysOf(rows, {}), totalsOf(periodTotals));
    // The returns have no discount of their own.
    columns.addRow(summary, 1 + rowMm, QStringLiteral("dbPeriodoDevolucoes"),
                   namedRow(captionedRow(QStringLiteral("Total Dev./Bonificações Período:"),
                                         {figureCells(columns, totalsOf(*parts.periodReturns), {}, {13})}),
                            QStringLiteral("lblPeriodoDevolucoes")));
    // Same settings and columns as the marker inside the returns subreport, since this row totals
    // the same kind of rows.
    const DrillMarker periodReturns({true, 0, true, true, {}}, devolucaoColumns(columns));
    // The printed row is formatted by the main columns, while this marker is built on the returns
    // columns, whose quantity mask differs. Passing the main masks keeps the drill figures equal
    // to the printed ones.
    periodReturns.mark(captionOf(summary, QStringLiteral("lblPeriodoDevolucoes")),
                       QStringLiteral("Total Dev./Bonificações Período:"), keysOf(rows, {}),
                       totalsOf(*parts.periodReturns), masksOf(columns));
    addBonusCostLine(summary, 1 + 2 * rowMm - rowTopMm, columns,
                     QStringLiteral("Custo das Bonificações Período:"), *parts.periodReturns);
    columns.addRow(summary, 1 + 2 * rowMm, QStringLiteral("dbPeriodoLiquido"),
                   captionedRow(QStringLiteral("Total Líquido Período:"),
                                {figureCells(columns, netOf(totalsOf(periodTotals), *parts.periodReturns))}));
    // Placed last because it grows with the number of products: nothing stands below it that would
    // have to move.
    addResumoProduto(summary, 1 + 3 * rowMm + 1, columns, pipelines);
    // The three period rows end at 1 + 3 * rowMm; the subreport starts 1 mm further down and is 1
    // mm high, which gives the 2.
    summary.setHeightMm(1 + 3 * rowMm + 2);
    return parts;
}

} // namespace statement
