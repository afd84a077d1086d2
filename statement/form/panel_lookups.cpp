#include "statement/form/panel_lookups.h"

#include "database/sql/statement_sql.h"
#include "erp/shared_objects.h"
#include "framework/forms/field_exit.h"
#include "framework/numedit/num_edit.h"
#include "lookup/tf_pesquisa_global5.h"
#include "lookup/tf_pesquisa_global5_report.h"
#include "platform/core/abort.h"
#include "platform/core/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/error_dispatch.h"
#include "statement/form/filter_panel.h"
#include "statement/request_fields.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <optional>

namespace statement {
namespace {

// The product-line codes of the panel's memo, each checked to be a whole
// number before it may enter the lookup's text.
QList<qint64> lineCodes(const FilterPanel& panel)
{
    QList<qint64> codes;
    for (const QString& line : panel.mmLinha->toPlainText().split(QLatin1Char('\n'))) {
        const QString code = line.trimmed();
        if (code.isEmpty())
            continue;
        bool integer = false;
        const qlonglong value = code.toLongLong(&integer);
        if (!integer) {
            ui::Dialogs::instance().error(QStringLiteral("Linha (") + line + QStringLiteral(") inválida!"));
            panel.mmLinha->setFocus();
            core::abort();
        }
        codes << value;
    }
    return codes;
}

// The lookup's statement, narrowed by what the panel holds: orders by the
// agent and the customer, products by the order and the product lines.
QString statementOf(const Lookup& lookup, const FilterPanel& panel)
{
    const Request request = panel.request();
    QMap<QString, QList<qint64>> values{
        {QStringLiteral("AGENTE"), {request.agent}},
        {QStringLiteral("CLIENTE"), {request.customer}},
        {QStringLiteral("PEDIDO"), {request.order}},
    };
    if (QLatin1String(lookup.statement) == QLatin1String("produtos")) {
        const QList<qint64> lines = lineCodes(panel);
        values.insert(QStringLiteral("LINHAS"), lines);
        values.insert(QStringLiteral("SEM_LINHAS"), {lines.isEmpty() ? 1 : 0});
    }
    return lookupSql(QLatin1String(lookup.statement), values);
}

template <class T>
T& shared(T* instance)
{
    if (!instance)
        throw core::Error(QStringLiteral("Os diálogos de pesquisa do módulo não foram criados."));
    return *instance;
}

// Runs the lookup's dialog; the chosen code as text, nothing when cancelled.
std::optional<QString> choose(const Lookup& lookup, const QString& sql)
{
    if (lookup.dialog == Lookup::Dialog::Report) {
        lookup::TF_PesquisaGlobal5Report& dialog = shared(module::F_PesquisaGlobal5Report);
        dialog.parametrosPesquisa.Sql = sql;
        dialog.parametrosPesquisa.DefaultField = lookup.searchColumn;
        dialog.parametrosPesquisa.DefaultOperator = lookup.searchOperator;
        const std::optional<QStringList> row = dialog.Open();
        if (!row || row->isEmpty())
            return std::nullopt;
        return row->first();
    }
    const core::Variant code =
        shared(module::F_PesquisaGlobal5)
            .Open(sql, 1, lookup.searchColumn, lookup.searchOperator, lookup::pgWordSearch);
    if (code.isNull())
        return std::nullopt;
    return code.toString();
}

void put(const Lookup& lookup, QWidget* field, const QString& code)
{
    if (lookup.effect == Lookup::Effect::AppendLine) {
        auto* memo = static_cast<QPlainTextEdit*>(field);
        QString text = memo->toPlainText();
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        memo->setPlainText(text + code);
        memo->moveCursor(QTextCursor::End);
    } else {
        static_cast<QLineEdit*>(field)->setText(code);
    }
}

void run(const Lookup& lookup, QWidget* field, const FilterPanel& panel)
{
    // The focus goes to the field first; when the field left refuses (the
    // cost warehouse without a code), the lookup does not open.
    framework::moveFocusTo(field);
    const std::optional<QString> code = choose(lookup, statementOf(lookup, panel));
    if (!code && !lookup.exitOnCancel)
        return;
    if (code)
        put(lookup, field, *code);
    // As if the user had typed the code and left the field.
    field->setFocus(Qt::OtherFocusReason);
    framework::runExitHandler(field);
}

} // namespace

void bindPanelLookups(FilterPanel& panel)
{
    for (const RequestField& field : requestFields()) {
        if (!field.lookup)
            continue;
        QWidget* control = panel.control(field);
        QObject::connect(
            panel.lookupButton(field), &QToolButton::clicked, &panel,
            ui::guarded([lookup = field.lookup, control, &panel](bool) { run(*lookup, control, panel); }));
    }
}

QToolButton* lookupButtonOf(const FilterPanel& panel, const QWidget* field)
{
    const RequestField* owner = panel.fieldOf(field);
    return owner && panel.control(*owner) == field ? panel.lookupButton(*owner) : nullptr;
}

} // namespace statement
