/*
 * Binds the before-print events of the six statement reports to the code that fills in captions,
 * marks and totals. The constructor binds them once; afterwards the reports call back while they
 * print, so the handlers read the request and the queries' current rows at that moment. The
 * handlers hold references into this object and its copy of the parts.
 */
#include "statement/reports/statement_handlers.h"

#include "platform/db/query.h"
#include "platform/report/report.h"
#include "statement/reports/report_pipelines.h"
#include "statement/run/report_inputs.h"
#include "statement/run/statement_queries.h"

namespace statement {

// The handlers capture this and references into parts_, so the object has to stay at its address
// for as long as the reports can print. Binding comes last, when the members are set.
StatementHandlers::StatementHandlers(ReportInputs& inputs, ReportPipelines& pipelines,
                                     const StatementReportParts& parts)
    : totals(inputs), inputs_(inputs), pipelines_(pipelines), parts_(parts)
{
    bindEvents();
}

void StatementHandlers::onStart(report::Report& report, const PageFurniture& furniture, bool returnsReport,
                                std::function<void()> more)
{
    // The flag is put back at each start because totals outlives a single printing. The furniture
    // is captured by reference and must therefore be one held in parts_, not a temporary.
    report.beforePrint = [this, &furniture, returnsReport, more = std::move(more)](report::Report&) {
        totals.AbriuResumo = false;
        loadLogoOnce(*furniture.logo, inputs_);
        setValueMarks(furniture, inputs_.request());
        setHeaderCaptions(furniture, inputs_.headerTexts());
        if (returnsReport)
            setSalesMarks(furniture, inputs_.request().sales);
        if (more)
            more();
    };
    if (!returnsReport)
        furniture.header->beforePrint = [this, &furniture](report::Band&) {
            setSalesMarks(furniture, inputs_.request().sales);
        };
}

void StatementHandlers::onTypeFooter(report::Band& footer, report::Label& caption, db::Query& returns)
{
    // The type is read when the footer prints, from the row the query stands on then: a type "X"
    // gives "Total X:".
    footer.beforePrint = [&caption, &returns](report::Band&) {
        caption.setText(
            QStringLiteral("Total %1:").arg(returns.field(QStringLiteral("DESCRICAO_TIPO")).asString()));
    };
}

void StatementHandlers::bindEvents()
{
    StatementQueries& queries = inputs_.queries();

    const AnaliticoParts& analitico = parts_.analiticoParts;
    onStart(*parts_.analitico, analitico.furniture, false, [this, &analitico] {
        // The billing dates print only when the sales are grouped by them;
        // then the dates with returns alone print too.
        const bool byDate = inputs_.request().groupByDate;
        analitico.dateGroup->header().setVisible(byDate);
        analitico.dateGroup->footer().setVisible(byDate);
        // Has to be set at the start, before the pipeline's first() reads it and builds its rows.
        pipelines_.relatorio.setReturnDates(byDate);
    });
    // The date comes from the pipeline, not from the sales query, so it also holds for a date with
    // returns alone.
    analitico.dateGroup->footer().beforePrint = [this](report::Band&) {
        totals.restrictReturnsToDate(pipelines_.relatorio.date());
    };
    analitico.summary->beforePrint = [this, &analitico](report::Band&) {
        totals.openPeriodTotals(*analitico.periodReturns);
    };
    onTypeFooter(*analitico.typeFooter, *analitico.typeCaption, queries.Q_Devolucoes);

    const struct {
        report::Report* report;
        const SinteticoParts* parts;
        db::Query* returns;
    } synthetic[] = {
        {parts_.sintetico, &parts_.sinteticoParts, &queries.Q_DevolucaoSintetico},
        {parts_.sinteticoCliente, &parts_.sinteticoClienteParts, &queries.Q_DevolucaoSinteticoCliente},
    };
    for (const auto& form : synthetic) {
        onStart(*form.report, form.parts->furniture, false);
        // The query pointer is copied into the handler, because the local table is gone by the
        // time the summary prints.
        form.parts->summary->beforePrint = [this, returns = form.returns](report::Band&) {
            totals.openSyntheticReturns(*returns);
        };
        onTypeFooter(*form.parts->typeFooter, *form.parts->typeCaption, *form.returns);
    }

    // These reports use the same returns queries as the subreports of the sales reports above.
    const struct {
        report::Report* report;
        const DevolucaoParts* parts;
        db::Query* returns;
    } returnsOnly[] = {
        {parts_.devAnalitico, &parts_.devAnaliticoParts, &queries.Q_Devolucoes},
        {parts_.devSintetico, &parts_.devSinteticoParts, &queries.Q_DevolucaoSintetico},
        {parts_.devSinteticoCliente, &parts_.devSinteticoClienteParts, &queries.Q_DevolucaoSinteticoCliente},
    };
    for (const auto& form : returnsOnly) {
        onStart(*form.report, form.parts->furniture, true);
        onTypeFooter(*form.parts->typeFooter, *form.parts->typeCaption, *form.returns);
    }
}

} // namespace statement
