/*
 * Gives report tests a statement form held in memory, whose filters are bound to the real queries.
 * Filters go in through setFilters, then run opens what a report type needs by way of
 * AbrirConsulta, and the report reads the open queries. Opened query names and logo loads are
 * recorded for tests to check.
 */
#include "tests/statement/reports/test_inputs.h"

#include "platform/core/error.h"
#include "platform/db/query.h"
#include "tests/sql/sql_test_session.h"

#include <QDate>

namespace statement::testing {

// Runs from the first of the month to today. Today is the database's date, not that of the machine
// running the test.
StatementFilters currentMonth(SqlTestSession& session)
{
    const QDate today = QDate::fromString(session.value("SELECT current_date::text"), Qt::ISODate);
    StatementFilters filters;
    filters.dataInicial = core::DateTime::fromDate(today.year(), today.month(), 1);
    filters.dataFinal = core::DateTime::fromDate(today.year(), today.month(), today.day());
    return filters;
}

TestInputs::TestInputs()
{
    texts = {QStringLiteral("(01) EMPRESA TESTE"), QStringLiteral("<Todas>"), QStringLiteral("<Todas>"),
             QStringLiteral("LINHA TESTE")};
    logo = QImage(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkRed);
    // Derives the panel options from the default filters, so the two agree before a test sets its
    // own.
    setFilters(filterValues);
}

void TestInputs::setFilters(const StatementFilters& filters)
{
    filterValues = filters;
    options.agruparData = filters.agruparFaturamento == 1;
    options.opcaoValor = static_cast<int>(filters.opcaoValor);
    options.recuperaIcms = filters.apurarIcms == 1;
    const bool vendas = filters.vendas == QLatin1String("V");
    const bool transferencia = filters.transferencia == QLatin1String("R");
    // Sales with transfers give 2 and transfers alone 1; sales alone, or neither, give 0.
    options.vendas = vendas && transferencia ? 2 : transferencia ? 1 : 0;
}

bool TestInputs::run(ReportType type)
{
    switch (type) {
    case ReportType::Analitico:
        // A filter left by an earlier report would hide returns from this one.
        queryObjects.Q_Devolucoes.close();
        queryObjects.Q_Devolucoes.clearFilter();
        AbrirConsulta(queryObjects.Q_Relatorio);
        AbrirConsulta(queryObjects.Q_Devolucoes);
        return queryObjects.Q_Relatorio.recordCount() > 0;
    case ReportType::Sintetico:
        // The returns are opened only when the sales have no rows.
        if (AbrirConsulta(queryObjects.Q_RelatorioSintetico).recordCount() > 0)
            return true;
        AbrirConsulta(queryObjects.Q_DevolucaoSintetico);
        return false;
    case ReportType::SinteticoCliente:
        break;
    }
    if (AbrirConsulta(queryObjects.Q_RelatorioSinteticoCliente).recordCount() > 0)
        return true;
    AbrirConsulta(queryObjects.Q_DevolucaoSinteticoCliente);
    return false;
}

db::Query& TestInputs::AbrirConsulta(db::Query& query)
{
    // Closed before binding, so that reopening reads with the current filter values.
    query.close();
    filterValues.bind(query);
    query.open();
    opened << query.name();
    return query;
}

QImage TestInputs::companyLogo()
{
    // Counted before the throw, so failed loads count too.
    ++logoLoads;
    if (logoFails)
        throw core::Error(QStringLiteral("logotipo inválido"));
    return logo;
}

} // namespace statement::testing
