/*
 * Builds the filter controls from the requestFields() table and carries their values to and from a
 * Request. build() makes the controls and records them in controls_, keyed by field; reading,
 * filling, clearing, laying out and tab order all go through that map or the table. The public
 * pointers are further handles on the same widgets, found by object name, so they can be set only
 * after build(). Layout comes last but one, since it places the period and clear buttons and the
 * category box as well, and the tab order follows it.
 */
#include "statement/form/filter_panel.h"

#include "framework/numedit/num_edit.h"
#include "statement/form/date_mask_edit.h"
#include "statement/form/radio_group.h"
#include "statement/request_fields.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace statement {
namespace {

// Widths in characters of the panel's font, so the panel scales with it.
constexpr int kCodeChars = 12;
constexpr int kDescriptionChars = 48;
constexpr int kMemoLines = 2;

// Measured with the widget's font at the time of the call, so a font change must come first. With
// a zero 8 pixels wide, 12 characters give 96 pixels.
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
    // Frame and document margin each count twice, for top and bottom. With a line spacing of 15, a
    // frame of 1 and a margin of 4, the two lines need 2 * 15 + 2 * (1 + 4) = 40 pixels.
    const int margins = 2 * (field->frameWidth() + static_cast<int>(field->document()->documentMargin()));
    field->setFixedHeight(field->fontMetrics().lineSpacing() * kMemoLines + margins);
    return field;
}

QToolButton* makeLookupButton(const char* name, QWidget* parent)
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
    // The Ignored policy makes the layout disregard the text's own width; the minimum above,
    // measured in the bold font already set, is what keeps the label readable.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

QCheckBox* checkBox(const char* name, const char* caption, QWidget* parent)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QLineEdit* textField(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setFixedWidth(charWidth(field, kCodeChars));
    // Typed in capitals whatever the keyboard sends.
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
        // setText moves the caret to the end, so it is put back where the user was typing. It
        // emits textChanged but not textEdited, which keeps this handler from calling itself.
        const int caret = field->cursorPosition();
        field->setText(text.toUpper());
        field->setCursorPosition(caret);
    });
    return field;
}

// The order matters: a choice is stored in the request as the index of its button, so the captions
// must follow the table's items one for one.
QStringList captionsOf(const RequestField& field)
{
    QStringList captions;
    for (const ChoiceItem& item : field.items)
        captions << QString::fromUtf8(item.caption);
    return captions;
}

// The field's control, made by its kind.
QWidget* makeControl(const RequestField& field, QWidget* parent)
{
    switch (field.kind) {
    case FieldKind::CodeList:
        return memo(field.control, parent);
    case FieldKind::Code:
        return codeField(field.control, parent);
    case FieldKind::Text:
        return textField(field.control, parent);
    case FieldKind::Date:
        return new DateMaskEdit(QLatin1String(field.control), parent);
    case FieldKind::Flag:
        return checkBox(field.control, field.caption, parent);
    case FieldKind::Choice:
        break;
    }
    // "Categoria" frames its radio group in a captioned box of its own.
    const bool boxed = field.member == RequestMember(&Request::sales);
    return new RadioGroup(QLatin1String(field.control), boxed ? QString() : QString::fromUtf8(field.caption),
                          captionsOf(field), field.columns, parent);
}

} // namespace

