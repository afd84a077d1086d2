#include "statement/run/run_checks.h"

#include "module/routines.h"
#include "statement/request.h"
#include "statement/request_fields.h"

namespace statement {

std::optional<Refusal> checkCostWarehouse(const Request& request)
{
    const core::Variant name =
        LookupValue(QStringLiteral("norva_mat.almoxarifado"), QStringLiteral("nome"),
                    QStringLiteral("codigo_almoxarifado"), {}, core::Variant(request.warehouse));
    if (!name.isNull())
        return std::nullopt;
    return Refusal{QStringLiteral("Almoxarifado de Custo Inválido!"), Refusal::Dialog::Warning,
                   QStringLiteral("warehouse")};
}

std::optional<Refusal> checkPeriod(const Request& request)
{
    const auto refuse = [](const char* text) {
        return Refusal{QString::fromUtf8(text), Refusal::Dialog::Information, {}};
    };
    if (request.from.isEmpty() || request.to.isEmpty())
        return refuse("É necessário informar um período válido!");
    const std::optional<core::DateTime> initial = typedDate(request.from);
    const std::optional<core::DateTime> final = typedDate(request.to);
    if (initial && final && *final < *initial)
        return refuse("Data Inicial não pode ser maior que Data Final!");
    if (!initial || !final)
        return refuse("Período não informado corretamente!");
    return std::nullopt;
}

} // namespace statement
