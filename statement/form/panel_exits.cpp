#include "statement/form/panel_exits.h"

#include "erp/routines.h"
#include "framework/forms/field_exit.h"
#include "framework/numedit/num_edit.h"
#include "platform/core/abort.h"
#include "platform/ui/dialogs.h"
#include "statement/form/filter_panel.h"
#include "statement/request_fields.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace statement {
namespace {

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

// The description of a code or text, looked up by the shared routine (the
// key travels as a bound value); Null when not found, as for a code beyond
// the key column's range.
core::Variant describe(const Description& description, const core::Variant& key)
{
    if (key.isNumeric() && !description.holds(key.toDouble()))
        return core::Variant::null();
    return LookupValue(QLatin1String(description.table), QLatin1String(description.column),
                       QLatin1String(description.key), {}, key);
}

void refuseEmptyWarehouse(QWidget* field)
{
    ui::Dialogs::instance().messageBox(QStringLiteral("Informe o Almoxarifado de Custo!"),
                                       QStringLiteral("Atenção"), QMessageBox::Warning);
    framework::keepFocus(field);
    core::abort();
}

// Runs the field's rule on its label; returns whether the field holds a
// value (text, or a code other than 0).
bool apply(const PanelRow& row, QWidget* field, QLabel* label)
{
    const QString empty = QString::fromUtf8(row.emptyLabel);
    switch (row.exit) {
    case ExitRule::AnyText:
    case ExitRule::NonBlankText: {
        const QString text = textOf(field);
        const bool filled = row.exit == ExitRule::AnyText ? !text.isEmpty() : !text.trimmed().isEmpty();
        label->setText(filled ? QString() : empty);
        return filled;
    }
    case ExitRule::TextDescription: {
        const QString text = textOf(field);
        label->setText(text.isEmpty() ? empty : describe(row.description, core::Variant(text)).toString());
        return !text.isEmpty();
    }
    case ExitRule::Code:
    case ExitRule::CodeDescription: {
        const double code = codeOf(field);
        if (code == 0)
            label->setText(empty);
        else
            label->setText(row.exit == ExitRule::Code
                               ? QString()
                               : describe(row.description, core::Variant(code)).toString());
        return code != 0;
    }
    case ExitRule::CostWarehouse: {
        const double code = codeOf(field);
        if (code == 0)
            refuseEmptyWarehouse(field);
        // The label never names a warehouse the field no longer holds: an
        // unknown code clears it, and the run refuses the code.
        label->setText(describe(row.description, core::Variant(code)).toString());
        return true;
    }
    }
    return false;
}

} // namespace

void bindPanelExits(FilterPanel& panel)
{
    const RequestField& customer = requestField(QStringLiteral("customer"));
    for (const RequestField& field : requestFields()) {
        if (!field.row)
            continue;
        QWidget* control = panel.control(field);
        QLabel* label = panel.descriptionLabel(field);
        const bool isCustomer = &field == &customer;
        framework::setExitHandler(control, [&panel, &field, control, label, isCustomer] {
            const bool filled = apply(*field.row, control, label);
            // "Listar Clientes da Rede" applies only to a chosen customer.
            if (isCustomer) {
                if (!filled)
                    panel.ckbListarClienteRede->setChecked(false);
                panel.ckbListarClienteRede->setEnabled(filled);
            }
        });
    }
}

} // namespace statement
