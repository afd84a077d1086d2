#include "statement/reports/returns_reports.h"

#include "platform/report/report.h"
#include "statement/reports/column_layout.h"
#include "statement/reports/report_pipelines.h"
#include "statement/reports/report_style.h"
#include "statement/reports/total_rows.h"
#include "statement/reports/totals/totals_accumulator.h"

namespace statement {
namespace {

using report::Cell;
using Kind = ColumnDefinition::Kind;

constexpr double rowTopMm = 0.5;
constexpr double rowMm = style::lineMm + 1;
const QString quantidadeAnalitico = QStringLiteral("#,##0.00");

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

// The masks of the footers and the summary where they differ from the
// detail's: the unit net sale with two decimals, and the analytic form's
// summary with its own.
std::map<int, QString> totalMasks(ReportType type, bool summary)
{
    std::map<int, QString> masks{{15, style::preco}};
    if (summary && type == ReportType::Analitico) {
        for (int column : {3, 5, 7, 8, 9, 10, 11, 12, 13, 14, 17})
            masks[column] = QStringLiteral("#,##0.00");
        masks[4] = QStringLiteral("#,###0.000");
    }
    return masks;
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

    const auto totalRow = [&](const QString& caption, const TotalsAccumulator& totals, bool summary) {
        return captionedRow(caption, {figureCells(columns, totalsOf(totals), totalMasks(type, summary))});
    };
    if (cliente) {
        report::Group& customer =
            report.addGroup(QStringLiteral("ppGroup11"), QStringLiteral("DESCRICAO_CLIENTE"),
                            QStringLiteral("ppGroupHeaderBand11"), QStringLiteral("ppGroupFooterBand11"));
        addCaption(customer.header(), QStringLiteral("lblCliente"), QStringLiteral("Cliente:"), 0, rowTopMm,
                   12);
        addCaptionField(customer.header(), QStringLiteral("DESCRICAO_CLIENTE"), 12, rowTopMm, 150);
        customer.header().setHeightMm(rowMm);
        customer.footer().setHeightMm(rowMm);
        columns.addRow(customer.footer(), rowTopMm, QStringLiteral("calcCliente"),
                       totalRow(QStringLiteral("Total Cliente"),
                                report.addAccumulator<TotalsAccumulator>(&customer, columns), false));
    }

    columns.addFields(report.addDetail(QStringLiteral("ppDetailBand") + n, style::lineMm), 0,
                      QStringLiteral("db"));

    std::vector<Cell> typeRow = totalRow(QStringLiteral("Total Tipo Devolução"),
                                         report.addAccumulator<TotalsAccumulator>(&tipo, columns), false);
    typeRow.front().name = QStringLiteral("lblTotalTipoDevolucao");
    tipo.footer().setHeightMm(rowMm);
    columns.addRow(tipo.footer(), rowTopMm, QStringLiteral("calcTipo"), typeRow);
    parts.typeCaption = labelIn(tipo.footer(), typeRow.front().name);

    columns.addRow(report.addSummary(QStringLiteral("ppSummaryBand") + n, rowMm + 1), 1,
                   QStringLiteral("dbTotal"),
                   totalRow(QStringLiteral("Total Devoluções/Bonificações"),
                            report.addAccumulator<TotalsAccumulator>(nullptr, columns), true));
    return parts;
}

} // namespace statement