// The steps depend on each other: named() searches what build() recorded, clear() uses
// ckbListarClienteRede, and layOut() needs the buttons of buildAdditions() and gbCategoria.
FilterPanel::FilterPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlFiltros"));
    build();
    // The names must match the table's control, button and label names exactly, and the type must
    // fit the widget made; otherwise named() gives null, and some of these pointers are used
    // without a check further down.
    dbeEmpresa = named<QPlainTextEdit>("dbeEmpresa");
    B_Empresa = named<QToolButton>("B_Empresa");
    lblEmpresa = named<QLabel>("lblEmpresa");
    dbeAgente = named<TNumEdit>("dbeAgente");
    B_Agente = named<QToolButton>("B_Agente");
    lblAgente = named<QLabel>("lblAgente");
    dbeCliente = named<TNumEdit>("dbeCliente");
    B_Cliente = named<QToolButton>("B_Cliente");
    lblCliente = named<QLabel>("lblCliente");
    dbePedido = named<TNumEdit>("dbePedido");
    B_Pedido = named<QToolButton>("B_Pedido");
    lblPedido = named<QLabel>("lblPedido");
    mmLinha = named<QPlainTextEdit>("mmLinha");
    B_Linha = named<QToolButton>("B_Linha");
    lblLinha = named<QLabel>("lblLinha");
    dbeProduto = named<TNumEdit>("dbeProduto");
    B_Produto = named<QToolButton>("B_Produto");
    lblProduto = named<QLabel>("lblProduto");
    dbeAlmoxarifado = named<TNumEdit>("dbeAlmoxarifado");
    B_Almoxarifado = named<QToolButton>("B_Almoxarifado");
    lblAlmoxarifado = named<QLabel>("lblAlmoxarifado");
    edtCFOP = named<TNumEdit>("edtCFOP");
    btnCfop = named<QToolButton>("btnCfop");
    lblDescCfop = named<QLabel>("lblDescCfop");
    edtUF = named<QLineEdit>("edtUF");
    btnUF = named<QToolButton>("btnUF");
    txtUF = named<QLabel>("txtUF");
    mmCatSaida = named<QPlainTextEdit>("mmCatSaida");
    btnCatSaida = named<QToolButton>("btnCatSaida");
    lblCatSaida = named<QLabel>("lblCatSaida");
    mmCatEntrada = named<QPlainTextEdit>("mmCatEntrada");
    btnCatEntrada = named<QToolButton>("btnCatEntrada");
    lblCatEntrada = named<QLabel>("lblCatEntrada");
    cxDataInicial = named<DateMaskEdit>("cxDataInicial");
    cxDataFinal = named<DateMaskEdit>("cxDataFinal");
    cbAgruparDataFaturramento = named<QCheckBox>("cbAgruparDataFaturramento");
    rdgOpcaoValor = named<RadioGroup>("rdgOpcaoValor");
    rdjVendas = named<RadioGroup>("rdjVendas");
    rdgTipoRel = named<RadioGroup>("rdgTipoRel");
    rdgFormatoQuebra = named<RadioGroup>("rdgFormatoQuebra");
    CHK_RecuperaICMS = named<QCheckBox>("CHK_RecuperaICMS");
    ckbListarClienteRede = named<QCheckBox>("ckbListarClienteRede");
    gbCategoria = new QGroupBox(QString::fromUtf8(requestField(QStringLiteral("sales")).caption), this);
    gbCategoria->setObjectName(QStringLiteral("gbCategoria"));
    // Moved into the box, which layOut() then places in the panel instead of the group. The entry
    // in controls_ still points at the group, so reading and filling it are unaffected.
    rdjVendas->setParent(gbCategoria);

    dbeEmpresa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    buildAdditions();
    clear();
    layOut();
    setTabOrder();
}

template <class T>
T* FilterPanel::named(const char* name) const
{
    // Fields without a look-up row have a null button and label, hence the test before the name is
    // compared. A widget of another type than T ends the search with null.
    for (const auto& [field, controls] : controls_) {
        for (QObject* object :
             {static_cast<QObject*>(controls.control), static_cast<QObject*>(controls.button),
              static_cast<QObject*>(controls.label)}) {
            if (object && object->objectName() == QLatin1String(name))
                return qobject_cast<T*>(object);
        }
    }
    return nullptr;
}

void FilterPanel::build()
{
    for (const RequestField& field : requestFields()) {
        Controls controls;
        controls.control = makeControl(field, this);
        if (field.row) {
            controls.button = makeLookupButton(field.row->button, this);
            controls.label = description(field.row->label, field.row->initialLabel, this);
        }
        // The key is the address of the table's own element. Callers must therefore pass a field
        // taken from requestFields() or requestField(), not a copy of one.
        controls_[&field] = controls;
    }
}

void FilterPanel::buildAdditions()
{
    btnPeriodo = new QToolButton(this);
    btnPeriodo->setObjectName(QStringLiteral("btnPeriodo"));
    btnPeriodo->setText(QStringLiteral("Período"));
    btnPeriodo->setToolTip(QStringLiteral("Períodos (F3)"));
    btnPeriodo->setPopupMode(QToolButton::InstantPopup);
    btnPeriodo->setFocusPolicy(Qt::NoFocus);
    auto* menu = new QMenu(btnPeriodo);
    menu->setObjectName(QStringLiteral("mnPeriodo"));
    for (const PeriodPresetItem& item : periodPresets()) {
        // Copied so that the handler keeps the value and does not refer to the loop's item. The
        // menu only announces the preset through periodChosen; the date fields are not changed
        // here.
        const PeriodPreset preset = item.preset;
        connect(menu->addAction(QString::fromUtf8(item.caption)), &QAction::triggered, this,
                [this, preset] { emit periodChosen(preset); });
    }
    btnPeriodo->setMenu(menu);

    btnLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
    btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
    btnLimpar->setToolTip(QStringLiteral("Volta aos filtros e opções iniciais"));
    btnLimpar->setFocusPolicy(Qt::NoFocus);
    // In a dialog a push button is auto-default unless told otherwise, and Enter could then press
    // it and wipe the filters.
    btnLimpar->setAutoDefault(false);
}

