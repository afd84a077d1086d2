#pragma once

#include "statement/form/period_presets.h"
#include "statement/request.h"

#include <QWidget>

#include <map>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TNumEdit;

namespace statement {

class DateMaskEdit;
class RadioGroup;
struct RequestField;

// The statement form's panel of filters and options, built from the
// request's table of fields (request_fields.h): each filter row has its
// caption at the left, the field, a lookup button and, at the right, a
// description label in bold navy; then the dates, the two check boxes and
// the four radio groups, all arranged by layouts. Every control carries its
// name as its object name; the tab order is the table's, "Listar Clientes da
// Rede" sitting under the customer but coming last.
//
// Our additions to the screen, outside the tab order so that the screen's
// own keys stay as they were: the period menu beside "Data Inicial"
// (btnPeriodo, F3 in a date field) and "Limpar" (btnLimpar, Alt+L). The
// panel tells of their use; the form does the work.
class FilterPanel : public QWidget {
    Q_OBJECT

public:
    explicit FilterPanel(QWidget* parent = nullptr);

    // The request the panel holds now, and a request put on it (the fields'
    // exit rules do not run).
    Request request() const;
    void setRequest(const Request& request);
    // The default request with every description label as at opening.
    void clear();

    // A field's control, its lookup button and its description label
    // (nullptr where it has none).
    QWidget* control(const RequestField& field) const;
    QToolButton* lookupButton(const RequestField& field) const;
    QLabel* descriptionLabel(const RequestField& field) const;
    // The field whose control (or a part of it) this is; nullptr for none.
    const RequestField* fieldOf(const QWidget* widget) const;

    // The controls by name, for the code that works with one of them.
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
    QLabel* lblPedido;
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
    QToolButton* btnPeriodo;
    QPushButton* btnLimpar;

    // The fields in tab order (a radio group counts as one field).
    QList<QWidget*> fieldsInTabOrder() const;

signals:
    // A period was chosen in the period menu.
    void periodChosen(statement::PeriodPreset preset);

private:
    void buildAdditions();
    struct Controls {
        QWidget* control = nullptr;
        QToolButton* button = nullptr;
        QLabel* label = nullptr;
    };

    void build();
    void layOut();
    void setTabOrder();
    template <class T>
    T* named(const char* name) const;

    std::map<const RequestField*, Controls> controls_;
};

} // namespace statement
