/*
 * Defines the abort exception's fixed text and the function throwing it.
 */
#include "platform/core/abort.h"

namespace core {

const char* Abort::what() const noexcept
{
    return "Operação abortada";
}

void abort()
{
    throw Abort();
}

} // namespace core
