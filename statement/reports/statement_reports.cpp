/*
 * Owns the six statement reports, three of sales and three of returns, with the pipelines that
 * feed them and the handlers that act while they print. Everything is built once in the
 * constructor; callers then fetch a report by type and side, or by name. The references and
 * pointers handed out stay valid only as long as the StatementReports object.
 */
#include "statement/reports/statement_reports.h"

#include "platform/report/report.h"
#include "statement/reports/analitico_report.h"
#include "statement/reports/chart_page.h"
#include "statement/reports/report_pipelines.h"
#include "statement/reports/statement_handlers.h"

#include <array>

namespace statement {

struct StatementReports::Impl {
    // build() runs inside the initializer of handlers, so it may use only members declared before
    // it: the reports and the pipelines.
    explicit Impl(ReportInputs& inputs) : pipelines(inputs.queries()), handlers(inputs, pipelines, build())
    {
        for (auto* report : all()) {
            report->allowPrintToFile = true;
            report->thumbnails = true;
        }
        // Decided once, at construction: a later change of the request's charts option does not
        // add or remove the pages. Only the sales reports get one.
        if (inputs.request().charts) {
            addChartPage(analitico, inputs, ReportType::Analitico);
            addChartPage(sintetico, inputs, ReportType::Sintetico);
            addChartPage(sinteticoCliente, inputs, ReportType::SinteticoCliente);
        }
    }

    StatementReportParts build()
    {
        StatementReportParts parts;
        parts.analitico = &analitico;
        parts.analiticoParts = buildAnalitico(analitico, pipelines);
        parts.sintetico = &sintetico;
        parts.sinteticoParts = buildSintetico(sintetico, SinteticoForm::Produto, pipelines);
        parts.sinteticoCliente = &sinteticoCliente;
        parts.sinteticoClienteParts = buildSintetico(sinteticoCliente, SinteticoForm::Cliente, pipelines);
        parts.devAnalitico = &devAnalitico;
        parts.devAnaliticoParts = buildDevolucaoReport(devAnalitico, ReportType::Analitico, pipelines);
        parts.devSintetico = &devSintetico;
        parts.devSinteticoParts = buildDevolucaoReport(devSintetico, ReportType::Sintetico, pipelines);
        parts.devSinteticoCliente = &devSinteticoCliente;
        parts.devSinteticoClienteParts =
            buildDevolucaoReport(devSinteticoCliente, ReportType::SinteticoCliente, pipelines);
        return parts;
    }

    std::array<report::Report*, 6> all()
    {
        return {&analitico,    &sintetico,    &sinteticoCliente,
                &devAnalitico, &devSintetico, &devSinteticoCliente};
    }

    // Members are constructed in this order and destroyed in reverse. The reports and pipelines
    // must stay above handlers, which is built from them and goes first. The names are the ones
    // find() compares.
    report::Report analitico{QStringLiteral("PPR_ResultadoVenda")};
    report::Report sintetico{QStringLiteral("PPR_ResultadoVendaSintetico")};
    report::Report sinteticoCliente{QStringLiteral("PPR_ResultadoVendaSinteticoCliente")};
    report::Report devAnalitico{QStringLiteral("ppReportDevAnalitico")};
    report::Report devSintetico{QStringLiteral("ppReportDevSintetico")};
    report::Report devSinteticoCliente{QStringLiteral("ppReportDevSinteticoCliente")};
    ReportPipelines pipelines;
    StatementHandlers handlers;
};

StatementReports::StatementReports(ReportInputs& inputs) : impl_(std::make_unique<Impl>(inputs)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
StatementReports::~StatementReports() = default;

report::Report& StatementReports::salesReport(ReportType type)
{
    // The last type leaves the switch for the final return, so every path returns a report; with
    // no default, a compiler can warn of a type not handled.
    switch (type) {
    case ReportType::Analitico:
        return impl_->analitico;
    case ReportType::Sintetico:
        return impl_->sintetico;
    case ReportType::SinteticoCliente:
        break;
    }
    return impl_->sinteticoCliente;
}

report::Report& StatementReports::returnsReport(ReportType type)
{
    switch (type) {
    case ReportType::Analitico:
        return impl_->devAnalitico;
    case ReportType::Sintetico:
        return impl_->devSintetico;
    case ReportType::SinteticoCliente:
        break;
    }
    return impl_->devSinteticoCliente;
}

// Case is ignored, so "ppr_resultadovenda" finds the analytic report; the whole name must match,
// and an unknown one gives nullptr. Although the method is const, the report it returns can be
// changed.
report::Report* StatementReports::find(const QString& name) const
{
    for (auto* report : impl_->all())
        if (report->name().compare(name, Qt::CaseInsensitive) == 0)
            return report;
    return nullptr;
}

} // namespace statement
