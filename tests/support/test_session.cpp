#include "tests/support/test_session.h"

namespace testsupport {

TestSession::TestSession(Transaction transaction) : HostSession(QString())
{
    if (transaction == Transaction::RolledBack)
        exec(QStringLiteral("BEGIN"));
}

// Closing the connection ends the session and rolls back an open transaction.
TestSession::~TestSession() = default;

DataBaseSession::DataBaseSession(Transaction transaction) : TestSession(transaction)
{
    database_.bindHandle(handle());
}

DataBaseSession::~DataBaseSession()
{
    database_.detach();
}

} // namespace testsupport
