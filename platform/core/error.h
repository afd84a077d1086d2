#pragma once

#include <QString>

#include <stdexcept>

namespace core {

// An error with a message meant for the user (Portuguese texts of the module,
// or a conversion message). what() returns the UTF-8 form of message().
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message);
    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

} // namespace core
