/*
 * The handler tests F_Erro at each error, so the pointer must be null whenever no form exists.
 */
#include "erp/error_handler.h"

#include "erp/error_form/tf_erro.h"

namespace module {

ui::ErrorHandler synchronisedErrorHandler()
{
    return [](const std::exception& error) {
        if (F_Erro) {
            F_Erro->Translate(error);
        } else {
            ui::showPlainError(error);
        }
    };
}

} // namespace module
