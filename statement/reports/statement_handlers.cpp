#include "statement/reports/statement_handlers.h"

#include "platform/db/query.h"
#include "platform/report/report.h"
#include "statement/report_inputs.h"
#include "statement/reports/report_pipelines.h"
#include "statement/statement_queries.h"

#include <functional>

namespace statement {
namespace {

// "Total " + the type of the query's current row + ":".
void setTypeCaption(report::Label& caption, db::Query& returns)
{
    caption.setText(
        QStringLiteral("Total %1:").arg(returns.field(QStringLiteral("DESCRICAO_TIPO")).asString()));
}

// Report start common to the six reports: logo once per form instance,
// the value marks and the filter captions of the run.
void startReport(const PageFurniture& furniture, ReportInputs& inputs)
{
    loadLogoOnce(*furniture.logo, inputs);
    setValueMarks(furniture, inputs.panelOptions());
    setHeaderCaptions(furniture, inputs.headerTexts());
}

// Report start of a returns report: all five marks are set here.
void startReturnsReport(const PageFurniture& furniture, ReportInputs& inputs)
{
    startReport(furniture, inputs);
    setSalesMarks(furniture, inputs.panelOptions().vendas);
}

void onBand(report::Report& report, const QString& band, std::function<void()> handler)
{
    report.findBand(band)->beforePrint = [handler = std::move(handler)](report::Band&) { handler(); };
}

void onStart(report::Report& report, std::function<void()> handler)
{
    report.beforePrint = [handler = std::move(handler)](report::Report&) { handler(); };
}

} // namespace

StatementHandlers::StatementHandlers(ReportInputs& inputs, ReportPipelines& pipelines,
                                     const StatementReportParts& parts)
    : totals(inputs), inputs_(inputs), pipelines_(pipelines), parts_(parts)
{
    bindEvents();
}

void StatementHandlers::bindEvents()
{
    report::Report& analitico = *parts_.analitico;
    onStart(analitico, [this] { PPR_ResultadoVendaBeforePrint(); });
    onBand(analitico, QStringLiteral("ppHeaderBand1"), [this] { ppHeaderBand1BeforePrint(); });
    onBand(analitico, QStringLiteral("ppGroupFooterBand2"), [this] { ppGroupFooterBand2BeforePrint(); });
    onBand(analitico, QStringLiteral("ppSummaryBand1"), [this] { ppSummaryBand1BeforePrint(); });
    onBand(analitico, QStringLiteral("ppGroupFooterBand3"), [this] { ppGroupFooterBand3BeforePrint(); });

    report::Report& sintetico = *parts_.sintetico;
    onStart(sintetico, [this] { PPR_ResultadoVendaSinteticoBeforePrint(); });
    onBand(sintetico, QStringLiteral("ppHeaderBand2"), [this] { ppHeaderBand2BeforePrint(); });
    onBand(sintetico, QStringLiteral("ppSummaryBand3"), [this] { ppSummaryBand3BeforePrint(); });
    onBand(sintetico, QStringLiteral("ppGroupFooterBand6"), [this] { ppGroupFooterBand6BeforePrint(); });

    report::Report& cliente = *parts_.sinteticoCliente;
    onStart(cliente, [this] { PPR_ResultadoVendaSinteticoClienteBeforePrint(); });
    onBand(cliente, QStringLiteral("ppHeaderBand3"), [this] { ppHeaderBand3BeforePrint(); });
    onBand(cliente, QStringLiteral("ppSummaryBand4"), [this] { ppSummaryBand4BeforePrint(); });
    onBand(cliente, QStringLiteral("ppGroupFooterBand4"), [this] { ppGroupFooterBand4BeforePrint(); });

    onStart(*parts_.devAnalitico, [this] { ppReportDevAnaliticoBeforePrint(); });
    onBand(*parts_.devAnalitico, QStringLiteral("ppGroupFooterBand8"),
           [this] { ppGroupFooterBand8BeforePrint(); });
    onStart(*parts_.devSintetico, [this] { ppReportDevSinteticoBeforePrint(); });
    onBand(*parts_.devSintetico, QStringLiteral("ppGroupFooterBand9"),
           [this] { ppGroupFooterBand9BeforePrint(); });
    onStart(*parts_.devSinteticoCliente, [this] { ppReportDevSinteticoClienteBeforePrint(); });
    onBand(*parts_.devSinteticoCliente, QStringLiteral("ppGroupFooterBand10"),
           [this] { ppGroupFooterBand10BeforePrint(); });
}

void StatementHandlers::PPR_ResultadoVendaBeforePrint()
{
    totals.AbriuResumo = false;
    startReport(parts_.analiticoParts.furniture, inputs_);
    const bool byDate = inputs_.panelOptions().agruparData;
    parts_.analiticoParts.dateGroup->header().setVisible(byDate);
    parts_.analiticoParts.dateGroup->footer().setVisible(byDate);
    // Grouped by date, the dates with returns alone print too.
    pipelines_.relatorio.setReturnDates(byDate);
}

void StatementHandlers::ppHeaderBand1BeforePrint()
{
    setSalesMarks(parts_.analiticoParts.furniture, inputs_.panelOptions().vendas);
}

void StatementHandlers::ppGroupFooterBand2BeforePrint()
{
    totals.restrictReturnsToDate(pipelines_.relatorio.date());
}

void StatementHandlers::ppSummaryBand1BeforePrint()
{
    totals.openPeriodTotals(*parts_.analiticoParts.periodReturns);
}

void StatementHandlers::ppGroupFooterBand3BeforePrint()
{
    setTypeCaption(*parts_.analiticoParts.typeCaption, inputs_.queries().Q_Devolucoes);
}

} // namespace statement

