/*
 * Compares write-ahead log positions: the primary's is read once, then the standby is polled until
 * its replay reaches it. Writes made on the primary after that reading do not prolong the wait.
 */
#include "tests/support/standby.h"

#include "host/host_session.h"

#include <QThread>

namespace testsupport {

QString standbyConnection()
{
    return qEnvironmentVariable("STANDBY_CONNINFO");
}

bool standbyCaughtUp(const QString& standby)
{
    HostSession primary{QString()};
    const QString written = primary.value(QStringLiteral("SELECT pg_current_wal_lsn()::text"));
    HostSession replica(standby);
    // 600 attempts with pauses of 100 ms make 60 seconds, plus the time of the queries.
    for (int attempt = 0; attempt < 600; ++attempt) {
        if (replica.value(QStringLiteral("SELECT pg_last_wal_replay_lsn() >= $1::pg_lsn"), {written}) ==
            QLatin1String("t"))
            return true;
        QThread::msleep(100);
    }
    return false;
}

} // namespace testsupport
