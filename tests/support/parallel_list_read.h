#pragma once

#include "tests/support/pg_test_connection.h"

#include <string>

namespace testsupport {

// Checks that a parallel worker reads the IN-list `key` of the reader's own
// session: with parallel plans forced, the plan gathers from a worker and the
// sum is the reader's member 4, not the other session's member 8. Leaves the
// reader's settings as they were.
void expectParallelWorkersReadTheirSessionsList(PgTestConnection& reader, PgTestConnection& other,
                                                const std::string& key);

} // namespace testsupport