namespace statement {

void StatementHandlers::PPR_ResultadoVendaSinteticoBeforePrint()
{
    totals.AbriuResumo = false;
    startReport(parts_.sinteticoParts.furniture, inputs_);
}

void StatementHandlers::ppHeaderBand2BeforePrint()
{
    setSalesMarks(parts_.sinteticoParts.furniture, inputs_.panelOptions().vendas);
}

void StatementHandlers::ppSummaryBand3BeforePrint()
{
    totals.openSyntheticReturns(inputs_.queries().Q_DevolucaoSintetico);
}

void StatementHandlers::ppGroupFooterBand6BeforePrint()
{
    setTypeCaption(*parts_.sinteticoParts.typeCaption, inputs_.queries().Q_DevolucaoSintetico);
}

void StatementHandlers::PPR_ResultadoVendaSinteticoClienteBeforePrint()
{
    totals.AbriuResumo = false;
    startReport(parts_.sinteticoClienteParts.furniture, inputs_);
}

void StatementHandlers::ppHeaderBand3BeforePrint()
{
    setSalesMarks(parts_.sinteticoClienteParts.furniture, inputs_.panelOptions().vendas);
}

void StatementHandlers::ppSummaryBand4BeforePrint()
{
    totals.openSyntheticReturns(inputs_.queries().Q_DevolucaoSinteticoCliente);
}

void StatementHandlers::ppGroupFooterBand4BeforePrint()
{
    setTypeCaption(*parts_.sinteticoClienteParts.typeCaption, inputs_.queries().Q_DevolucaoSinteticoCliente);
}

void StatementHandlers::ppReportDevAnaliticoBeforePrint()
{
    totals.AbriuResumo = false;
    startReturnsReport(parts_.devAnaliticoParts.furniture, inputs_);
}

void StatementHandlers::ppReportDevSinteticoBeforePrint()
{
    totals.AbriuResumo = false;
    startReturnsReport(parts_.devSinteticoParts.furniture, inputs_);
}

void StatementHandlers::ppReportDevSinteticoClienteBeforePrint()
{
    totals.AbriuResumo = false;
    startReturnsReport(parts_.devSinteticoClienteParts.furniture, inputs_);
}

void StatementHandlers::ppGroupFooterBand8BeforePrint()
{
    setTypeCaption(*parts_.devAnaliticoParts.typeCaption, inputs_.queries().Q_Devolucoes);
}

void StatementHandlers::ppGroupFooterBand9BeforePrint()
{
    setTypeCaption(*parts_.devSinteticoParts.typeCaption, inputs_.queries().Q_DevolucaoSintetico);
}

void StatementHandlers::ppGroupFooterBand10BeforePrint()
{
    setTypeCaption(*parts_.devSinteticoClienteParts.typeCaption,
                   inputs_.queries().Q_DevolucaoSinteticoCliente);
}

} // namespace statement
