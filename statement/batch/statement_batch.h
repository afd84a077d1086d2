#pragma once

namespace statement {

struct StatementRequest;

// The statement without a window: a statement form is made and shown (on
// the offscreen platform nothing appears), its panel is typed from the
// request and left field by field as a user would, the form's own run
// checks, lists and opens the statements, and the report and the sales
// statement's rows are written to the requested files.
//
// Every message the screen would show (a refusal, an unknown code) is
// printed on stderr with the screen's text, as are a database error's
// message and progress lines. No window waits for an answer. Returns the
// process's exit status: 0 when every file was written, 1 otherwise. Needs
// the module's shared objects and a synchronised session.
int runStatementBatch(const StatementRequest& request);

} // namespace statement
