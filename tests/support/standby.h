#pragma once

#include <QString>

namespace testsupport {

// The hot standby that scripts/test starts beside the test database
// (private_pg_start_standby): its libpq connection string from
// STANDBY_CONNINFO; empty when none is set, and the tests that need it skip.
QString standbyConnection();

// Waits until the standby has replayed everything the test database had
// written when called (for at most a minute); false when it has not.
bool standbyCaughtUp(const QString& standby);

} // namespace testsupport
