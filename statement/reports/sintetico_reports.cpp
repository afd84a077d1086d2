/*
 * Lays out the two synthetic sales reports, one line per product or the same lines grouped by
 * customer, each with a returns subreport in its summary. One builder serves both forms: formOf
 * picks the pipelines, and the by-customer flag adds the groups, margin lines and masks that
 * differ. Column tables come first, because every row, heading and total is placed by column
 * number. Accumulators are registered while the bands are built and gather figures only at print
 * time, so the rows receive sources of totals, not numbers. The builder hands back the summary and
 * the type footer for the print handlers to bind to.
 */
#include "statement/reports/sintetico_reports.h"

#include "platform/report/report.h"
#include "statement/reports/analitico_report.h"
#include "statement/reports/column_layout.h"
#include "statement/reports/drill_lines.h"
#include "statement/reports/report_pipelines.h"
#include "statement/reports/report_style.h"
#include "statement/reports/total_rows.h"
#include "statement/reports/totals/totals_accumulator.h"

namespace statement {
namespace {

using report::Cell;
using Key = KeyField;

// A row sits 0.5 mm below the top of its band and rowMm adds 1 mm to the text line, so 0.5 mm also
// stays free beneath it. Change the two together, or the text moves off centre.
constexpr double rowTopMm = 0.5;
constexpr double rowMm = style::lineMm + 1;

// What sets one synthetic form apart from the other.
struct Form {
    // Pointers to members, not to objects: the form is chosen before a ReportPipelines is at hand,
    // and the builders apply it as pipelines.*form.sales and pipelines.*form.returns.
    report::QueryPipeline ReportPipelines::*sales;
    ReturnsPipeline ReportPipelines::*returns;
    // True for the by-customer form: it adds the customer groups in the sales and in the returns,
    // and the margin line under "Total Geral:".
    bool cliente;
};

// Any value other than Cliente gets the product form's pipelines, so a third form would need a
// branch of its own here.
Form formOf(SinteticoForm form)
{
    if (form == SinteticoForm::Cliente)
        return {&ReportPipelines::relatorioSinteticoCliente, &ReportPipelines::devolucaoSinteticoCliente,
                true};
    return {&ReportPipelines::relatorioSintetico, &ReportPipelines::devolucaoSintetico, false};
}

// The returns subreport's columns; the by-customer form heads PIS/COFINS on
// one line.
report::ColumnTable devolucaoColumns(const report::ColumnTable& main, bool cliente)
{
    // The list's length is the number of heading lines: one entry prints PIS/COFINS on one line,
    // two entries break it after the slash.
    std::vector<PlacedColumn> columns = returnsColumnsThroughCost(
        style::quantidade, cliente ? QStringList{QStringLiteral("PIS/COFINS")}
                                   : QStringList{QStringLiteral("PIS/  "), QStringLiteral("COFINS")});
    // The shared columns stop at the cost, so the profit columns are appended here. The numbers
    // are places in the main table, counted from 1, not positions in this vector.
    columns.insert(columns.end(), {
                                      {18, {"Lucro", "Unitário"}, "APURACAO_UNITARIO", style::valor},
                                      {19, {"Lucro", "Total"}, "APURACAO", style::valor},
                                      {20, {"%"}, "PERCENTUAL_LUCRO", style::preco},
                                  });
    // Placing by the main table's columns keeps each returns figure under the sales figure of the
    // same number, so a change of width there moves both.
    return placeUnder(main, columns);
}

// Pointers to what the subreport's layout was given, for use after the build: the totals feed the
// net line of the main summary, and the footer and caption go on to the print handlers. They are
// of use only while the report exists.
struct DevolucaoSubReport {
    const TotalsAccumulator* totals = nullptr; // every row it printed
    report::Band* typeFooter = nullptr;
    report::Label* typeCaption = nullptr;
};

// The returns subreport of the summary: a footer per type (and, by
// customer, per customer within the type) and "Total
// Devoluções/Bonificações:".
DevolucaoSubReport addDevolucaoSubReport(report::Band& summary, double topMm, const report::ColumnTable& main,
                                         const Form& form, ReportPipelines& pipelines)
{
    auto& sub = summary.add<report::SubReport>(QStringLiteral("subDevolucoes"));
    sub.setGeometry(0, topMm, main.spanWidthMm(1, main.size()), 1);
    // With no returns in the period the whole subreport is left out, its title and headings
    // included.
    sub.printWhenEmpty = false;
    report::Layout& layout = sub.layout();
    layout.setPipeline(&(pipelines.*form.returns));
    const report::ColumnTable columns = devolucaoColumns(main, form.cliente);
    // The first value is true here and false for the sales rows in buildSintetico; the second is 2
    // by customer and 1 by product. Keep these in step with the marker made there.
    const DrillMarker drill({true, form.cliente ? 2 : 1, true, false, {}}, columns);
    const report::DataPipeline& rows = pipelines.*form.returns;

    report::Band& title = layout.addTitle(QStringLiteral("titulo"), 0);
    addCaption(title, QStringLiteral("lblDevolucoes"), QStringLiteral("Devoluções / Bonificações"), 0, 1,
               100);
    // The headings start at 1 + rowMm, below the caption line, and addHeadings gives the height
    // they take, so the title grows with the tallest heading.
    title.setHeightMm(
        1 + rowMm + columns.addHeadings(title, 1 + rowMm, QStringLiteral("lblColuna"), style::headingFont()));

    // The type group is added before the customer group, which makes it the outer one: a new type
    // also closes the customer under it.
    report::Group& type = layout.addGroup(QStringLiteral("grupoTipo"), QStringLiteral("DESCRICAO_TIPO"),
                                          QStringLiteral("cabecalhoTipo"), QStringLiteral("rodapeTipo"));
    addCaptionField(type.header(), QStringLiteral("DESCRICAO_TIPO"), 0, rowTopMm, 100);
    type.header().setHeightMm(rowMm);
    if (form.cliente) {
        report::Group& customer =
            layout.addGroup(QStringLiteral("grupoCliente"), QStringLiteral("DESCRICAO_CLIENTE"),
                            QStringLiteral("cabecalhoCliente"), QStringLiteral("rodapeCliente"));
        addCaption(customer.header(), QStringLiteral("lblCliente"), QStringLiteral("Cliente:"), 0, rowTopMm,
                   12);
        addCaptionField(customer.header(), QStringLiteral("DESCRICAO_CLIENTE"), 12, rowTopMm, 150);
        customer.header().setHeightMm(rowMm);
        // Restarted with each customer, and so within each type.
        const auto& customerTotals = layout.addAccumulator<TotalsAccumulator>(&customer, columns);
        customer.footer().setHeightMm(rowMm);
        columns.addRow(customer.footer(), rowTopMm, QStringLiteral("calcCliente"),
                       namedRow(captionedRow(QStringLiteral("Total Cliente:"),
                                             {figureCells(columns, totalsOf(customerTotals))}),
                                QStringLiteral("lblTotalCliente")));
        // The drill line gets the same totals as the printed row. Its keys narrow with the level:
        // type and customer here, type alone in the type footer, none for the grand total.
        drill.mark(captionOf(customer.footer(), QStringLiteral("lblTotalCliente")),
                   QStringLiteral("Total Cliente:"), keysOf(rows, {Key::Type, Key::Customer}),
                   totalsOf(customerTotals));
    }
    report::Band& detail = layout.addDetail(QStringLiteral("detalhe"), style::lineMm);
    columns.addFields(detail, 0, QStringLiteral("dbDev"));
    drill.markDetail(detail, rows, keysOf(rows, {Key::Type, Key::Customer, Key::Product, Key::Unit}));

    DevolucaoSubReport parts;
    const auto& typeTotals = layout.addAccumulator<TotalsAccumulator>(&type, columns);
    // With nullptr for a group nothing restarts this accumulator, so it runs over all the
    // subreport's rows, while typeTotals begins again with each type.
    parts.totals = &layout.addAccumulator<TotalsAccumulator>(nullptr, columns);
    std::vector<Cell> typeRow =
        captionedRow(QStringLiteral("Total Tipo Devolução:"), {figureCells(columns, totalsOf(typeTotals))});
    // The caption cell needs this name before addRow, since labelIn below finds the label by it.
    // The text is only a starting one: StatementHandlers::onTypeFooter replaces it with the type's
    // own when the footer prints.
    typeRow.front().name = QStringLiteral("lblTotalTipoDevolucao");
    type.footer().setHeightMm(rowMm);
    columns.addRow(type.footer(), rowTopMm, QStringLiteral("calcTipo"), typeRow);
    parts.typeFooter = &type.footer();
    parts.typeCaption = labelIn(type.footer(), typeRow.front().name);
    drill.mark(parts.typeCaption->drillKey, QStringLiteral("Total Tipo Devolução:"),
               keysOf(rows, {Key::Type}), totalsOf(typeTotals));

    report::Band& total = layout.addSummary(QStringLiteral("resumo"), rowMm);
    columns.addRow(total, rowTopMm, QStringLiteral("calcDev"),
                   namedRow(captionedRow(QStringLiteral("Total Devoluções/Bonificações:"),
                                         {figureCells(columns, totalsOf(*parts.totals))}),
                            QStringLiteral("lblTotalDevolucoes")));
    drill.mark(captionOf(total, QStringLiteral("lblTotalDevolucoes")),
               QStringLiteral("Total Devoluções/Bonificações:"), keysOf(rows, {}), totalsOf(*parts.totals));
    return parts;
}

// A line under column 19 with the margin of a row's totals ("0.00 %").
void addMarginLine(const report::ColumnTable& columns, report::Band& band, double topMm, const QString& name,
                   const TotalsSource& totals)
{
    // A row of a single cell, in column 19, so the percentage stands right under the total profit
    // it belongs to.
    columns.addRow(band, topMm, name, {marginCell(19, totals, style::percentualLinha)});
}

} // namespace

// Besides the report, salesSheetGuide reads this table for the spreadsheet's captions and masks,
// so a change here shows in both. It joins the heading lines: "PIS/  " and "COFINS" become
// "PIS/COFINS". Column 2 has no heading because "Produto" of column 1 stands over both the code
// and the name.
report::ColumnTable sinteticoColumns(SinteticoForm which)
{
    const bool cliente = which == SinteticoForm::Cliente;
    // Only the discount and the accessory expenses change mask with the form; the other columns
    // keep the same one in both.
    const QString despesasMask = cliente ? style::preco : style::valor;
    return placeUnder(analiticoColumns(),
                      {
                          {1, {"Produto"}, "CODIGO_PRODUTO", {}},
                          {2, {}, "DESCRICAO_PRODUTO", {}},
                          {3, {"Qtde"}, "QUANTIDADE", style::quantidade},
                          {4, {"Peso"}, "PESO", style::valor},
                          {5, {"Preço", "Venda"}, "PRECO", style::preco},
                          {6, {"Prazo", "Médio"}, "PRAZO_MEDIO", {}},
                          {7, {"Venda", "Bruta"}, "VENDA_BRUTA", style::valor},
                          {8, {"Frete"}, "FRETE", style::valor},
                          {9, {"Comissão"}, "COMISSAO", style::valor},
                          {10, {"ICMS"}, "ICMS", style::valor},
                          {11, cliente ? QStringList{"PIS/", "COFINS"} : QStringList{"PIS/  ", "COFINS"},
                           "PIS_COFINS", style::valor},
                          {12, {"ST/IPI"}, "STIPI", style::valor},
                          {13, {"Desconto"}, "DESCONTO", despesasMask},
                          {14, {"Despesas", "Acessórias"}, "DESPESAS_ACESSORIAS", despesasMask},
                          {15, {"Valor Total", "Venda", "Líquida"}, "TOTAL_VENDA_LIQUIDA", style::valor},
                          {16, {"Venda", "Liquida", "Unitário"}, "VENDA_LIQUIDA1", style::valor},
                          {17, {"Custo", "Unitário"}, "CUSTO", style::valor},
                          {18, {"Lucro", "Unitário"}, "APURACAO_UNITARIO", style::valor},
                          {19, {"Lucro", "Total"}, "APURACAO", style::valor},
                          {20, {"%"}, "PERCENTUAL_LUCRO", style::preco},
                      });
}

report::ColumnTable sinteticoReturnsColumns(SinteticoForm which)
{
    // Built on the form's own sales columns, as the subreport does it, so both give the same
    // table.
    return devolucaoColumns(sinteticoColumns(which), which == SinteticoForm::Cliente);
}

SinteticoParts buildSintetico(report::Report& report, SinteticoForm which, ReportPipelines& pipelines)
{
    const Form form = formOf(which);
    SinteticoParts parts;
    parts.furniture = addPageFurniture(report);
    report.twoPass = true;
    report.setPipeline(&(pipelines.*form.sales));
    const report::ColumnTable columns = sinteticoColumns(which);
    const double width = columns.spanWidthMm(1, columns.size());

    // The headings repeat on every page, under the filter block.
    report::Band& header = *parts.furniture.header;
    // The headings go below the furniture's content, so addPageFurniture has to run first; the
    // header is then made high enough for them plus the same small gap below.
    const double top = parts.furniture.contentTopMm + rowTopMm;
    header.setHeightMm(
        top + columns.addHeadings(header, top, QStringLiteral("lblColuna"), style::headingFont()) + rowTopMm);

    const auto& totals = report.addAccumulator<TotalsAccumulator>(nullptr, columns);
    const DrillMarker drill({false, form.cliente ? 2 : 1, true, false, {}}, columns);
    const report::DataPipeline& rows = pipelines.*form.sales;
    if (form.cliente) {
        report::Group& customer =
            report.addGroup(QStringLiteral("grupoCliente"), QStringLiteral("DESCRICAO_CLIENTE"),
                            QStringLiteral("cabecalhoCliente"), QStringLiteral("rodapeCliente"));
        addCaption(customer.header(), QStringLiteral("lblCliente"), QStringLiteral("Cliente:"), 0, 1, 12);
        addCaptionField(customer.header(), QStringLiteral("DESCRICAO_CLIENTE"), 12, 1, 150);
        customer.header().setHeightMm(rowMm + 1);
        // One source serves the footer row, the drill line and the margin line, so the three
        // cannot disagree. The accumulator is tied to the customer group and restarts with it.
        const TotalsSource customerTotals =
            totalsOf(report.addAccumulator<TotalsAccumulator>(&customer, columns));
        // The average term is passed by the name of a column, since averages of single rows cannot
        // be added up. The customer footer names PRAZO_MEDIO_GERAL_CLIENTE, the report's total
        // PRAZO_MEDIO_GERAL.
        columns.addRow(customer.footer(), rowTopMm, QStringLiteral("dbTotalCliente"),
                       namedRow(salesTotalRow(QStringLiteral("Total Cliente:"), columns, customerTotals,
                                              "PRAZO_MEDIO_GERAL_CLIENTE"),
                                QStringLiteral("lblTotalCliente")));
        drill.mark(captionOf(customer.footer(), QStringLiteral("lblTotalCliente")),
                   QStringLiteral("Total Cliente:"), keysOf(rows, {Key::Customer}), customerTotals);
        addMarginLine(columns, customer.footer(), rowTopMm + style::lineMm,
                      QStringLiteral("dbPERC_MARGEM_CLIENTE_"), customerTotals);
        // Room for two lines, the totals and the margin below them: rowMm covers the first line
        // with its gaps and lineMm the second.
        customer.footer().setHeightMm(rowMm + style::lineMm);
    }
    report::Band& detail = report.addDetail(QStringLiteral("detalhe"), style::lineMm);
    columns.addFields(detail, 0, QStringLiteral("db"));
    drill.markDetail(detail, rows, keysOf(rows, {Key::Customer, Key::Product, Key::Unit}));

    // Summary: "Total Geral:", the returns and bonus shipments of the
    // period, the cost of those bonus shipments, and "Total Líquido:", the
    // net of them all.
    report::Band& summary = report.addSummary(QStringLiteral("resumo"), 0);
    parts.summary = &summary;
    columns.addRow(summary, 1, QStringLiteral("dbTotalGeral"),
                   namedRow(salesTotalRow(QStringLiteral("Total Geral:"), columns, totalsOf(totals),
                                          "PRAZO_MEDIO_GERAL"),
                            QStringLiteral("lblTotalGeral")));
    drill.mark(captionOf(summary, QStringLiteral("lblTotalGeral")), QStringLiteral("Total Geral:"),
               keysOf(rows, {}), totalsOf(totals));
    // Where the returns start: 1 mm, then a row of lineMm + 1, so lineMm + 2 from the top. By
    // customer the margin line pushes it down by one more lineMm.
    double subTop = 1 + rowMm;
    if (form.cliente) {
        addMarginLine(columns, summary, 1 + style::lineMm, QStringLiteral("dbPERC_MARGEM_"),
                      totalsOf(totals));
        subTop += style::lineMm;
    }
    const DevolucaoSubReport returns = addDevolucaoSubReport(summary, subTop, columns, form, pipelines);
    parts.typeFooter = returns.typeFooter;
    parts.typeCaption = returns.typeCaption;
    // Nothing has been read yet at this point, so the net has to be worked out when it prints. It
    // needs both accumulators complete, which is why it stands after the returns subreport in the
    // summary.
    const TotalsSource net = netOf(totalsOf(totals), *returns.totals);
    addBonusCostLine(summary, subTop + 1.5, columns, QStringLiteral("Custo das Bonificações:"),
                     *returns.totals);
    auto& region = summary.add<report::Region>(QStringLiteral("regiaoLiquido"));
    // Two lines and the gap above them fit exactly: the second starts at rowTopMm + lineMm and
    // ends at rowTopMm + 2 * lineMm.
    region.setGeometry(0, subTop + 1.5, width, 2 * style::lineMm + rowTopMm);
    columns.addRow(region, rowTopMm, QStringLiteral("vTotalLiquido"),
                   captionedRow(QStringLiteral("Total Líquido:"), {figureCells(columns, net)}));
    columns.addRow(region, rowTopMm + style::lineMm, QStringLiteral("vTotalLiquido2_"),
                   {marginCell(19, net, style::percentualLinha)});
    // The region's top and height plus one more rowTopMm below it. A line added to the region has
    // to be added here and in its geometry.
    summary.setHeightMm(subTop + 1.5 + 2 * style::lineMm + 2 * rowTopMm);
    return parts;
}

} // namespace statement
