#pragma once

class QWidget;

namespace db {
class Query;
}

namespace statement {

// Opens one of the run's statements, whose parameters are bound, without
// blocking the GUI thread: after half a second a progress window over
// `form` shows the elapsed time and a Cancel button, which stops the
// statement on the server and ends the run silently with nothing open. A
// server error or a lost session is thrown as a db::DatabaseError.
void openStatement(db::Query& query, QWidget* form);

} // namespace statement
