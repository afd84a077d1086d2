#include "statement/reports/returns_reports.h"

#include "platform/report/report.h"
#include "statement/reports/column_layout.h"
#include "statement/reports/report_pipelines.h"
#include "statement/reports/report_style.h"

namespace statement {
namespace {

using report::Cell;
using Kind = ColumnSpec::Kind;

constexpr double rowTopMm = 0.5;
constexpr double rowMm = style::lineMm + 1;
const QString quantidadeAnalitico = QStringLiteral("#,##0.00");
const QString somaAnalitico = QStringLiteral("#,##0.00");

struct Form {
    FurnitureNames furniture;
    report::QueryPipeline ReportPipelines::*returns;
    int band; // number of the type group's bands (ppGroupFooterBand8...)
};

const Form& formOf(ReportType type)
{
    const auto names = [](int n, const char* vendas, const char* transferencia, int value,
                          const char* empresas, const char* saida, const char* entrada, const char* linha) {
        return FurnitureNames{QStringLiteral("ppHeaderBand%1").arg(n),
                              QStringLiteral("ppFooterBand%1").arg(n),
                              QStringLiteral("ppImage%1").arg(n),
                              QString::fromLatin1(vendas),
                              QString::fromLatin1(transferencia),
                              QStringLiteral("cbValorGerencial%1").arg(value),
                              QStringLiteral("cbValorComercial%1").arg(value),
                              QStringLiteral("cbApurarICMS%1").arg(value),
                              QString::fromLatin1(empresas),
                              QString::fromLatin1(saida),
                              QString::fromLatin1(entrada),
                              QString::fromLatin1(linha)};
    };
    static const Form analitico{names(4, "myCheckBox1", "myCheckBox2", 1, "ppLabel540", "ppLabel863",
                                      "ppLabel864", "lblLinhaDevAnalitico"),
                                &ReportPipelines::devolucoes, 8};
    static const Form sintetico{names(5, "myCheckBox4", "myCheckBox5", 2, "ppLabel607", "ppLabel872",
                                      "ppLabel871", "lblLinhaDevSintetico"),
                                &ReportPipelines::devolucaoSintetico, 9};
    static const Form cliente{names(6, "myCheckBox7", "myCheckBox8", 4, "ppLabel685", "ppLabel880",
                                    "ppLabel879", "lblLinhaDevSinteticoCliente"),
                              &ReportPipelines::devolucaoSinteticoCliente, 10};
    switch (type) {
    case ReportType::Analitico:
        return analitico;
    case ReportType::Sintetico:
        return sintetico;
    case ReportType::SinteticoCliente:
        break;
    }
    return cliente;
}

// Sums and averages of a type or customer footer, restarting with it.
std::vector<Cell> footerCalcs()
{
    std::vector<Cell> cells{Cell::sum(3, QStringLiteral("QUANTIDADE")), Cell::sum(4, QStringLiteral("PESO")),
                            Cell::average(5, QStringLiteral("PESO_MEDIO"))};
    const std::pair<int, const char*> columns[] = {{7, "VENDA_BRUTA"},
                                                   {8, "FRETE"},
                                                   {9, "COMISSAO"},
                                                   {10, "ICMS"},
                                                   {11, "PIS_COFINS"},
                                                   {12, "STIPI"},
                                                   {13, "DESPESAS_ACESSORIAS"},
                                                   {14, "VENDA_LIQUIDA"},
                                                   {17, "CUSTO_TOTAL"}};
    for (const auto& [column, field] : columns)
        cells.push_back(Cell::sum(column, QString::fromLatin1(field)));
    return cells;
}

std::vector<Cell> withFields(std::vector<Cell> cells,
                             const std::vector<std::tuple<int, const char*, QString>>& fields)
{
    for (const auto& [column, field, mask] : fields)
        cells.push_back(Cell::field(column, QString::fromLatin1(field), mask));
    return cells;
}

// "Total Devoluções/Bonificações": the period's figures the synthetic
// returns statements carry on every row, or, for Q_Devolucoes (whose
// totals run within each date), sums over every row printed. The analytic
// form's column 15 stays empty: Q_Devolucoes has no unit net sale of the
// whole period, and a sum there would stand under a unit heading.
std::vector<Cell> summaryCells(ReportType type)
{
    const Cell caption = Cell::text(1, QStringLiteral("Total Devoluções/Bonificações"), 2);
    if (type == ReportType::Analitico) {
        std::vector<Cell> cells{caption, Cell::sum(3, QStringLiteral("QUANTIDADE"), somaAnalitico),
                                Cell::sum(4, QStringLiteral("PESO"), QStringLiteral("#,###0.000")),
                                Cell::average(5, QStringLiteral("PESO_MEDIO"), somaAnalitico)};
        const std::pair<int, const char*> sums[] = {{7, "VENDA_BRUTA"},
                                                    {8, "FRETE"},
                                                    {9, "COMISSAO"},
                                                    {10, "ICMS"},
                                                    {11, "PIS_COFINS"},
                                                    {12, "STIPI"},
                                                    {13, "DESPESAS_ACESSORIAS"},
                                                    {14, "VENDA_LIQUIDA"},
                                                    {17, "CUSTO_TOTAL"}};
        for (const auto& [column, field] : sums)
            cells.push_back(Cell::sum(column, QString::fromLatin1(field), somaAnalitico));
        return cells;
    }
    std::vector<std::tuple<int, const char*, QString>> fields{{3, "QUANTIDADE_GERAL", {}},
                                                              {4, "PESO_GERAL", {}},
                                                              {5, "PESO_MEDIO_GERAL", {}},
                                                              {6, "PRECO_GERAL", {}},
                                                              {7, "VENDA_BRUTA_GERAL", {}},
                                                              {8, "FRETE_GERAL", {}},
                                                              {9, "COMISSAO_GERAL", {}},
                                                              {10, "ICMS_GERAL", {}},
                                                              {11, "PIS_COFINS_GERAL", {}},
                                                              {12, "STIPI_GERAL", {}},
                                                              {13, "DESPESAS_ACESSORIAS_GERAL", {}},
                                                              {14, "TOTAL_VENDA_LIQUIDA_GERAL", {}},
                                                              {15, "VENDA_LIQUIDA_UNIT_GERAL", style::preco},
                                                              {17, "CUSTO_TOTAL_GERAL", {}}};
    if (type == ReportType::SinteticoCliente)
        fields.emplace_back(16, "CUSTO_TOTAL_GERAL1", style::valor);
    return withFields({caption}, fields);
}

} // namespace

report::ColumnTable devolucaoReportColumns(ReportType type)
{
    const bool analitico = type == ReportType::Analitico;
    return makeColumnTable({
        {{"Produto"}, "CODIGO_PRODUTO", {}, 9, Kind::Text, 2},
        {{}, "DESCRICAO_PRODUTO", {}, 40, Kind::WrappedText},
        {{"Qtde"}, "QUANTIDADE", analitico ? quantidadeAnalitico : style::quantidade, 13},
        {{"Peso"}, "PESO", style::valor, 16},
        {{"Peso", "Médio"}, "PESO_MEDIO", style::preco, 12},
        {{"Preço", "Venda"}, "PRECO", style::preco, 13},
        {{"Venda", "Bruta"}, "VENDA_BRUTA", style::preco, 17},
        {{"Frete"}, "FRETE", style::preco, 14},
        {{"Comissão"}, "COMISSAO", style::valor, 15},
        {{"ICMS"}, "ICMS", style::preco, 15},
        {{"PIS/  ", "COFINS"}, "PIS_COFINS", style::preco, 15},
        {{"ST/IPI"}, "STIPI", style::preco, 14},
        {{"Despesas", "Acessórias"}, "DESPESAS_ACESSORIAS", style::preco, 14},
        {analitico ? QStringList{"Valor Total", "Líquida", "Venda"}
                   : QStringList{"Valor Total", "Venda", "Líquida"},
         "TOTAL_VENDA_LIQUIDA", style::preco, 18},
        {{"Venda", "Liquida", "Unitário"}, "VENDA_LIQUIDA1", style::valor, 14},
        {analitico ? QStringList{"Unitário", "Custo"} : QStringList{"Custo", "Unitário"}, "CUSTO",
         style::valor, 14},
        {analitico ? QStringList{"Total", "Custo"} : QStringList{"Custo", "Total"}, "CUSTO_TOTAL",
         style::preco, 16},
    });
}

DevolucaoParts buildDevolucaoReport(report::Report& report, ReportType type, ReportPipelines& pipelines)
{
    const Form& form = formOf(type);
    const bool analitico = type == ReportType::Analitico;
    const bool cliente = type == ReportType::SinteticoCliente;
    DevolucaoParts parts;
    parts.furniture = addPageFurniture(report, form.furniture);
    report.twoPass = false;
    report.outline = true;
    report.setPipeline(&(pipelines.*form.returns));
    const report::ColumnTable columns = devolucaoReportColumns(type);

    // Caption (and, but for the analytic form, the headings) on every page.
    report::Band& header = *parts.furniture.header;
    double top = parts.furniture.contentTopMm + rowTopMm;
    addCaption(header, QStringLiteral("lblDevolucoes"), QStringLiteral("Devoluções / Bonificações"), 0, top,
               100);
    top += rowMm;
    if (!analitico)
        top += columns.addHeadings(header, top, QStringLiteral("lblColuna"), style::headingFont());
    header.setHeightMm(top + rowTopMm);

    const QString n = QString::number(form.band);
    report::Group& tipo =
        report.addGroup(QStringLiteral("ppGroup") + n, QStringLiteral("DESCRICAO_TIPO"),
                        QStringLiteral("ppGroupHeaderBand") + n, QStringLiteral("ppGroupFooterBand") + n);
    double tipoTop = 1;
    if (analitico)
        tipoTop +=
            columns.addHeadings(tipo.header(), tipoTop, QStringLiteral("lblColuna"), style::headingFont());
    addCaptionField(tipo.header(), QStringLiteral("DESCRICAO_TIPO"), 0, tipoTop, 120);
    tipo.header().setHeightMm(tipoTop + rowMm);

    if (cliente) {
        report::Group& customer =
            report.addGroup(QStringLiteral("ppGroup11"), QStringLiteral("DESCRICAO_CLIENTE"),
                            QStringLiteral("ppGroupHeaderBand11"), QStringLiteral("ppGroupFooterBand11"));
        addCaption(customer.header(), QStringLiteral("lblCliente"), QStringLiteral("Cliente:"), 0, rowTopMm,
                   12);
        addCaptionField(customer.header(), QStringLiteral("DESCRICAO_CLIENTE"), 12, rowTopMm, 150);
        customer.header().setHeightMm(rowMm);
        std::vector<Cell> cells = withFields(footerCalcs(), {{6, "PRECO_CLIENTE", {}},
                                                             {15, "VENDA_LIQUIDA_UNIT_CLIENTE", {}},
                                                             {16, "CUSTO_TOTAL_CLIENTE", style::valor}});
        cells.insert(cells.begin(), Cell::text(1, QStringLiteral("Total Cliente"), 2));
        customer.footer().setHeightMm(rowMm);
        columns.addRow(customer.footer(), rowTopMm, QStringLiteral("calcCliente"), cells, &customer);
    }

    columns.addFields(report.addDetail(QStringLiteral("ppDetailBand") + n, style::lineMm), 0,
                      QStringLiteral("db"));

    std::vector<std::tuple<int, const char*, QString>> typeFields{
        {15, "VENDA_LIQUIDA_UNIT_TIPO", style::preco}};
    if (!analitico)
        typeFields.emplace_back(6, "PRECO_DESC_TIPO", QString());
    if (cliente)
        typeFields.emplace_back(16, "CUSTO_TOTAL_DESC_TIPO", style::valor);
    std::vector<Cell> typeCells = withFields(footerCalcs(), typeFields);
    Cell caption = Cell::text(1, QStringLiteral("Total Tipo Devolução"), 2);
    caption.name = QStringLiteral("lblTotalTipoDevolucao");
    typeCells.insert(typeCells.begin(), caption);
    tipo.footer().setHeightMm(rowMm);
    columns.addRow(tipo.footer(), rowTopMm, QStringLiteral("calcTipo"), typeCells, &tipo);
    parts.typeCaption = report.find<report::Label>(caption.name);

    columns.addRow(report.addSummary(QStringLiteral("ppSummaryBand") + n, rowMm + 1), 1,
                   QStringLiteral("dbTotal"), summaryCells(type));
    return parts;
}

} // namespace statement
