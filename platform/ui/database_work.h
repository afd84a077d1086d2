#pragma once

#include <QString>

class QWidget;

namespace db {
class PendingOpen;
}

namespace ui {

// Lets a query open (db::Query::openAsync()) while the GUI thread goes on
// painting: a local event loop reads the rows whenever the session's socket
// has data. User input waits meanwhile; when the work takes longer than half
// a second, a modal dialog titled `caption` shows the elapsed time and a
// Cancel button (Esc and closing the window cancel too), which cancels the
// statement on the server.
//
// Returns when the query is open. Throws db::DatabaseError for a server error
// or a lost session (connectionLost(), with a clear text), and, after
// Cancel, db::Cancelled: the silent core::Abort, nothing partial kept. The
// session is free for the next statement either way, unless it was lost.
void runDatabaseWork(db::PendingOpen& work, QWidget* parent, const QString& caption);

} // namespace ui
