#pragma once

#include <exception>

namespace core {

// The silent abort: ends the current user action without a message. The
// event guard of the user interface swallows it; every other exception is
// reported.
class Abort : public std::exception {
public:
    const char* what() const noexcept override;
};

// Throws core::Abort.
[[noreturn]] void abort();

} // namespace core
