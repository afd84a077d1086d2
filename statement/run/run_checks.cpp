/*
 * Holds two checks that read the request and return a refusal, or nothing when it passes. The
 * warehouse check queries the database, while the period check works on the typed dates alone.
 */
#include "statement/run/run_checks.h"

#include "erp/routines.h"
#include "statement/request.h"
#include "statement/request_fields.h"

namespace statement {

std::optional<Refusal> checkCostWarehouse(const Request& request)
{
    const Description& warehouse = requestField(QStringLiteral("warehouse")).row->description;
    // The range test comes first, so a number the description does not hold is refused without a
    // lookup.
    if (warehouse.holds(static_cast<double>(request.warehouse)) &&
        !LookupValue(QLatin1String(warehouse.table), QLatin1String(warehouse.column),
                     QLatin1String(warehouse.key), {}, core::Variant(request.warehouse))
             .isNull())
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
    // Order is compared only when both dates parse. From 10/05/2024 to 01/05/2024 is refused here,
    // equal dates pass, and an unreadable date falls to the next check.
    if (initial && final && *final < *initial)
        return refuse("Data Inicial não pode ser maior que Data Final!");
    if (!initial || !final)
        return refuse("Período não informado corretamente!");
    return std::nullopt;
}

} // namespace statement
