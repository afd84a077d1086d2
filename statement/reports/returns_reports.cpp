/*
 * Builds the report that prints returns alone, in three forms that share one layout and differ by
 * ReportType. buildDevolucaoReport sets the pipeline, then adds the type group, the customer group
 * where the form has one, the detail and the summary. Each total row gets accumulators of its own,
 * and the same figures and masks go both to the printed row and to its drill key, so the two
 * agree. The returned parts let the caller reach the page furniture and the type total afterwards.
 */
#include "statement/reports/returns_reports.h"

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

// A text line of 3 mm with 0.5 mm above and below it makes the 4 mm row.
constexpr double rowTopMm = 0.5;
constexpr double rowMm = style::lineMm + 1;
const QString quantidadeAnalitico = QStringLiteral("#,##0.00");

// The customer form leaves the switch for the final return, so every path yields a pipeline. The
// result refers to a member of `pipelines`, which must outlive the report that reads from it.
report::QueryPipeline& pipelineOf(ReportType type, ReportPipelines& pipelines)
{
    switch (type) {
    case ReportType::Analitico:
        return pipelines.devolucoes;
    case ReportType::Sintetico:
        return pipelines.devolucaoSintetico;
    case ReportType::SinteticoCliente:
        break;
    }
    return pipelines.devolucaoSinteticoCliente;
}

// The masks of the footers and the summary where they differ from the
// detail's: the unit net sale with two decimals, and the analytic form's
// summary with its own.
std::map<int, QString> totalMasks(ReportType type, bool summary)
{
    // Keys are column numbers counted from 1 in the order of devolucaoReportColumns, so 15 is
    // VENDA_LIQUIDA1. Inserting or moving a column there means renumbering here.
    std::map<int, QString> masks{{15, style::preco}};
    if (summary && type == ReportType::Analitico) {
        // Price (6) and unit cost (16) are not listed and keep the detail's masks. Commission (9)
        // goes from three decimals in the detail to two here, while weight (4) gets a mask with
        // three below.
        for (int column : {3, 5, 7, 8, 9, 10, 11, 12, 13, 14, 17})
            masks[column] = QStringLiteral("#,##0.00");
        masks[4] = QStringLiteral("#,###0.000");
    }
    return masks;
}

} // namespace

// The order of the entries sets the column numbers that totalMasks uses. The forms differ only in
// the quantity mask, two decimals for the analytic form and none for the others, and in how three
// headings are stacked. The description has no heading of its own.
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

