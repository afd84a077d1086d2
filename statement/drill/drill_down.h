#pragma once

namespace statement {

class RunReports;

// Drill-down (ours, beyond the original screen): the lines of the run's
// reports open, in the preview, a window with the invoice items behind them
// (DrillWindow), over the run's request and lists.
void installDrillDown(RunReports& run);

} // namespace statement
