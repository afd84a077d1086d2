#pragma once

#include "statement/reports/run_reports.h"
#include "statement/request.h"

#include <memory>

class SqlTestSession;

namespace statement::testing {

// The last month of the demo data, from its first day to the data's last day
// (its named cases lie in it), whatever day the tests run on, as the screen
// asks for it: the analytic form by billing date, sales and transfers, cost
// warehouse 1, every company.
Request dataMonth(SqlTestSession& session);

// The same for the fixtures' company 97 and March 2031 (sales_fixture.h).
Request fixtureMonth();

// A request run as the screen runs it, waiting for each statement to open;
// a refusal fails the test and gives nothing.
std::unique_ptr<RunReports> runRequest(const Request& request);

} // namespace statement::testing
