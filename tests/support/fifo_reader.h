#pragma once

// Reads a FIFO in a thread of its own: what a writer sends until it closes
// its end. The thread is left to itself, so that a test can wait for the
// result a while only (a FIFO that nobody opens for writing keeps its
// reader waiting for ever).

#include <QByteArray>
#include <QFile>
#include <QString>

#include <future>
#include <thread>

namespace testsupport {

inline std::future<QByteArray> readAllOf(const QString& fifo)
{
    std::promise<QByteArray> promise;
    std::future<QByteArray> result = promise.get_future();
    std::thread([fifo, promise = std::move(promise)]() mutable {
        QFile pipe(fifo);
        promise.set_value(pipe.open(QIODevice::ReadOnly) ? pipe.readAll() : QByteArray());
    }).detach();
    return result;
}

} // namespace testsupport
