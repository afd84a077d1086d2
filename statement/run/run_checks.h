#pragma once

#include "statement/run/refusal.h"

#include <optional>

namespace statement {

struct Request;

// The run's checks, before anything is written or opened.

// The cost warehouse must be given, "Informe o Almoxarifado de Custo!", and
// exist, "Almoxarifado de Custo Inválido!".
std::optional<Refusal> checkCostWarehouse(const Request& request);

// Both dates given, valid and in order: "É necessário informar um período
// válido!", "Data Inicial não pode ser maior que Data Final!", "Período não
// informado corretamente!".
std::optional<Refusal> checkPeriod(const Request& request);

} // namespace statement
