#pragma once

#include <Qt>

#include <array>

namespace module {

// One column of the accounting inconsistency list, as the grid shows it and
// the report prints it. The grid shows the description's first 250
// characters (DESCRICAO), the report the whole text (DESCRICAO_ERRO).
struct InconsistencyColumn {
    const char* title;
    const char* gridField;
    const char* reportField;
    const char* reportMask;
    double leftMm; // in the report, on an A4 portrait page inside its margins
    double widthMm;
    Qt::Alignment alignment; // in the report
    bool wholeText;          // the report wraps it and the row grows with it
};

inline constexpr std::array<InconsistencyColumn, 6> inconsistencyColumns{{
    {"Empresa", "CODIGO_EMPRESA", "CODIGO_EMPRESA", "", 0, 16, Qt::AlignRight, false},
    {"Data", "DATA", "DATA", "dd/mm/yyyy", 19, 20, Qt::AlignLeft, false},
    {"Chave", "CHAVE", "CHAVE", "", 40, 20, Qt::AlignRight, false},
    {"Espécie", "ESPECIE", "ESPECIE", "", 63, 16, Qt::AlignLeft, false},
    {"Documento", "DOCUMENTO", "DOCUMENTO", "", 80, 24, Qt::AlignLeft, false},
    {"Descrição", "DESCRICAO", "DESCRICAO_ERRO", "", 106, 91, Qt::AlignLeft, true},
}};

} // namespace module
