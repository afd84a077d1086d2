#include "statement/form/panel_exits.h"

#include "framework/forms/field_exit.h"
#include "framework/numedit/num_edit.h"
#include "module/routines.h"
#include "platform/core/abort.h"
#include "platform/ui/dialogs.h"
#include "statement/form/code_ranges.h"
#include "statement/form/filter_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace statement {
namespace {

const QString kTodos = QStringLiteral("<Todos>");
const QString kTodas = QStringLiteral("<Todas>");

QString textOf(const QWidget* field)
{
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(field))
        return memo->toPlainText();
    return static_cast<const QLineEdit*>(field)->text();
}

double codeOf(const QWidget* field)
{
    return static_cast<const TNumEdit*>(field)->value();
}

// The description of a code or text typed in a field, looked up by the
// shared routine (the key travels as a bound value); empty when not found,
// as for a code beyond the key column's range.
struct Description {
    const char* table;
    const char* column;
    const char* keyColumn;
    double largestCode = kNoLargestCode;

    core::Variant of(const core::Variant& key) const
    {
        if (key.isNumeric() && !withinCodeColumn(key.toDouble(), largestCode))
            return core::Variant::null();
        return LookupValue(QLatin1String(table), QLatin1String(column), QLatin1String(keyColumn), {}, key);
    }
};

// What leaving a field shows in its description label.
enum class Rule {
    AnyText,         // any text, even blanks, empties the label; none shows the empty text
    NonBlankText,    // text that is not blank after trimming empties the label
    Code,            // a code other than 0 empties the label
    CodeDescription, // a code other than 0 shows its description
    TextDescription, // any text shows its description
    CostWarehouse,   // a code shows its name when known; 0 is refused
};

struct FieldExit {
    QWidget* field;
    QLabel* label;
    Rule rule;
    QString emptyText; // shown when there is no text or the code is 0
    Description description;
};

void refuseEmptyWarehouse(QWidget* field)
{
    ui::Dialogs::instance().messageBox(QStringLiteral("Informe o Almoxarifado de Custo!"),
                                       QStringLiteral("Atenção"), QMessageBox::Warning);
    framework::keepFocus(field);
    core::abort();
}

// Runs the rule; returns whether the field holds a value (text or a code
// other than 0).
bool apply(const FieldExit& exit)
{
    switch (exit.rule) {
    case Rule::AnyText:
    case Rule::NonBlankText: {
        const QString text = textOf(exit.field);
        const bool filled = exit.rule == Rule::AnyText ? !text.isEmpty() : !text.trimmed().isEmpty();
        exit.label->setText(filled ? QString() : exit.emptyText);
        return filled;
    }
    case Rule::TextDescription: {
        const QString text = textOf(exit.field);
        exit.label->setText(text.isEmpty() ? exit.emptyText : exit.description.of(text).toString());
        return !text.isEmpty();
    }
    case Rule::Code:
    case Rule::CodeDescription: {
        const double code = codeOf(exit.field);
        if (code == 0)
            exit.label->setText(exit.emptyText);
        else
            exit.label->setText(exit.rule == Rule::Code ? QString() : exit.description.of(code).toString());
        return code != 0;
    }
    case Rule::CostWarehouse: {
        const double code = codeOf(exit.field);
        if (code == 0)
            refuseEmptyWarehouse(exit.field);
        // An unknown code keeps the label as it was; the run refuses it.
        if (const core::Variant name = exit.description.of(code); !name.isNull())
            exit.label->setText(name.toString());
        return true;
    }
    }
    return false;
}

} // namespace

void bindPanelExits(FilterPanel& panel)
{
    const FieldExit exits[] = {
        {panel.dbeEmpresa, panel.lblEmpresa, Rule::AnyText, kTodos, {}},
        {panel.dbeAgente,
         panel.lblAgente,
         Rule::CodeDescription,
         kTodos,
         {"norva_fin.representante", "razao_social", "codigo_representante", kLargestIntegerCode}},
        {panel.dbeCliente,
         panel.lblCliente,
         Rule::CodeDescription,
         kTodos,
         {"norva_fin.cliente", "nome_fantazia", "codigo_cliente", kLargestIntegerCode}},
        {panel.dbePedido, panel.Label13, Rule::Code, kTodos, {}},
        {panel.mmLinha, panel.lblLinha, Rule::NonBlankText, kTodas, {}},
        {panel.dbeProduto,
         panel.lblProduto,
         Rule::CodeDescription,
         kTodos,
         {"norva_ven.produto", "descricao", "codigo_produto"}},
        {panel.dbeAlmoxarifado,
         panel.lblAlmoxarifado,
         Rule::CostWarehouse,
         {},
         {"norva_mat.almoxarifado", "nome", "codigo_almoxarifado", kLargestIntegerCode}},
        {panel.edtCFOP,
         panel.lblDescCfop,
         Rule::CodeDescription,
         kTodos,
         {"NORVA_MAT.NATUREZA_OPERACAO", "NOME", "CODIGO_NATUREZA_OPERACAO", kLargestCfop}},
        {panel.edtUF, panel.txtUF, Rule::TextDescription, kTodas, {"NORVA_MAT.ESTADO", "NOME", "UF"}},
        {panel.mmCatSaida, panel.lblCatSaida, Rule::AnyText, kTodas, {}},
        {panel.mmCatEntrada, panel.lblCatEntrada, Rule::AnyText, kTodas, {}},
    };
    for (const FieldExit& exit : exits) {
        framework::setExitHandler(exit.field, [exit, &panel] {
            const bool filled = apply(exit);
            // "Listar Clientes da Rede" applies only to a chosen customer.
            if (exit.field == panel.dbeCliente) {
                if (!filled)
                    panel.ckbListarClienteRede->setChecked(false);
                panel.ckbListarClienteRede->setEnabled(filled);
            }
        });
    }
}

} // namespace statement
