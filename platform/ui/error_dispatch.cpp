#include "platform/ui/error_dispatch.h"

#include "platform/core/abort.h"
#include "platform/ui/dialogs.h"

#include <QString>

#include <stdexcept>
#include <utility>

namespace ui {
namespace {

ErrorHandler& currentHandler()
{
    static ErrorHandler handler;
    return handler;
}

} // namespace

ErrorHandler setErrorHandler(ErrorHandler handler)
{
    return std::exchange(currentHandler(), std::move(handler));
}

bool hasCustomErrorHandler()
{
    return static_cast<bool>(currentHandler());
}

void showPlainError(const std::exception& error) noexcept
{
    try {
        Dialogs::instance().error(QString::fromUtf8(error.what()));
    } catch (...) {
        // Nothing is left to report to: the error box itself failed.
    }
}

void handleError(const std::exception& error) noexcept
{
    // A copy: the handler may replace itself while it runs.
    const ErrorHandler handler = currentHandler();
    if (!handler) {
        showPlainError(error);
        return;
    }
    try {
        handler(error);
    } catch (const core::Abort&) {
    } catch (const std::exception& handlerError) {
        showPlainError(handlerError);
    } catch (...) {
        showPlainError(std::runtime_error("Erro desconhecido."));
    }
}

namespace detail {

void runGuarded(const std::function<void()>& body) noexcept
{
    try {
        body();
    } catch (const core::Abort&) {
        // The silent abort ends the action without a message.
    } catch (const std::exception& error) {
        handleError(error);
    } catch (...) {
        handleError(std::runtime_error("Erro desconhecido."));
    }
}

} // namespace detail
} // namespace ui
