#pragma once

#include "host/host_session.h"
#include "tests/support/test_session.h"

#include <gtest/gtest.h>

namespace testsupport {

// "Data_Base" bound to a session of the test's own in autocommit mode (a
// cancelled statement leaves no failed transaction behind), and a second
// session that watches and steers it.
class WatchedSessionTest : public ::testing::Test {
protected:
    // The watched session's backend process id, as SQL text.
    QString backendPid() const;

    // Waits until the watched session's backend is in the state the
    // condition on pg_stat_activity describes (running the statement, not
    // just sent).
    void waitForBackend(const QString& condition);

    DataBaseSession session{Transaction::None};
    HostSession observer{QString()};
};

} // namespace testsupport
