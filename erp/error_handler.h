#pragma once

#include "platform/ui/error_dispatch.h"

namespace module {

// The handler DBSync installs for errors that no code caught: the error
// form's Translate (the plain error box once the error form is freed).
ui::ErrorHandler synchronisedErrorHandler();

} // namespace module
