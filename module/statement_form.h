#pragma once

#include "framework/forms/tf_print_form5.h"

// The sales result statement form ("Demonstrativo de Resultado de Vendas"),
// a report-request screen.
class TF_RDemonstrativoResultadoVendaNovo : public TF_Print_Form5 {
    Q_OBJECT

public:
    explicit TF_RDemonstrativoResultadoVendaNovo(QWidget* parent = nullptr);
};
