#pragma once

#include "statement/run/report_inputs.h"
#include "statement/run/statement_queries.h"

#include <QImage>
#include <QStringList>

class SqlTestSession;

namespace statement::testing {

// The current month of the demo data (its named cases lie in it).
StatementFilters currentMonth(SqlTestSession& session);

// The statement form as the reports see it, over fixed filter values: the
// binding step binds StatementFilters and opens the real queries.
class TestInputs : public ReportInputs {
public:
    TestInputs();

    StatementQueries queryObjects;
    HeaderTexts texts;
    PanelOptions options;
    StatementFilters filterValues;
    QImage logo;
    bool logoFails = false;
    int logoLoads = 0;
    // Names of the queries opened by the binding step, in order.
    QStringList opened;

    // Filters and the panel options that mirror them.
    void setFilters(const StatementFilters& filters);

    // What the run does before it generates a report of `type`: opens the
    // sales statement (and, for the analytic form, the unfiltered returns).
    // Returns whether the sales statement has rows.
    bool run(ReportType type);

    StatementQueries& queries() override { return queryObjects; }
    const HeaderTexts& headerTexts() const override { return texts; }
    PanelOptions panelOptions() const override { return options; }
    StatementFilters filters() const override { return filterValues; }
    db::Query& AbrirConsulta(db::Query& query) override;
    QImage companyLogo() override;
};

} // namespace statement::testing
