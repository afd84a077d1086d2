#include "module/error_handler.h"

namespace module {

ui::ErrorHandler synchronisedErrorHandler() {
  // Becomes [](const std::exception& error) { F_Erro->Translate(error); }
  // when TF_Erro joins the shared objects.
  return {};
}

}  // namespace module