// The order of the calls matters: the type group is added before the customer group, which breaks
// within it, and the header's height is set once its content is known. The drill table takes its
// form number straight from the value of ReportType, so that enum must keep to the numbering of
// DrillTable::form.
DevolucaoParts buildDevolucaoReport(report::Report& report, ReportType type, ReportPipelines& pipelines)
{
    const bool analitico = type == ReportType::Analitico;
    const bool cliente = type == ReportType::SinteticoCliente;
    DevolucaoParts parts;
    parts.furniture = addPageFurniture(report);
    report.twoPass = false;
    report.outline = true;
    report.setPipeline(&pipelineOf(type, pipelines));
    const report::ColumnTable columns = devolucaoReportColumns(type);

    // Caption (and, but for the analytic form, the headings) on every page.
    report::Band& header = *parts.furniture.header;
    // The caption starts at 48.5 mm, below the shared header. Without headings, as in the analytic
    // form, the band ends at 53 mm; otherwise the height that addHeadings returns is added.
    double top = parts.furniture.contentTopMm + rowTopMm;
    addCaption(header, QStringLiteral("lblDevolucoes"), QStringLiteral("Devoluções / Bonificações"), 0, top,
               100);
    top += rowMm;
    if (!analitico)
        top += columns.addHeadings(header, top, QStringLiteral("lblColuna"), style::headingFont());
    header.setHeightMm(top + rowTopMm);

    report::Group& tipo = report.addGroup(QStringLiteral("grupoTipo"), QStringLiteral("DESCRICAO_TIPO"),
                                          QStringLiteral("cabecalhoTipo"), QStringLiteral("rodapeTipo"));
    // Here the analytic form prints its headings, repeated for each type, and they push the type's
    // caption down by their height.
    double tipoTop = 1;
    if (analitico)
        tipoTop +=
            columns.addHeadings(tipo.header(), tipoTop, QStringLiteral("lblColuna"), style::headingFont());
    addCaptionField(tipo.header(), QStringLiteral("DESCRICAO_TIPO"), 0, tipoTop, 120);
    tipo.header().setHeightMm(tipoTop + rowMm);

    // The lines total returns of several movement dates (the analytic
    // form's types run across dates): each total spans its rows' dates.
    const DrillMarker drill({true, static_cast<int>(type), true, analitico, {}}, columns);
    const report::DataPipeline& rows = pipelineOf(type, pipelines);
    // Adds one total row to a band and makes it drillable. A null group totals the whole report.
    // The lambda captures locals by reference, so it may only be called during the build.
    const auto totalRow = [&](const QString& caption, const QString& name, report::Band& band,
                              report::Group* group, std::vector<KeyField> keys, bool summary) {
        const auto& totals = report.addAccumulator<TotalsAccumulator>(group, columns);
        // Must stay a reference to the report's own object: the drill key keeps its address and
        // reads it when the line is laid out. Only the analytic form passes it on.
        const auto& dates = report.addAccumulator<DateSpan>(group, "DATA_MOVIMENTO");
        std::vector<Cell> row =
            captionedRow(caption, {figureCells(columns, totalsOf(totals), totalMasks(type, summary))});
        // The name has to be set before addRow creates the label, because labelIn finds the label
        // by it.
        row.front().name = QStringLiteral("lblTotal") + name;
        columns.addRow(band, summary ? 1 : rowTopMm, QStringLiteral("calc") + name, row);
        report::Label& label = *labelIn(band, row.front().name);
        drill.mark(label.drillKey, caption, keysOf(rows, std::move(keys), analitico ? &dates : nullptr),
                   totalsOf(totals), totalMasks(type, summary));
        return &label;
    };
    if (cliente) {
        report::Group& customer =
            report.addGroup(QStringLiteral("grupoCliente"), QStringLiteral("DESCRICAO_CLIENTE"),
                            QStringLiteral("cabecalhoCliente"), QStringLiteral("rodapeCliente"));
        addCaption(customer.header(), QStringLiteral("lblCliente"), QStringLiteral("Cliente:"), 0, rowTopMm,
                   12);
        addCaptionField(customer.header(), QStringLiteral("DESCRICAO_CLIENTE"), 12, rowTopMm, 150);
        customer.header().setHeightMm(rowMm);
        customer.footer().setHeightMm(rowMm);
        // Both keys are needed, since the same customer can appear under more than one type.
        totalRow(QStringLiteral("Total Cliente"), QStringLiteral("Cliente"), customer.footer(), &customer,
                 {Key::Type, Key::Customer}, false);
    }

    report::Band& detail = report.addDetail(QStringLiteral("detalhe"), style::lineMm);
    columns.addFields(detail, 0, QStringLiteral("db"));
    drill.markDetail(detail, rows,
                     keysOf(rows, {Key::Date, Key::Type, Key::Customer, Key::Product, Key::Unit}));

    // The type footer and its caption label are handed back so that the caller can still change
    // them after the build.
    tipo.footer().setHeightMm(rowMm);
    parts.typeFooter = &tipo.footer();
    parts.typeCaption = totalRow(QStringLiteral("Total Tipo Devolução"), QStringLiteral("TipoDevolucao"),
                                 tipo.footer(), &tipo, {Key::Type}, false);

    // No keys are set, so the line takes every return; in the analytic form the date span still
    // limits it to the dates of the printed rows.
    totalRow(QStringLiteral("Total Devoluções/Bonificações"), QStringLiteral("Devolucoes"),
             report.addSummary(QStringLiteral("resumo"), rowMm + 1), nullptr, {}, true);
    return parts;
}

} // namespace statement
