#pragma once

#include "ui/error_dispatch.h"

namespace module {

// The handler DBSync installs for errors that no code caught. It is the
// error form's Translate once the error form is one of the shared objects;
// until then the plain error box (an empty handler).
ui::ErrorHandler synchronisedErrorHandler();

}  // namespace module