QWidget* FilterPanel::control(const RequestField& field) const
{
    // at() throws std::out_of_range for a field that is not in the map, such as a copy.
    return controls_.at(&field).control;
}

QToolButton* FilterPanel::lookupButton(const RequestField& field) const
{
    // Goes by the field's lookup, while build() goes by its row: a field with a row but no lookup
    // has a button on the form and still gives null here.
    return field.lookup ? controls_.at(&field).button : nullptr;
}

QLabel* FilterPanel::descriptionLabel(const RequestField& field) const
{
    return controls_.at(&field).label;
}

// Climbs from the widget through its parents, so a part inside a control, such as one radio button
// of a group, leads to the control's field. The look-up button and the description do not count as
// part of the field; for them, and for null, the result is null.
const RequestField* FilterPanel::fieldOf(const QWidget* widget) const
{
    for (const auto& [field, controls] : controls_) {
        for (const QWidget* part = widget; part; part = part->parentWidget()) {
            if (part == controls.control)
                return field;
        }
    }
    return nullptr;
}

// Turns every control into the field's text form and lets setFieldText store it, except for
// choices, which go straight into their int member. Nothing is validated here: what was typed is
// passed on.
Request FilterPanel::request() const
{
    Request request;
    for (const auto& [field, controls] : controls_) {
        QString text;
        switch (field->kind) {
        case FieldKind::CodeList:
            text = static_cast<const QPlainTextEdit*>(controls.control)->toPlainText();
            break;
        case FieldKind::Code: {
            // A code beyond what a code column holds stays beyond it.
            const double value =
                std::clamp(static_cast<const TNumEdit*>(controls.control)->value(), -9e18, 9e18);
            // Zero and an empty field both read as no code. The clamp to 9e18 keeps llround within
            // a 64-bit integer, whose limit is about 9.22e18; past that its result would be
            // unspecified.
            text = value == 0 ? QString() : QString::number(std::llround(value));
            break;
        }
        case FieldKind::Text:
            text = static_cast<const QLineEdit*>(controls.control)->text();
            break;
        case FieldKind::Date: {
            const auto* date = static_cast<const DateMaskEdit*>(controls.control);
            // The untouched mask becomes empty text, but a half-typed date such as "12/  /    " is
            // kept with its blanks, so that it is not mistaken for no date at all.
            text = date->isBlank() ? QString() : date->displayText();
            break;
        }
        case FieldKind::Flag:
            text = static_cast<const QCheckBox*>(controls.control)->isChecked() ? QStringLiteral("1")
                                                                                : QString();
            break;
        case FieldKind::Choice: {
            const int item = static_cast<const RadioGroup*>(controls.control)->itemIndex();
            // The index is already the stored value, so this case skips setFieldText below by
            // going on to the next field.
            request.*std::get<int Request::*>(field->member) = item;
            continue;
        }
        }
        setFieldText(*field, request, text);
    }
    return request;
}

// The reverse of request(), using the same text forms. It changes the controls' values only;
// descriptions and enabled states stay as they were.
void FilterPanel::setRequest(const Request& request)
{
    for (const auto& [field, controls] : controls_) {
        const QString text = fieldText(*field, request);
        switch (field->kind) {
        case FieldKind::CodeList:
            static_cast<QPlainTextEdit*>(controls.control)->setPlainText(text);
            break;
        case FieldKind::Code:
        case FieldKind::Text:
        case FieldKind::Date:
            // A text field's capitals come from textEdited, which a programmatic setText does not
            // emit, so the request's text appears here as it stands.
            static_cast<QLineEdit*>(controls.control)->setText(text);
            break;
        case FieldKind::Flag:
            // Any non-empty text ticks the box; request() writes "1" for a ticked one and nothing
            // for the rest.
            static_cast<QCheckBox*>(controls.control)->setChecked(!text.isEmpty());
            break;
        case FieldKind::Choice:
            static_cast<RadioGroup*>(controls.control)
                ->setItemIndex(request.*std::get<int Request::*>(field->member));
            break;
        }
    }
}

