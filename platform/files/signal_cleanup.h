#pragma once

#include <QByteArray>

namespace files {

// Keeps a temporary file's name where a signal handler can reach it, so that
// the file is removed when the process is interrupted (SIGINT, SIGTERM,
// SIGHUP) or loses its output pipe (SIGPIPE) while the file exists; the
// process then ends by that signal as it would have. The handler is
// installed on first use for each of these signals whose disposition is
// still the default one: a handler or an ignore set by the application is
// left alone. Registration lasts for the object's lifetime.
class RemovedOnSignal {
public:
    explicit RemovedOnSignal(const QByteArray& nativePath);
    ~RemovedOnSignal();
    RemovedOnSignal(const RemovedOnSignal&) = delete;
    RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

private:
    int slot_ = -1;
};

} // namespace files
