/*
 * Refuses a run whose cost warehouse or period cannot be used. Each check reads the panel's
 * controls directly and either returns, meaning the value passed, or shows a message and aborts,
 * so a caller needs no result to test.
 */
#include "statement/form/run_checks.h"

#include "framework/numedit/num_edit.h"
#include "module/routines.h"
#include "platform/core/abort.h"
#include "platform/ui/dialogs.h"
#include "statement/form/code_ranges.h"
#include "statement/form/date_mask_edit.h"
#include "statement/form/filter_panel.h"

namespace statement {
namespace {

[[noreturn]] void refuse(const QString& message)
{
    ui::Dialogs::instance().information(message);
    core::abort();
}

} // namespace

void checkCostWarehouse(const FilterPanel& panel)
{
    const double code = panel.dbeAlmoxarifado->value();
    // The range is tested first, so a code the column cannot hold is refused without a query.
    if (withinCodeColumn(code, kLargestIntegerCode) &&
        !LookupValue(QStringLiteral("norva_mat.almoxarifado"), QStringLiteral("nome"),
                     QStringLiteral("codigo_almoxarifado"), {}, code)
             .isNull())
        return;
    ui::Dialogs::instance().messageBox(QStringLiteral("Almoxarifado de Custo Inválido!"),
                                       QStringLiteral("Atenção"), QMessageBox::Warning);
    core::abort();
}

void checkPeriod(const FilterPanel& panel)
{
    // The order of the tests picks the message: a blank date first, then two readable dates in the
    // wrong order, last a date typed but not readable. Equal dates pass, as a period of one day.
    if (panel.cxDataInicial->isBlank() || panel.cxDataFinal->isBlank())
        refuse(QStringLiteral("É necessário informar um período válido!"));
    const std::optional<core::DateTime> initial = panel.cxDataInicial->date();
    const std::optional<core::DateTime> final = panel.cxDataFinal->date();
    if (initial && final && *final < *initial)
        refuse(QStringLiteral("Data Inicial não pode ser maior que Data Final!"));
    if (!initial || !final)
        refuse(QStringLiteral("Período não informado corretamente!"));
}

} // namespace statement
