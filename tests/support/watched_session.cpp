/*
 * Follows the watched session from outside, by polling pg_stat_activity through the observer's
 * connection.
 */
#include "tests/support/watched_session.h"

#include <QThread>

#include <libpq-fe.h>

namespace testsupport {

QString WatchedSessionTest::backendPid() const
{
    // Read from the connection object without a query, so it works while the session is busy.
    return QString::number(PQbackendPID(session.handle()));
}

void WatchedSessionTest::waitForBackend(const QString& condition)
{
    const QString sql = QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1 AND %2")
                            .arg(backendPid(), condition);
    // 3000 polls 10 ms apart make about 30 seconds; running out records a failure and returns to
    // the test.
    for (int i = 0; i < 3000; ++i) {
        if (observer.value(sql) == QLatin1String("1"))
            return;
        QThread::msleep(10);
    }
    ADD_FAILURE() << "the backend never reached: " << condition.toStdString();
}

} // namespace testsupport