void FilterPanel::clear()
{
    setRequest(Request());
    for (const auto& [field, controls] : controls_) {
        // build() makes a label only together with a row, so a label here guarantees that
        // field->row is set.
        if (controls.label)
            controls.label->setText(QString::fromUtf8(field->row->initialLabel));
    }
    // Filling in the default request only unticks or ticks this box; its enabled state has to be
    // reset separately.
    ckbListarClienteRede->setEnabled(false);
}

// Two passes over the table: the first fills the grid, with caption, control, look-up button and
// description in columns 0 to 3, and the second stacks the radio groups under it. Reordering the
// table therefore reorders the form.
void FilterPanel::layOut()
{
    auto* grid = new QGridLayout;
    // Spare width goes to the descriptions, while the other columns keep to their contents.
    grid->setColumnStretch(3, 1);
    // Rows a little closer than the style's spacing, so the whole panel fits
    // the form's height.
    grid->setVerticalSpacing(style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing) / 2);
    int row = 0;
    auto* checks = new QHBoxLayout;
    auto* panel = new QVBoxLayout(this);
    panel->addLayout(grid);
    for (const RequestField& field : requestFields()) {
        const Controls& controls = controls_.at(&field);
        switch (field.kind) {
        case FieldKind::Flag:
            // "Listar Clientes da Rede" sits under the customer; the other
            // check boxes share a row under the dates.
            if (&field != &requestField(QStringLiteral("network")))
                checks->addWidget(controls.control);
            continue;
        case FieldKind::Choice:
            continue;
        default:
            break;
        }
        auto* caption = new QLabel(QString::fromUtf8(field.caption), this);
        caption->setBuddy(controls.control);
        const Qt::Alignment top = Qt::AlignLeft | Qt::AlignTop;
        // Memos are two lines high, so their caption, button and description line up with the
        // first line instead of the middle.
        const bool tall = field.kind == FieldKind::CodeList;
        grid->addWidget(caption, row, 0, tall ? top : Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(controls.control, row, 1, Qt::AlignLeft);
        if (controls.button)
            grid->addWidget(controls.button, row, 2, tall ? top : Qt::Alignment());
        if (controls.label)
            grid->addWidget(controls.label, row, 3, tall ? top : Qt::Alignment());
        // The period button spans columns 2 and 3 of the start date's row, the cells a look-up
        // button and description would otherwise take.
        if (&field == &requestField(QStringLiteral("from")))
            grid->addWidget(btnPeriodo, row, 2, 1, 2, Qt::AlignLeft);
        // Advanced before the extra check box is placed, so that it gets a row of its own: with
        // the customer in row 2, the box goes to row 3 and the next field to row 4.
        ++row;
        if (&field == &requestField(QStringLiteral("customer")))
            grid->addWidget(ckbListarClienteRede, row++, 1, 1, 3);
    }
    // The stretch pushes the clear button to the right end of the row.
    checks->addStretch(1);
    checks->addWidget(btnLimpar);
    grid->addLayout(checks, row++, 1, 1, 3);

    auto* categoria = new QVBoxLayout(gbCategoria);
    categoria->setContentsMargins(0, 0, 0, 0);
    categoria->addWidget(rdjVendas);
    for (const RequestField& field : requestFields()) {
        // The category's group already sits in gbCategoria, so the box is added in its place;
        // adding the group itself would pull it out of the box.
        if (field.kind == FieldKind::Choice)
            panel->addWidget(field.control == QLatin1String("rdjVendas") ? gbCategoria : control(field));
    }
}

// Follows the table's order and gives each radio group as a single widget; setTabOrder() breaks
// the groups into their buttons.
QList<QWidget*> FilterPanel::fieldsInTabOrder() const
{
    QList<QWidget*> fields;
    for (const RequestField& field : requestFields())
        fields << control(field);
    return fields;
}

void FilterPanel::setTabOrder()
{
    // A radio group takes part through its buttons, which Qt treats as one
    // stop (the checked one).
    QList<QWidget*> chain;
    for (QWidget* field : fieldsInTabOrder()) {
        if (qobject_cast<RadioGroup*>(field)) {
            // Only the group's direct children that accept Tab join the chain, which leaves out
            // any that cannot be reached by keyboard.
            for (QWidget* button : field->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (button->focusPolicy() & Qt::TabFocus)
                    chain << button;
        } else {
            chain << field;
        }
    }
    // Links neighbours in pairs: for a, b, c it sets a before b, then b before c. The pairs must
    // run from front to back, as each call places the second widget after the first. The class
    // name is needed because this method hides QWidget's own setTabOrder.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace statement
