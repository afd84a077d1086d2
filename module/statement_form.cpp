#include "module/statement_form.h"

TF_RDemonstrativoResultadoVendaNovo::TF_RDemonstrativoResultadoVendaNovo(QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("F_RDemonstrativoResultadoVendaNovo"));
  setWindowTitle(QStringLiteral("Demonstrativo de Resultado de Vendas"));
  resize(640, 480);
}
