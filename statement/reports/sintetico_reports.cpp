#include "statement/reports/sintetico_reports.h"

#include "platform/report/report.h"
#include "statement/reports/analitico_report.h"
#include "statement/reports/column_layout.h"
#include "statement/reports/report_pipelines.h"
#include "statement/reports/report_style.h"
#include "statement/reports/totals/statement_totals.h"

namespace statement {
namespace {

using report::Cell;
using report::Variable;

constexpr double rowTopMm = 0.5;
constexpr double rowMm = style::lineMm + 1;

// What sets one synthetic form apart from the other.
struct Form {
    FurnitureNames furniture;
    report::QueryPipeline ReportPipelines::*sales;
    report::QueryPipeline ReportPipelines::*returns;
    const SyntheticNetTotals* net;
    const char* subReport;
    const char* region;
    const char* summaryBand;
    const char* typeFooter;
    const char* detailBand;
    bool cliente;
};

const Form& formOf(SinteticoForm form)
{
    static const Form produto{
        {QStringLiteral("ppHeaderBand2"), QStringLiteral("ppFooterBand2"), QStringLiteral("ppImage2"),
         QStringLiteral("myCheckBoxVendasSintetico"), QStringLiteral("myCheckBoxTransferenciaSintetico"),
         QStringLiteral("cbValorGerencial3"), QStringLiteral("cbValorComercial3"),
         QStringLiteral("cbApurarICMS3"), QStringLiteral("ppLabel130"), QStringLiteral("ppLabel876"),
         QStringLiteral("ppLabel875"), QStringLiteral("lblLinhaSintetico")},
        &ReportPipelines::relatorioSintetico,
        &ReportPipelines::devolucaoSintetico,
        &sinteticoNetTotals,
        "ppSubReport3",
        "ppRegion2",
        "ppSummaryBand3",
        "ppGroupFooterBand6",
        "ppDetailBand2",
        false};
    static const Form cliente{{QStringLiteral("ppHeaderBand3"), QStringLiteral("ppFooterBand3"),
                               QStringLiteral("ppImage3"), QStringLiteral("myCheckBoxVendasSinteticoCli"),
                               QStringLiteral("myCheckBoxTransferenciaSinteticoCli"),
                               QStringLiteral("cbValorGerencial5"), QStringLiteral("cbValorComercial5"),
                               QStringLiteral("cbApurarICMS5"), QStringLiteral("ppLabel197"),
                               QStringLiteral("ppLabel884"), QStringLiteral("ppLabel883"),
                               QStringLiteral("lblLinhaSinteticoCliente")},
                              &ReportPipelines::relatorioSinteticoCliente,
                              &ReportPipelines::devolucaoSinteticoCliente,
                              &sinteticoClienteNetTotals,
                              "ppSubReport1",
                              "ppRegion3",
                              "ppSummaryBand4",
                              "ppGroupFooterBand4",
                              "ppDetailBand5",
                              true};
    return form == SinteticoForm::Cliente ? cliente : produto;
}

std::vector<Cell> totalGeral(const Form& form)
{
    return captionedRow(
        QStringLiteral("Total Geral:"),
        {fieldsFromColumn3(
            {"QUANTIDADE_GERAL", "PESO_GERAL", "PRECO_GERAL", "PRAZO_MEDIO_GERAL", "VENDA_BRUTA_GERAL",
             "FRETE_GERAL", "COMISSAO_GERAL", "ICMS_GERAL", "PIS_COFINS_GERAL", "STIPI_GERAL",
             "DESCONTO_GERAL", form.cliente ? "DESPESAS_ACESSORIAS_GERAL" : "DESP_ACESSORIAS_GERAL",
             "TOTAL_VENDA_LIQUIDA_GERAL", form.cliente ? "VENDA_LIQUIDA_UNIT_GERAL" : "VENDA_LIQUIDA_GERAL",
             "CUSTO_GERAL", "APURACAO_UNITARIO_GERAL", "APURACAO_GERAL", "PERCENTUAL_LUCRO_GERAL"})});
}

std::vector<Cell> totalCliente()
{
    return captionedRow(
        QStringLiteral("Total Cliente:"),
        {fieldsFromColumn3({"QUANTIDADE_CLIENTE", "PESO_CLIENTE", "PRECO_CLIENTE",
                            "PRAZO_MEDIO_GERAL_CLIENTE", "VENDA_BRUTA_CLIENTE", "FRETE_CLIENTE",
                            "COMISSAO_CLIENTE", "ICMS_CLIENTE", "PIS_COFINS_CLIENTE", "STIPI_CLIENTE",
                            "DESCONTO_CLIENTE", "DESPESAS_ACESSORIAS_CLIENTE", "TOTAL_VENDA_LIQUIDA_CLIENTE",
                            "VENDA_LIQUIDA_UNIT_CLIENTE", "CUSTO_CLIENTE", "APURACAO_UNITARIO_CLIENTE",
                            "APURACAO_CLIENTE", "PERCENTUAL_LUCRO_CLIENTE"})});
}

// "Total Líquido:" from the variables of the net totals (C or D).
std::vector<Cell> totalLiquido(const SyntheticNetTotals& net)
{
    const QString M = style::valor;
    return captionedRow(
        QStringLiteral("Total Líquido:"),
        {{Cell::variable(3, QString::fromLatin1(net.qtde), Variable::Type::Integer, style::quantidade)},
         currencyCells({{4, net.peso, M},
                        {7, net.vendaBruta, M},
                        {8, net.frete, M},
                        {9, net.comissao, M},
                        {10, net.icms, M},
                        {11, net.pisCofins, M},
                        {12, net.stipi, M},
                        {13, net.bonificacao, M},
                        {14, net.despesas, M},
                        {15, net.vendaLiquida, M},
                        {16, net.vendaLiquidaUni, M},
                        {17, net.custoUni, M},
                        {18, net.custo, M},
                        {19, net.margem, M},
                        {20, net.percLucro, style::preco}})});
}

// The returns subreport's columns; the by-customer form heads PIS/COFINS on
// one line.
report::ColumnTable devolucaoColumns(const report::ColumnTable& main, bool cliente)
{
    std::vector<PlacedColumn> columns = returnsColumnsThroughCost(
        style::quantidade, cliente ? QStringList{QStringLiteral("PIS/COFINS")}
                                   : QStringList{QStringLiteral("PIS/  "), QStringLiteral("COFINS")});
    columns.insert(columns.end(), {
                                      {18, {"Lucro", "Unitário"}, "APURACAO_UNITARIO", style::valor},
                                      {19, {"Lucro", "Total"}, "APURACAO", style::valor},
                                      {20, {"%"}, "PERCENTUAL_LUCRO", style::preco},
                                  });
    return placeUnder(main, columns);
}

std::vector<Cell> withFields(std::vector<Cell> cells, const std::vector<TotalCell>& fields)
{
    const std::vector<Cell> more = fieldCells(fields);
    cells.insert(cells.end(), more.begin(), more.end());
    return cells;
}

report::Label* addDevolucaoSubReport(report::Band& summary, double topMm, const report::ColumnTable& main,
                                     const Form& form, ReportPipelines& pipelines)
{
    auto& sub = summary.add<report::SubReport>(QString::fromLatin1(form.subReport));
    sub.setGeometry(0, topMm, main.spanWidthMm(1, main.size()), 1);
    sub.printWhenEmpty = false;
    report::Layout& layout = sub.layout();
    layout.setPipeline(&(pipelines.*form.returns));
    const report::ColumnTable columns = devolucaoColumns(main, form.cliente);
    const QString prefix = QString::fromLatin1(form.subReport);

    report::Band& title = layout.addTitle(prefix + QStringLiteral("Title"), 0);
    addCaption(title, prefix + QStringLiteral("Caption"), QStringLiteral("Devoluções / Bonificações"), 0, 1,
               100);
    title.setHeightMm(
        1 + rowMm +
        columns.addHeadings(title, 1 + rowMm, prefix + QStringLiteral("Heading"), style::headingFont()));

    report::Group& type =
        layout.addGroup(prefix + QStringLiteral("Tipo"), QStringLiteral("DESCRICAO_TIPO"),
                        prefix + QStringLiteral("TipoHeader"), QString::fromLatin1(form.typeFooter));
    addCaptionField(type.header(), QStringLiteral("DESCRICAO_TIPO"), 0, rowTopMm, 100);
    type.header().setHeightMm(rowMm);
    report::Group* customer = nullptr;
    if (form.cliente) {
        customer = &layout.addGroup(prefix + QStringLiteral("Cliente"), QStringLiteral("DESCRICAO_CLIENTE"),
                                    prefix + QStringLiteral("ClienteHeader"),
                                    prefix + QStringLiteral("ClienteFooter"));
        addCaption(customer->header(), prefix + QStringLiteral("ClienteCaption"), QStringLiteral("Cliente:"),
                   0, rowTopMm, 12);
        addCaptionField(customer->header(), QStringLiteral("DESCRICAO_CLIENTE"), 12, rowTopMm, 150);
        customer->header().setHeightMm(rowMm);
        std::vector<Cell> cells = withFields(returnsSums(), {{5, "PRECO_CLIENTE"},
                                                               {16, "VENDA_LIQUIDA_UNIT_CLIENTE"},
                                                               {17, "CUSTO_TOTAL_CLIENTE"},
                                                               {18, "APURACAO_UNITARIO_CLIENTE"},
                                                               {19, "APURACAO_CLIENTE"},
                                                               {20, "PERCENTUAL_LUCRO_CLIENTE"}});
        cells.insert(cells.begin(), Cell::text(1, QStringLiteral("Total Cliente:"), 2));
        customer->footer().setHeightMm(rowMm);
        columns.addRow(customer->footer(), rowTopMm, prefix + QStringLiteral("TotalCliente"), cells,
                       customer);
    }
    columns.addFields(layout.addDetail(prefix + QStringLiteral("Detail"), style::lineMm), 0, prefix);

    std::vector<Cell> typeCells = withFields(returnsSums(), {{5, "PRECO_DESC_TIPO"},
                                                               {16, "VENDA_LIQUIDA_UNIT_TIPO"},
                                                               {17, "CUSTO_TOTAL_DESC_TIPO"},
                                                               {18, "APURACAO_UNITARIO_DESC_TIPO"},
                                                               {20, "PERCENTUAL_LUCRO_TIPO"}});
    typeCells.push_back(form.cliente ? Cell::field(19, QStringLiteral("APURACAO_DESC_TIPO"))
                                     : Cell::sum(19, QStringLiteral("APURACAO")));
    Cell caption = Cell::text(1, QStringLiteral("Total Tipo Devolução:"), 2);
    caption.name = prefix + QStringLiteral("TotalTipoCaption");
    typeCells.insert(typeCells.begin(), caption);
    type.footer().setHeightMm(rowMm);
    columns.addRow(type.footer(), rowTopMm, prefix + QStringLiteral("TotalTipo"), typeCells, &type);

    columns.addRow(layout.addSummary(prefix + QStringLiteral("Summary"), rowMm), rowTopMm,
                   prefix + QStringLiteral("Total"),
                   withFields({Cell::text(1, QStringLiteral("Total Devoluções/Bonificações:"), 2)},
                              {{3, "QUANTIDADE_GERAL"},
                               {4, "PESO_GERAL"},
                               {5, "PRECO_GERAL"},
                               {7, "VENDA_BRUTA_GERAL"},
                               {8, "FRETE_GERAL"},
                               {9, "COMISSAO_GERAL"},
                               {10, "ICMS_GERAL"},
                               {11, "PIS_COFINS_GERAL"},
                               {12, "STIPI_GERAL"},
                               {14, "DESPESAS_ACESSORIAS_GERAL"},
                               {15, "TOTAL_VENDA_LIQUIDA_GERAL"},
                               {16, "VENDA_LIQUIDA_UNIT_GERAL"},
                               {17, "CUSTO_TOTAL_GERAL1"},
                               {18, "APURACAO_UNITARIO_GERAL"},
                               {19, "APURACAO_GERAL"},
                               {20, "PERCENTUAL_LUCRO_GERAL"}}));
    for (const auto& component : type.footer().components()) {
        if (component->name() == caption.name)
            return static_cast<report::Label*>(component.get());
    }
    return nullptr;
}

// A line under column 19 with a margin percentage ("0.00 %").
void addPercentLine(const report::ColumnTable& columns, report::Band& band, double topMm,
                    const QString& field)
{
    columns.addRow(band, topMm, QStringLiteral("db") + field + QStringLiteral("_"),
                   {Cell::field(19, field, style::percentualLinha)});
}

} // namespace

report::ColumnTable sinteticoColumns(SinteticoForm which)
{
    const bool cliente = which == SinteticoForm::Cliente;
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

SinteticoParts buildSintetico(report::Report& report, SinteticoForm which, ReportPipelines& pipelines)
{
    const Form& form = formOf(which);
    SinteticoParts parts;
    parts.furniture = addPageFurniture(report, form.furniture);
    report.twoPass = true;
    report.setPipeline(&(pipelines.*form.sales));
    const report::ColumnTable columns = sinteticoColumns(which);
    const double width = columns.spanWidthMm(1, columns.size());

    // The headings repeat on every page, under the filter block.
    report::Band& header = *parts.furniture.header;
    const double top = parts.furniture.contentTopMm + rowTopMm;
    header.setHeightMm(
        top + columns.addHeadings(header, top, QStringLiteral("lblColuna"), style::headingFont()) + rowTopMm);

    if (form.cliente) {
        report::Group& customer =
            report.addGroup(QStringLiteral("ppGroup5"), QStringLiteral("DESCRICAO_CLIENTE"),
                            QStringLiteral("ppGroupHeaderBand5"), QStringLiteral("ppGroupFooterBand5"));
        addCaption(customer.header(), QStringLiteral("lblCliente"), QStringLiteral("Cliente:"), 0, 1, 12);
        addCaptionField(customer.header(), QStringLiteral("DESCRICAO_CLIENTE"), 12, 1, 150);
        customer.header().setHeightMm(rowMm + 1);
        columns.addRow(customer.footer(), rowTopMm, QStringLiteral("dbTotalCliente"), totalCliente());
        addPercentLine(columns, customer.footer(), rowTopMm + style::lineMm,
                       QStringLiteral("PERC_MARGEM_CLIENTE"));
        customer.footer().setHeightMm(rowMm + style::lineMm);
    }
    columns.addFields(report.addDetail(QString::fromLatin1(form.detailBand), style::lineMm), 0,
                      QStringLiteral("db"));

    report::Band& summary = report.addSummary(QString::fromLatin1(form.summaryBand), 0);
    columns.addRow(summary, 1, QStringLiteral("dbTotalGeral"), totalGeral(form));
    double subTop = 1 + rowMm;
    if (form.cliente) {
        addPercentLine(columns, summary, 1 + style::lineMm, QStringLiteral("PERC_MARGEM"));
        subTop += style::lineMm;
    }
    parts.typeCaption = addDevolucaoSubReport(summary, subTop, columns, form, pipelines);
    auto& region = summary.add<report::Region>(QString::fromLatin1(form.region));
    region.setGeometry(0, subTop + 1.5, width, 2 * style::lineMm + rowTopMm);
    columns.addRow(region, rowTopMm, QStringLiteral("vTotalLiquido"), totalLiquido(*form.net));
    columns.addRow(region, rowTopMm + style::lineMm, QStringLiteral("vTotalLiquido2_"),
                   {Cell::variable(19, QString::fromLatin1(form.net->percMargem), Variable::Type::Currency,
                                   style::percentualLinha)});
    summary.setHeightMm(subTop + 1.5 + 2 * style::lineMm + 2 * rowTopMm);
    return parts;
}

} // namespace statement
