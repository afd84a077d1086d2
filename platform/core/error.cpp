/*
 * Converts the message once, so what() needs no conversion later.
 */
#include "platform/core/error.h"

namespace core {

Error::Error(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

} // namespace core
