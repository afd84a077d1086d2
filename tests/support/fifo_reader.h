#pragma once

// Reads a FIFO in a thread of its own: what a writer sends until it closes
// its end. The FIFO is opened at once without blocking, so a writer finds its
// reader there, and every wait is bounded: a writer that never comes (a
// command that failed early) ends the read after the timeout, never in a
// test that hangs. The waits are poll() timeouts, which a moved clock
// (faketime) does not stretch.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <optional>
#include <thread>

namespace testsupport {

class FifoReader {
public:
    explicit FifoReader(const QString& fifo, int timeoutMs = 60000)
        : fd_(::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
        if (fd_ >= 0)
            thread_ = std::thread([this, timeoutMs] { read(timeoutMs); });
    }
    ~FifoReader()
    {
        if (thread_.joinable())
            thread_.join();
        if (fd_ >= 0)
            ::close(fd_);
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    // What was read once a writer closed the FIFO; nothing when no writer
    // came and went within the timeout.
    std::optional<QByteArray> result()
    {
        if (thread_.joinable())
            thread_.join();
        return complete_ ? std::optional<QByteArray>(data_) : std::nullopt;
    }

private:
    void read(int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        for (qint64 left = timeoutMs; left > 0; left = timeoutMs - clock.elapsed()) {
            pollfd waiting{fd_, POLLIN, 0};
            if (::poll(&waiting, 1, static_cast<int>(left)) <= 0)
                continue; // timed out or interrupted: the loop checks the time left
            char buffer[65536];
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got > 0) {
                data_.append(buffer, got);
            } else if (got == 0) {
                complete_ = true; // the writer closed its end
                return;
            }
        }
    }

    int fd_ = -1;
    QByteArray data_;
    bool complete_ = false;
    std::thread thread_;
};

} // namespace testsupport
