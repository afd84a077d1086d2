#pragma once

#include <functional>

namespace db {
class PendingOpen;
class Query;
} // namespace db

namespace statement {

// Waits for a statement that opens without blocking: the screen shows the
// elapsed time with a Cancel button over its window, the command line
// prints progress lines. Cancelling ends the run silently with nothing
// open (core::Abort); a server error or a lost session is thrown as a
// db::DatabaseError.
using OpenWaiter = std::function<void(db::PendingOpen& open)>;

// Opens one of the run's statements, whose parameters are bound, planned
// without JIT compilation, and waits for it with `wait`.
void openStatement(db::Query& query, const OpenWaiter& wait);

} // namespace statement
