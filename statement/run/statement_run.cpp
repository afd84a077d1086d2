/*
 * Carries a request from its checks to opened statements. prepare() refuses a bad request or
 * builds a snapshot with its lists read; open() then binds and opens the statements of the chosen
 * form and hands that snapshot over. The snapshot keeps request, lists and queries together, so
 * statements bound later through it use the same values as the run.
 */
#include "statement/run/statement_run.h"

#include "erp/routines.h"
#include "statement/run/run_checks.h"
#include "statement/run/statement_binding.h"

namespace statement {
namespace {

// Pointers to members, so the choice of form needs no queries object and can be applied to any
// snapshot's set.
struct FormStatements {
    db::Query StatementQueries::*sales;
    db::Query StatementQueries::*returns;
};

FormStatements statementsOf(ReportType type)
{
    switch (type) {
    case ReportType::Analitico:
        return {&StatementQueries::Q_Relatorio, &StatementQueries::Q_Devolucoes};
    case ReportType::Sintetico:
        return {&StatementQueries::Q_RelatorioSintetico, &StatementQueries::Q_DevolucaoSintetico};
    case ReportType::SinteticoCliente:
        break;
    }
    return {&StatementQueries::Q_RelatorioSinteticoCliente, &StatementQueries::Q_DevolucaoSinteticoCliente};
}

} // namespace

RunSnapshot::RunSnapshot(Request request) : request_(std::move(request)) {}

db::Query& RunSnapshot::AbrirConsulta(db::Query& query)
{
    bindStatement(query, request_, lists_.flags);
    query.open();
    return query;
}

QImage RunSnapshot::companyLogo()
{
    return GetCompanyLogo();
}

db::Query& RunSnapshot::salesStatement()
{
    // Follows the form stored by Run::open(), so it is meaningful once that has finished.
    return queries_.*statementsOf(chosen_.type).sales;
}

Run::Result Run::execute(const Request& request, const OpenWaiter& wait)
{
    std::variant<Run, Refusal> run = prepare(request);
    if (auto* refusal = std::get_if<Refusal>(&run))
        return *refusal;
    return std::get<Run>(run).open(wait);
}

// The checks that need no snapshot come first, so a bad warehouse or period is refused before any
// query object is built. The warehouse message wins when both are wrong.
std::variant<Run, Refusal> Run::prepare(const Request& request)
{
    if (auto refusal = checkCostWarehouse(request))
        return *refusal;
    if (auto refusal = checkPeriod(request))
        return *refusal;
    std::shared_ptr<RunSnapshot> snapshot(new RunSnapshot(request));
    // The lookups run on the snapshot's own queries; a refusal discards the snapshot with them.
    auto lists = readLists(request, snapshot->queries_);
    if (auto* refusal = std::get_if<Refusal>(&lists))
        return *refusal;
    snapshot->lists_ = std::move(std::get<RunLists>(lists));
    return Run(std::move(snapshot));
}

std::shared_ptr<RunSnapshot> Run::open(const OpenWaiter& wait)
{
    RunSnapshot& snapshot = *snapshot_;
    const ReportType type = snapshot.request_.reportType();
    const FormStatements statements = statementsOf(type);
    db::Query& sales = snapshot.queries_.*statements.sales;
    db::Query& returns = snapshot.queries_.*statements.returns;
    // Binding closes the query and sets its parameters, so it must come before the open. If the
    // wait throws, the exception leaves open() with the snapshot still held by the run.
    const auto open = [&](db::Query& query) {
        bindStatement(query, snapshot.request_, snapshot.lists_.flags);
        openStatement(query, wait);
    };
    open(sales);
    // The analytic report reads its returns by date; a period without sales
    // prints the returns alone (the synthetic reports otherwise open their
    // returns themselves).
    const bool withSales = !sales.isEmpty();
    if (type == ReportType::Analitico || !withSales)
        open(returns);
    snapshot.chosen_ = {type, withSales};
    // Without sales the returns were opened above, whatever the form, so their emptiness can be
    // read. With sales the test stops early and never touches returns that may still be closed.
    snapshot.nothingToReport_ = !withSales && returns.isEmpty();
    // The run gives its snapshot away, so open() can succeed once per run; a second call would
    // find a null pointer.
    return std::move(snapshot_);
}

QString nothingToReportText()
{
    return QStringLiteral("Não há vendas nem devoluções para os filtros informados.");
}

} // namespace statement
