#include "statement/form/panel_lookups.h"

#include "framework/forms/field_exit.h"
#include "framework/numedit/num_edit.h"
#include "lookup/tf_pesquisa_global5.h"
#include "lookup/tf_pesquisa_global5_report.h"
#include "module/shared_objects.h"
#include "platform/core/abort.h"
#include "platform/core/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/error_dispatch.h"
#include "statement/form/filter_panel.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <optional>

namespace statement {
namespace {

// Preselected search operators of the single-select dialog (1-based).
constexpr int kIniciado = 1;
constexpr int kContendo = 3;

enum class Dialog {
    Single, // TF_PesquisaGlobal5: returns the first column of the chosen row
    Report, // TF_PesquisaGlobal5Report: returns the chosen row's columns
};

// What a choice does to the field.
enum class Effect { AppendLine, ReplaceText };

// One lookup button: its field, the statement it lists (built from the
// panel, for the lookups narrowed by other fields), the dialog with its
// preselected search column and operator, and the effect of a choice.
struct PanelLookup {
    QToolButton* button;
    QWidget* field;
    QString (*statement)(const FilterPanel& panel);
    Dialog dialog;
    int searchColumn;
    int searchOperator;
    Effect effect;
    // The field's exit handler runs also when the user cancels.
    bool exitOnCancel = false;
};

// A number from a numeric field, written into a statement as an integer.
QString integerText(double value)
{
    return QString::number(value, 'f', 0);
}

// The non-blank lines of the product-line memo, each checked to be an
// integer code before it may enter the statement's text.
QStringList lineCodes(const FilterPanel& panel)
{
    QStringList codes;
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
        codes << QString::number(value);
    }
    return codes;
}

QString companies(const FilterPanel&)
{
    return QStringLiteral("SELECT /*PRG# 8906*/ E.CODIGO_EMPRESA \"Código\",\n"
                          "       to_char(E.CODIGO_EMPRESA, 'FM09') || ' - ' || E.RAZAO_SOCIAL \"Empresa\"\n"
                          "  FROM NORVA_FIS.EMPRESA E\n"
                          " WHERE NORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
                          " ORDER BY \"Empresa\"");
}

QString agents(const FilterPanel&)
{
    return QStringLiteral("SELECT /*PRG# 8906*/ DISTINCT R.CODIGO_REPRESENTANTE \"Código\",\n"
                          "       R.RAZAO_SOCIAL \"Agente\", R.UF \"UF\"\n"
                          "  FROM NORVA_FIN.REPRESENTANTE R\n"
                          " ORDER BY \"Agente\"");
}

QString customers(const FilterPanel&)
{
    // The customers by name, then a row that clears the filter.
    return QStringLiteral("SELECT /*PRG# 8906*/ \"Código\", \"Nome\", \"FANTASIA\"\n"
                          "  FROM (SELECT 0 AS ORDEM, C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Nome\",\n"
                          "               C.NOME_FANTAZIA \"FANTASIA\"\n"
                          "          FROM NORVA_FIN.CLIENTE C\n"
                          "        UNION ALL\n"
                          "        SELECT 1, 0, '<Todos>', ' ' FROM DUAL) C\n"
                          " ORDER BY ORDEM, \"Nome\"");
}

QString orders(const FilterPanel& panel)
{
    QString sql = QStringLiteral("SELECT /*PRG# 8906*/ P.SEQUENCIAL_PEDIDO \"Pedido\",\n"
                                 "       P.DATA_FATURAMENTO \"Data Emissão\",\n"
                                 "       P.CODIGO_EMPRESA \"Código Empresa\",\n"
                                 "       P.SEQUENCIAL_ROMANEIO \"Romaneio\"\n"
                                 "  FROM NORVA_VEN.PEDIDO P\n"
                                 " WHERE 1 = 1");
    if (const double agent = panel.dbeAgente->value(); agent != 0)
        sql += QStringLiteral("\n   AND P.CODIGO_REPRESENTANTE = ") + integerText(agent);
    if (const double customer = panel.dbeCliente->value(); customer != 0)
        sql += QStringLiteral("\n   AND P.CODIGO_CLIENTE = ") + integerText(customer);
    return sql;
}

QString lines(const FilterPanel&)
{
    return QStringLiteral("SELECT /*PRG# 8906*/ L.CODIGO_LINHA \"Código\", L.DESCRICAO \"Descrição\"\n"
                          "  FROM NORVA_VEN.LINHA L");
}

QString products(const FilterPanel& panel)
{
    QString sql =
        QStringLiteral("SELECT /*PRG# 8906*/ P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\"\n"
                       "  FROM NORVA_VEN.PRODUTO P\n"
                       "  JOIN NORVA_VEN.LINHA L ON L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA\n"
                       " WHERE EXISTS (SELECT 1 FROM NORVA_VEN.ITEM_PEDIDO I\n"
                       "                WHERE I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO");
    if (const double order = panel.dbePedido->value(); order != 0)
        sql += QStringLiteral("\n                  AND I.SEQUENCIAL_PEDIDO = ") + integerText(order);
    sql += QLatin1Char(')');
    if (const QStringList codes = lineCodes(panel); !codes.isEmpty())
        sql += QStringLiteral("\n   AND L.CODIGO_LINHA IN (") + codes.join(QStringLiteral(", ")) +
               QLatin1Char(')');
    return sql + QStringLiteral("\n ORDER BY CAST(P.CODIGO_PRODUTO AS NUMERIC)");
}

QString warehouses(const FilterPanel&)
{
    return QStringLiteral("SELECT /*PRG# 8906*/ A.CODIGO_ALMOXARIFADO \"Código\", A.NOME \"Descrição\",\n"
                          "       A.ATIVO \"ATIVO\"\n"
                          "  FROM NORVA_MAT.ALMOXARIFADO A\n"
                          " ORDER BY \"Código\"");
}

QString cfops(const FilterPanel&)
{
    return QStringLiteral("SELECT TRUNC(N.CODIGO_NATUREZA_OPERACAO) \"Código\", N.NOME \"Descrição\"\n"
                          "  FROM NORVA_MAT.NATUREZA_OPERACAO N\n"
                          " ORDER BY N.NOME");
}

QString states(const FilterPanel&)
{
    return QStringLiteral("SELECT /*PRG# 0000*/ E.UF \"UF\", E.NOME \"Estado\"\n"
                          "  FROM NORVA_MAT.ESTADO E\n"
                          " ORDER BY E.UF");
}

QString outputCategories(const FilterPanel&)
{
    return QStringLiteral(
        "SELECT /*PRG# 8906*/ C.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", C.DESCRICAO \"Descrição\"\n"
        "  FROM NORVA_VEN.CATEGORIA_PEDIDO C\n"
        " ORDER BY C.DESCRICAO");
}

QString inputCategories(const FilterPanel&)
{
    return QStringLiteral(
        "SELECT /*PRG# 8906*/ C.SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", C.DESCRICAO \"Descrição\"\n"
        "  FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA C\n"
        " ORDER BY C.DESCRICAO");
}

std::vector<PanelLookup> lookupsOf(const FilterPanel& p)
{
    using enum Dialog;
    using enum Effect;
    return {
        {p.B_Empresa, p.dbeEmpresa, companies, Single, 1, kIniciado, AppendLine},
        {p.B_Agente, p.dbeAgente, agents, Single, 1, kIniciado, ReplaceText},
        {p.B_Cliente, p.dbeCliente, customers, Single, 1, kIniciado, ReplaceText},
        {p.B_Pedido, p.dbePedido, orders, Single, 1, kIniciado, ReplaceText},
        {p.B_Linha, p.mmLinha, lines, Single, 1, kIniciado, AppendLine},
        {p.B_Produto, p.dbeProduto, products, Single, 1, kIniciado, ReplaceText},
        // The report dialog's own preselection (second column, "Contendo").
        {p.B_Almoxarifado, p.dbeAlmoxarifado, warehouses, Report, 2, kContendo, ReplaceText},
        {p.btnCfop, p.edtCFOP, cfops, Single, 2, kContendo, ReplaceText},
        {p.btnUF, p.edtUF, states, Single, 1, kIniciado, ReplaceText, true},
        {p.btnCatSaida, p.mmCatSaida, outputCategories, Single, 2, kContendo, AppendLine},
        {p.btnCatEntrada, p.mmCatEntrada, inputCategories, Single, 2, kContendo, AppendLine},
    };
}

template <class T>
T& shared(T* instance)
{
    if (!instance)
        throw core::Error(QStringLiteral("Os diálogos de pesquisa do módulo não foram criados."));
    return *instance;
}

// Runs the lookup's dialog; the chosen code as text, nothing when cancelled.
std::optional<QString> choose(const PanelLookup& lookup, const QString& sql)
{
    if (lookup.dialog == Dialog::Report) {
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

void put(const PanelLookup& lookup, const QString& code)
{
    if (auto* memo = qobject_cast<QPlainTextEdit*>(lookup.field)) {
        QString text = memo->toPlainText();
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        memo->setPlainText(text + code);
        memo->moveCursor(QTextCursor::End);
    } else {
        static_cast<QLineEdit*>(lookup.field)->setText(code);
    }
}

void run(const PanelLookup& lookup, const FilterPanel& panel)
{
    // The focus goes to the field first; when the field left refuses (the
    // cost warehouse without a code), the lookup does not open.
    framework::moveFocusTo(lookup.field);
    const std::optional<QString> code = choose(lookup, lookup.statement(panel));
    if (!code && !lookup.exitOnCancel)
        return;
    if (code)
        put(lookup, *code);
    // As if the user had typed the code and left the field.
    lookup.field->setFocus(Qt::OtherFocusReason);
    framework::runExitHandler(lookup.field);
}

} // namespace

void bindPanelLookups(FilterPanel& panel)
{
    for (const PanelLookup& lookup : lookupsOf(panel))
        QObject::connect(lookup.button, &QToolButton::clicked, &panel,
                         ui::guarded([lookup, &panel](bool) { run(lookup, panel); }));
}

QToolButton* lookupButtonOf(const FilterPanel& panel, const QWidget* field)
{
    for (const PanelLookup& lookup : lookupsOf(panel))
        if (lookup.field == field)
            return lookup.button;
    return nullptr;
}

} // namespace statement
