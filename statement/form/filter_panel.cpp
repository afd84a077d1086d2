#include "statement/form/filter_panel.h"

#include "framework/numedit/num_edit.h"
#include "statement/form/date_mask_edit.h"
#include "statement/form/radio_group.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace statement {
namespace {

// Widths in characters of the panel's font, so the panel scales with it.
constexpr int kCodeChars = 12;
constexpr int kDescriptionChars = 48;
constexpr int kMemoLines = 2;

int charWidth(const QWidget* widget, int chars)
{
    return widget->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars;
}

TNumEdit* codeField(const char* name, QWidget* parent)
{
    auto* field = new TNumEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setDecimals(0);
    field->setShowSeparator(true);
    field->setAlignment(Qt::AlignRight);
    field->setFixedWidth(charWidth(field, kCodeChars));
    // Setting the decimals wrote the value 0; a code field starts empty.
    field->clear();
    return field;
}

QPlainTextEdit* memo(const char* name, QWidget* parent)
{
    auto* field = new QPlainTextEdit(parent);
    field->setObjectName(QLatin1String(name));
    // Tab leaves the memo, as in every other field; Enter starts a new line.
    field->setTabChangesFocus(true);
    field->setLineWrapMode(QPlainTextEdit::NoWrap);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setFixedWidth(charWidth(field, kCodeChars));
    const int margins = 2 * (field->frameWidth() + static_cast<int>(field->document()->documentMargin()));
    field->setFixedHeight(field->fontMetrics().lineSpacing() * kMemoLines + margins);
    return field;
}

QToolButton* lookupButton(const char* name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Pesquisar (F3)"));
    // Like a speed button it takes no focus, so a click leaves the field
    // being typed alone; F3 opens the same lookup from the keyboard.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLabel* description(const char* name, const char* text, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80)); // navy
    label->setPalette(palette);
    // A long description is cut at the label's width instead of widening
    // the fixed-size form.
    label->setMinimumWidth(charWidth(label, kDescriptionChars));
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

QCheckBox* checkBox(const char* name, const char* caption, QWidget* parent)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

FilterPanel::FilterPanel(QWidget* parent)
    : QWidget(parent)
    , dbeEmpresa(memo("dbeEmpresa", this))
    , B_Empresa(lookupButton("B_Empresa", this))
    , lblEmpresa(description("lblEmpresa", "<Todos>", this))
    , dbeAgente(codeField("dbeAgente", this))
    , B_Agente(lookupButton("B_Agente", this))
    , lblAgente(description("lblAgente", "<Todos>", this))
    , dbeCliente(codeField("dbeCliente", this))
    , B_Cliente(lookupButton("B_Cliente", this))
    , lblCliente(description("lblCliente", "<Todos>", this))
    , dbePedido(codeField("dbePedido", this))
    , B_Pedido(lookupButton("B_Pedido", this))
    , Label13(description("Label13", "<Todos>", this))
    , mmLinha(memo("mmLinha", this))
    , B_Linha(lookupButton("B_Linha", this))
    , lblLinha(description("lblLinha", "<Todas>", this))
    , dbeProduto(codeField("dbeProduto", this))
    , B_Produto(lookupButton("B_Produto", this))
    , lblProduto(description("lblProduto", "<Todos>", this))
    , dbeAlmoxarifado(codeField("dbeAlmoxarifado", this))
    , B_Almoxarifado(lookupButton("B_Almoxarifado", this))
    , lblAlmoxarifado(description("lblAlmoxarifado", "<Todos>", this))
    , edtCFOP(codeField("edtCFOP", this))
    , btnCfop(lookupButton("btnCfop", this))
    , lblDescCfop(description("lblDescCfop", "<Todos>", this))
    , edtUF(new QLineEdit(this))
    , btnUF(lookupButton("btnUF", this))
    , txtUF(description("txtUF", "<Todos>", this))
    , mmCatSaida(memo("mmCatSaida", this))
    , btnCatSaida(lookupButton("btnCatSaida", this))
    , lblCatSaida(description("lblCatSaida", "<Todos>", this))
    , mmCatEntrada(memo("mmCatEntrada", this))
    , btnCatEntrada(lookupButton("btnCatEntrada", this))
    , lblCatEntrada(description("lblCatEntrada", "<Todos>", this))
    , cxDataInicial(new DateMaskEdit(QStringLiteral("cxDataInicial"), this))
    , cxDataFinal(new DateMaskEdit(QStringLiteral("cxDataFinal"), this))
    , cbAgruparDataFaturramento(checkBox("cbAgruparDataFaturramento", "Agrupar por Data Faturamento", this))
    , rdgOpcaoValor(new RadioGroup(QStringLiteral("rdgOpcaoValor"), QStringLiteral("Opção Valor"),
                                   {QStringLiteral("Gerencial"), QStringLiteral("Comercial")}, 2, this))
    , gbCategoria(new QGroupBox(QStringLiteral("Categoria"), this))
    , rdjVendas(new RadioGroup(QStringLiteral("rdjVendas"), QString(),
                               {QStringLiteral("Somente Vendas"), QStringLiteral("Transferências"),
                                QStringLiteral("Vendas e Transferências")},
                               3, gbCategoria))
    , rdgTipoRel(new RadioGroup(
          QStringLiteral("rdgTipoRel"), QStringLiteral("Opção"),
          {QStringLiteral("Analítico"), QStringLiteral("Sintético"), QStringLiteral("Sintético por Cliente")},
          3, this))
    , rdgFormatoQuebra(new RadioGroup(QStringLiteral("rdgFormatoQuebra"), QStringLiteral("Formato Quebra"),
                                      {QStringLiteral("Clientes"), QStringLiteral("UF"),
                                       QStringLiteral("CFOP"), QStringLiteral("Agente Venda")},
                                      4, this))
    , CHK_RecuperaICMS(checkBox("CHK_RecuperaICMS", "Recupera ICMS", this))
    , ckbListarClienteRede(checkBox("ckbListarClienteRede", "Listar Clientes da Rede", this))
{
    setObjectName(QStringLiteral("pnlFiltros"));
    dbeEmpresa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edtUF->setObjectName(QStringLiteral("edtUF"));
    edtUF->setFixedWidth(charWidth(edtUF, kCodeChars));
    // The state is typed in capitals whatever the keyboard sends.
    connect(edtUF, &QLineEdit::textEdited, edtUF, [this](const QString& text) {
        const int caret = edtUF->cursorPosition();
        edtUF->setText(text.toUpper());
        edtUF->setCursorPosition(caret);
    });
    rdgOpcaoValor->setItemIndex(0);
    rdjVendas->setItemIndex(0);
    rdgTipoRel->setItemIndex(1);
    rdgFormatoQuebra->setItemIndex(0);
    ckbListarClienteRede->setEnabled(false);
    layOut();
    setTabOrder();
}

void FilterPanel::layOut()
{
    auto* grid = new QGridLayout;
    grid->setColumnStretch(3, 1);
    // Rows a little closer than the style's spacing, so the whole panel fits
    // the form's height.
    grid->setVerticalSpacing(style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing) / 2);
    int row = 0;
    const auto addRow = [&](const char* caption, QWidget* field, QToolButton* button, QLabel* label) {
        auto* captionLabel = new QLabel(QString::fromUtf8(caption), this);
        captionLabel->setBuddy(field);
        const Qt::Alignment top = Qt::AlignLeft | Qt::AlignTop;
        const bool tall = qobject_cast<QPlainTextEdit*>(field) != nullptr;
        grid->addWidget(captionLabel, row, 0, tall ? top : Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(field, row, 1, Qt::AlignLeft);
        if (button)
            grid->addWidget(button, row, 2, tall ? top : Qt::Alignment());
        if (label)
            grid->addWidget(label, row, 3, tall ? top : Qt::Alignment());
        ++row;
    };
    const auto addUnder = [&](QWidget* widget) { grid->addWidget(widget, row++, 1, 1, 3); };

    addRow("Empresa", dbeEmpresa, B_Empresa, lblEmpresa);
    addRow("Agente", dbeAgente, B_Agente, lblAgente);
    addRow("Cliente", dbeCliente, B_Cliente, lblCliente);
    addUnder(ckbListarClienteRede);
    addRow("Pedido", dbePedido, B_Pedido, Label13);
    addRow("Linha Produto", mmLinha, B_Linha, lblLinha);
    addRow("Produto", dbeProduto, B_Produto, lblProduto);
    addRow("Almoxarifado Custo", dbeAlmoxarifado, B_Almoxarifado, lblAlmoxarifado);
    addRow("CFOP", edtCFOP, btnCfop, lblDescCfop);
    addRow("UF", edtUF, btnUF, txtUF);
    addRow("Categoria de Saída", mmCatSaida, btnCatSaida, lblCatSaida);
    addRow("Categoria de Entrada", mmCatEntrada, btnCatEntrada, lblCatEntrada);
    addRow("Data Inicial", cxDataInicial, nullptr, nullptr);
    addRow("Data Final", cxDataFinal, nullptr, nullptr);
    auto* checks = new QHBoxLayout;
    checks->addWidget(cbAgruparDataFaturramento);
    checks->addWidget(CHK_RecuperaICMS);
    checks->addStretch(1);
    grid->addLayout(checks, row++, 1, 1, 3);

    auto* categoria = new QVBoxLayout(gbCategoria);
    categoria->setContentsMargins(0, 0, 0, 0);
    categoria->addWidget(rdjVendas);

    auto* panel = new QVBoxLayout(this);
    panel->addLayout(grid);
    for (QWidget* group : {static_cast<QWidget*>(rdgOpcaoValor), static_cast<QWidget*>(gbCategoria),
                           static_cast<QWidget*>(rdgTipoRel), static_cast<QWidget*>(rdgFormatoQuebra)})
        panel->addWidget(group);
    // Room the form's height leaves over goes below the options.
    panel->addStretch(1);
}

QList<QWidget*> FilterPanel::fieldsInTabOrder() const
{
    return {dbeEmpresa,
            dbeAgente,
            dbeCliente,
            dbePedido,
            mmLinha,
            dbeProduto,
            dbeAlmoxarifado,
            edtCFOP,
            edtUF,
            mmCatSaida,
            mmCatEntrada,
            cxDataInicial,
            cxDataFinal,
            cbAgruparDataFaturramento,
            rdgOpcaoValor,
            rdjVendas,
            rdgTipoRel,
            rdgFormatoQuebra,
            CHK_RecuperaICMS,
            ckbListarClienteRede};
}

void FilterPanel::setTabOrder()
{
    // A radio group takes part through its buttons, which Qt treats as one
    // stop (the checked one).
    QList<QWidget*> chain;
    for (QWidget* field : fieldsInTabOrder()) {
        if (qobject_cast<RadioGroup*>(field)) {
            for (QWidget* button : field->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (button->focusPolicy() & Qt::TabFocus)
                    chain << button;
        } else {
            chain << field;
        }
    }
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace statement
