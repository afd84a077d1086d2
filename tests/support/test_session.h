#pragma once

#include "host/host_session.h"
#include "platform/db/database.h"

namespace testsupport {

// Whether a test session runs inside a transaction rolled back at its end.
// A statement that fails spoils the rest of a transaction, so a test that
// runs failing statements and goes on uses a session without one (its
// temporary tables still go with the session).
enum class Transaction { RolledBack, None };

// A database session of the test's own, opened from the PG* environment the
// way the host opens its session, by default inside a transaction that is
// rolled back at the end: no row the test writes stays behind.
class TestSession : public HostSession {
public:
    explicit TestSession(Transaction transaction = Transaction::RolledBack);
    ~TestSession();
    TestSession(const TestSession&) = delete;
    TestSession& operator=(const TestSession&) = delete;
};

// A TestSession bound as "Data_Base": the queries of the code under test run
// inside the test's transaction.
class DataBaseSession : public TestSession {
public:
    explicit DataBaseSession(Transaction transaction = Transaction::RolledBack);
    ~DataBaseSession();

    db::Database& database() { return database_; }

private:
    db::Database database_{QStringLiteral("Data_Base")};
};

} // namespace testsupport
