#pragma once

namespace statement {

class FilterPanel;

// The run's checks, before anything is written or opened. Each refusal
// shows its message and ends the run with a silent abort.

// The cost warehouse must exist: "Almoxarifado de Custo Inválido!".
void checkCostWarehouse(const FilterPanel& panel);

// Both dates typed, in order and valid: "É necessário informar um período
// válido!", "Data Inicial não pode ser maior que Data Final!", "Período não
// informado corretamente!".
void checkPeriod(const FilterPanel& panel);

} // namespace statement
