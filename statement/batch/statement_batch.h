#pragma once

namespace statement {

struct StatementCommand;

// The statement without a window: the command's request goes through the
// screen's run (statement::Run), and the report and the sales statement's
// rows are written to the requested files. No widget is made.
//
// A refusal prints the screen's text on stderr, as do a database error's
// message and the progress lines. The files are staged before the run and
// put in place together at the end, so a failure on the way leaves every
// target as it was. Returns the process's exit status: 0 when every file was
// written, 3 when the request has neither sales nor returns (the screen's
// message on stderr and no file written), 1 otherwise. Needs the module's
// shared objects and a synchronised session.
int runStatementBatch(const StatementCommand& command);

} // namespace statement
