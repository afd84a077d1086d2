/*
 * Gives the sales and returns reports of three report types one shared handler, which opens a
 * modal window for the line whose key it receives.
 */
#include "statement/drill/drill_down.h"

#include "platform/report/report.h"
#include "platform/ui/modal_runner.h"
#include "statement/drill/drill_window.h"
#include "statement/reports/run_reports.h"

#include <QApplication>

namespace statement {

void installDrillDown(RunReports& run)
{
    // The snapshot is captured by reference, so it must outlive the reports that hold this
    // handler.
    const auto show = [&snapshot = run.snapshot()](const QVariant& key) {
        if (!key.canConvert<DrillLine>())
            return;
        DrillWindow window(snapshot, key.value<DrillLine>(), QApplication::activeWindow());
        ui::execModal(window);
    };
    for (ReportType type : {ReportType::Analitico, ReportType::Sintetico, ReportType::SinteticoCliente}) {
        run.reports().salesReport(type).drillHandler = show;
        run.reports().returnsReport(type).drillHandler = show;
    }
}

} // namespace statement
