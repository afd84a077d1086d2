#pragma once

#include "platform/core/abort.h"
#include "platform/core/error.h"

#include <QString>

namespace db {

// A failure reported by the database server or by the connection. message()
// is the server's own text (trimmed); sqlState() its five-character code when
// the server gave one. connectionLost() tells that the session is gone: the
// statement may not have run, and the next use needs a new or reset
// connection.
class DatabaseError : public core::Error {
public:
    explicit DatabaseError(const QString& message, const QString& sqlState = {}, bool connectionLost = false);

    const QString& sqlState() const noexcept { return sqlState_; }
    bool connectionLost() const noexcept { return connectionLost_; }

private:
    QString sqlState_;
    bool connectionLost_;
};

// A statement stopped at the user's request (PendingOpen::cancel()). It is
// the silent abort: the user interface's guard ignores it, so nothing is
// shown and nothing partial is kept.
class Cancelled : public core::Abort {};

} // namespace db
