#pragma once

#include "platform/db/query.h"
#include "statement/report_inputs.h"
#include "statement/statement_filters.h"
#include "statement/statement_queries.h"

#include <QImage>
#include <QString>

#include <utility>

namespace bench {

// The statement form as its reports read it, over fixed filters: what a
// benchmark hands the reports to generate a statement without the form.
class StatementReportInputs : public statement::ReportInputs {
public:
    explicit StatementReportInputs(StatementFilters filters) : filters_(std::move(filters)) {}

    statement::StatementQueries& queries() override { return queries_; }
    const statement::HeaderTexts& headerTexts() const override { return texts_; }
    statement::PanelOptions panelOptions() const override { return {}; }
    StatementFilters filters() const override { return filters_; }
    db::Query& AbrirConsulta(db::Query& query) override
    {
        query.close();
        filters_.bind(query);
        query.open();
        return query;
    }
    QImage companyLogo() override { return {}; }

private:
    statement::StatementQueries queries_;
    statement::HeaderTexts texts_{QStringLiteral("(01) EMPRESA"), QStringLiteral("<Todas>"),
                                  QStringLiteral("<Todas>"), QStringLiteral("<Todas>")};
    StatementFilters filters_;
};

} // namespace bench
