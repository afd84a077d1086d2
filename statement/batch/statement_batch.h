#pragma once

namespace statement {

struct StatementCommand;

// The statement without a window: the command's request goes through the
// screen's run (statement::Run), and the report and the sales statement's
// rows are written to the requested files, with the request itself when
// --save-request names a file. No widget is made.
//
// A refusal prints the screen's text on stderr, as do a database error's
// message and the progress lines. The files are staged before the run and
// put in place together at the end, so a failure on the way leaves every
// target as it was. Returns the process's exit status: 0 when every file was
// written, 3 when the request has neither sales nor returns (the screen's
// message on stderr and no file written), 1 otherwise. Needs the module's
// shared objects and a synchronised session.
int runStatementBatch(const StatementCommand& command);

// Only writes the command's request file (--save-request without an output
// of the statement): staged and put in place whole. Needs no database.
// Returns 0; a file that cannot be written throws core::Error.
int saveStatementRequest(const StatementCommand& command);

} // namespace statement
