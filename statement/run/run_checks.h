#pragma once

#include "statement/run/refusal.h"

#include <optional>

namespace statement {

struct Request;

// The run's checks, before anything is written or opened.

// The cost warehouse must exist: "Almoxarifado de Custo Inválido!" (0 too:
// the panel refuses a zero as its field is left, but a field never entered
// reaches the run empty).
std::optional<Refusal> checkCostWarehouse(const Request& request);

// Both dates given, valid and in order: "É necessário informar um período
// válido!", "Data Inicial não pode ser maior que Data Final!", "Período não
// informado corretamente!".
std::optional<Refusal> checkPeriod(const Request& request);

} // namespace statement
