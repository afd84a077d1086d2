/*
 * Builds ready requests for the tests and runs them to the point where their reports can be
 * generated. Both month requests share monthRequest, and runRequest passes a request through
 * Run::execute and then RunReports::make.
 */
#include "tests/statement/support/test_run.h"

#include "platform/db/pending_open.h"
#include "tests/sql/sql_test_session.h"

#include <QDate>

#include <gtest/gtest.h>

namespace statement::testing {
namespace {

QString typed(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

Request monthRequest(const QDate& from, const QDate& to)
{
    Request request;
    request.from = typed(from);
    request.to = typed(to);
    request.warehouse = 1;
    request.sales = 2;
    request.groupByDate = true;
    request.form = static_cast<int>(ReportType::Analitico);
    return request;
}

} // namespace

Request dataMonth(SqlTestSession& session)
{
    // The named cases end on the day the data was generated as of.
    const QDate last = QDate::fromString(
        session.value("SELECT max(data_faturamento)::date::text FROM norva_ven.nota_saida"), Qt::ISODate);
    // A last billing date of 20 March 2026 gives 01/03/2026 to 20/03/2026, not the whole month.
    return monthRequest(QDate(last.year(), last.month(), 1), last);
}

Request fixtureMonth()
{
    Request request = monthRequest(QDate(2031, 3, 1), QDate(2031, 3, 31));
    request.companies = {QStringLiteral("97")};
    return request;
}

std::unique_ptr<RunReports> runRequest(const Request& request)
{
    const OpenWaiter wait = [](db::PendingOpen& open) { open.wait(); };
    Run::Result result = Run::execute(request, wait);
    if (const auto* refusal = std::get_if<Refusal>(&result)) {
        // ADD_FAILURE records the failure without leaving the test, so callers must check for the
        // null pointer before using the run.
        ADD_FAILURE() << "refused: " << refusal->text.toStdString();
        return nullptr;
    }
    return RunReports::make(std::get<std::shared_ptr<RunSnapshot>>(std::move(result)), wait);
}

} // namespace statement::testing
