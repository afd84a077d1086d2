#include "statement/reports/statement_handlers.h"

#include "platform/db/query.h"
#include "platform/report/report.h"
#include "statement/report_inputs.h"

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

} // namespace

StatementHandlers::StatementHandlers(ReportInputs& inputs, const StatementReportParts& parts)
    : totals(inputs), inputs_(inputs), parts_(parts)
{
    bindEvents();
}

void StatementHandlers::bindEvents()
{
    report::Report& analitico = *parts_.analitico;
    analitico.beforePrint = [this](report::Report&) { PPR_ResultadoVendaBeforePrint(); };
    parts_.analiticoParts.furniture.header->beforePrint = [this](report::Band&) {
        ppHeaderBand1BeforePrint();
    };
    parts_.analiticoParts.dateGroup->footer().beforePrint = [this](report::Band&) {
        ppGroupFooterBand2BeforePrint();
    };
    analitico.summary()->beforePrint = [this](report::Band&) { ppSummaryBand1BeforePrint(); };
    analitico.findBand(QStringLiteral("ppGroupFooterBand3"))->beforePrint = [this](report::Band&) {
        ppGroupFooterBand3BeforePrint();
    };
}

void StatementHandlers::PPR_ResultadoVendaBeforePrint()
{
    totals.DataDevolucao = core::DateTime();
    totals.AbriuResumo = false;
    startReport(parts_.analiticoParts.furniture, inputs_);
    const bool byDate = inputs_.panelOptions().agruparData;
    parts_.analiticoParts.dateGroup->header().setVisible(byDate);
    parts_.analiticoParts.dateGroup->footer().setVisible(byDate);
}

void StatementHandlers::ppHeaderBand1BeforePrint()
{
    setSalesMarks(parts_.analiticoParts.furniture, inputs_.panelOptions().vendas);
}

void StatementHandlers::ppGroupFooterBand2BeforePrint()
{
    totals.netTotalOfDate(*parts_.analitico);
}

void StatementHandlers::ppSummaryBand1BeforePrint()
{
    totals.openPeriodTotals();
}

void StatementHandlers::ppGroupFooterBand3BeforePrint()
{
    setTypeCaption(*parts_.analiticoParts.typeCaption, inputs_.queries().Q_Devolucoes);
}

} // namespace statement
