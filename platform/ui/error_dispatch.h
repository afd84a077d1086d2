#pragma once

#include <exception>
#include <functional>
#include <utility>

namespace ui {

// The application's handler for errors that no code caught. Before the
// module installs its error form it is a plain error box.
using ErrorHandler = std::function<void(const std::exception&)>;

// Installs the handler; an empty function restores the plain error box.
// Returns the handler installed before, to put it back.
ErrorHandler setErrorHandler(ErrorHandler handler);
bool hasCustomErrorHandler();

// Hands an error to the application's handler. Never throws: an error
// raised by the handler itself is shown in a plain error box, and a silent
// abort raised by it is ignored.
void handleError(const std::exception& error) noexcept;

// Shows an error in the plain error box (the message text, error icon).
void showPlainError(const std::exception& error) noexcept;

namespace detail {
// Runs `body`, ignoring the silent abort and handing any other error to
// the application's handler.
void runGuarded(const std::function<void()>& body) noexcept;
} // namespace detail

// Every entry from the event loop into module code goes through here, so
// Qt never sees an exception: ui::guard([&] { ... });
template <class Body>
void guard(Body&& body) noexcept
{
    detail::runGuarded(std::function<void()>(std::forward<Body>(body)));
}

// Wraps a callable for a signal connection: the returned functor calls it
// under the guard with whatever arguments the signal passes.
template <class Callable>
auto guarded(Callable callable)
{
    return [callable = std::move(callable)](auto&&... args) mutable {
        guard([&] { callable(std::forward<decltype(args)>(args)...); });
    };
}

} // namespace ui
