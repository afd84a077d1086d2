#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TNumEdit;

namespace statement {

class DateMaskEdit;
class RadioGroup;

// The statement form's panel of filters and options. Each filter row has its
// caption at the left, the field, a lookup button and, at the right, a
// description label in bold navy; then the dates, the two check boxes and
// the four radio groups, all arranged by layouts. Every control carries its
// name as its object name; the tab order is the order of the members below,
// except "Listar Clientes da Rede", which sits under the customer but comes
// last.
class FilterPanel : public QWidget {
    Q_OBJECT

public:
    explicit FilterPanel(QWidget* parent = nullptr);

    QPlainTextEdit* dbeEmpresa;
    QToolButton* B_Empresa;
    QLabel* lblEmpresa;
    TNumEdit* dbeAgente;
    QToolButton* B_Agente;
    QLabel* lblAgente;
    TNumEdit* dbeCliente;
    QToolButton* B_Cliente;
    QLabel* lblCliente;
    TNumEdit* dbePedido;
    QToolButton* B_Pedido;
    QLabel* Label13;
    QPlainTextEdit* mmLinha;
    QToolButton* B_Linha;
    QLabel* lblLinha;
    TNumEdit* dbeProduto;
    QToolButton* B_Produto;
    QLabel* lblProduto;
    TNumEdit* dbeAlmoxarifado;
    QToolButton* B_Almoxarifado;
    QLabel* lblAlmoxarifado;
    TNumEdit* edtCFOP;
    QToolButton* btnCfop;
    QLabel* lblDescCfop;
    QLineEdit* edtUF;
    QToolButton* btnUF;
    QLabel* txtUF;
    QPlainTextEdit* mmCatSaida;
    QToolButton* btnCatSaida;
    QLabel* lblCatSaida;
    QPlainTextEdit* mmCatEntrada;
    QToolButton* btnCatEntrada;
    QLabel* lblCatEntrada;
    DateMaskEdit* cxDataInicial;
    DateMaskEdit* cxDataFinal;
    QCheckBox* cbAgruparDataFaturramento;
    RadioGroup* rdgOpcaoValor;
    QGroupBox* gbCategoria;
    RadioGroup* rdjVendas;
    RadioGroup* rdgTipoRel;
    RadioGroup* rdgFormatoQuebra;
    QCheckBox* CHK_RecuperaICMS;
    QCheckBox* ckbListarClienteRede;

    // The fields in tab order (a radio group counts as one field).
    QList<QWidget*> fieldsInTabOrder() const;

private:
    void layOut();
    void setTabOrder();
};

} // namespace statement
