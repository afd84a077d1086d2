#pragma once

#include "statement/request.h"
#include "statement/run/report_inputs.h"

#include <QString>

#include <memory>

namespace report {
class Report;
}

namespace statement {

// The six reports of the statement, built once per statement form from
// their layout tables, with the before-print handlers that set the option
// marks and compute the net totals while a report is generated.
class StatementReports {
public:
    explicit StatementReports(ReportInputs& inputs);
    ~StatementReports();
    StatementReports(const StatementReports&) = delete;
    StatementReports& operator=(const StatementReports&) = delete;

    // PPR_ResultadoVenda, PPR_ResultadoVendaSintetico or
    // PPR_ResultadoVendaSinteticoCliente.
    report::Report& salesReport(ReportType type);
    // ppReportDevAnalitico, ppReportDevSintetico or
    // ppReportDevSinteticoCliente: printed instead when the type's sales
    // statement has no rows.
    report::Report& returnsReport(ReportType type);
    // A report by its name (letter case ignored); nullptr when none.
    report::Report* find(const QString& name) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace statement
