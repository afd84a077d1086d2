#pragma once

#include <QDialog>

// The sales result statement form ("Demonstrativo de Resultado de Vendas").
class TF_RDemonstrativoResultadoVendaNovo : public QDialog {
  Q_OBJECT

 public:
  explicit TF_RDemonstrativoResultadoVendaNovo(QWidget* parent = nullptr);
};
