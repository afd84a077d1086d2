#pragma once

#include "platform/report/query_pipeline.h"
#include "platform/report/report.h"

#include <QString>

namespace db {
class Query;
}

namespace module {

// The printed list of accounting inconsistencies ("Relatorio"): a header
// with the title, the company and the period and the column titles; one
// detail band per inconsistency with its full error description stretching
// the band; a footer with the product's name, the print date and the page.
class InconsistencyReport {
public:
    explicit InconsistencyReport(db::Query& inconsistencies);

    report::Report& report() { return report_; }
    // Fills the company (pplbEmpresa) and period (pplbPeriodo) labels.
    void setHeader(const QString& company, const QString& period);

private:
    report::QueryPipeline pipeline_;
    report::Report report_;
};

} // namespace module
