/*
 * Builds the table that describes the filters and options of the statement, and converts a field's
 * value in a Request to text and back. makeFields ties a Request member to its panel control,
 * statement parameters, option word and report line, pointing to the rows, lookups and lists
 * defined above it. requestFields builds the table on first use and keeps it until the program
 * ends, so the other functions can hand out pointers and references into it. fieldText and
 * setFieldText pick their conversion by the type of the member the field points to.
 */
#include "statement/request_fields.h"

#include <QDate>
#include <QRegularExpression>

#include <stdexcept>

namespace statement {
namespace {

const char* const todos = "<Todos>";
const char* const todas = "<Todas>";

// The largest codes of the key columns: integer columns, and the CFOP's
// NUMERIC(4).
constexpr double largestInteger = 2147483647;
// Description::holds compares a code with this bound before any lookup: 9999 is looked up, while
// 10000 is not and reads as an unknown code.
constexpr double largestCfop = 9999;

// Preselected search operators of the single-select dialog.
constexpr int iniciado = 1;
constexpr int contendo = 3;

using Dialog = Lookup::Dialog;
using Effect = Lookup::Effect;

// The filter rows of the panel.
const PanelRow companiesRow{"B_Empresa", "lblEmpresa", todos, todos, ExitRule::AnyText, {}};
// The braces at the end follow the order of Description: table, description column, key column,
// largest code. With this bound 2147483647 is still looked up and 2147483648 is not.
const PanelRow agentRow{"B_Agente",
                        "lblAgente",
                        todos,
                        todos,
                        ExitRule::CodeDescription,
                        {"norva_fin.representante", "razao_social", "codigo_representante", largestInteger}};
const PanelRow customerRow{"B_Cliente",
                           "lblCliente",
                           todos,
                           todos,
                           ExitRule::CodeDescription,
                           {"norva_fin.cliente", "nome_fantazia", "codigo_cliente", largestInteger}};
// The Code rule only empties the label when a code is present, so the row needs no Description.
const PanelRow orderRow{"B_Pedido", "lblPedido", todos, todos, ExitRule::Code, {}};
// Unlike the AnyText rows, a memo holding nothing but blanks counts as empty here and does not
// clear the label.
const PanelRow linesRow{"B_Linha", "lblLinha", todas, todas, ExitRule::NonBlankText, {}};
// No largest code is given, so it stays 0 and holds() accepts a code of any size: the key is a
// column of digits kept as text, which has no numeric range to exceed.
const PanelRow productRow{"B_Produto",
                          "lblProduto",
                          todos,
                          todos,
                          ExitRule::CodeDescription,
                          {"norva_ven.produto", "descricao", "codigo_produto"}};
const PanelRow warehouseRow{"B_Almoxarifado",
                            "lblAlmoxarifado",
                            todos,
                            "",
                            ExitRule::CostWarehouse,
                            {"norva_mat.almoxarifado", "nome", "codigo_almoxarifado", largestInteger}};
const PanelRow cfopRow{"btnCfop",
                       "lblDescCfop",
                       todos,
                       todos,
                       ExitRule::CodeDescription,
                       {"norva_mat.natureza_operacao", "nome", "codigo_natureza_operacao", largestCfop}};
// The key is the state's text, not a number, so the row uses TextDescription and the largest code
// has no part in it.
const PanelRow stateRow{
    "btnUF", "txtUF", todos, todas, ExitRule::TextDescription, {"norva_mat.estado", "nome", "uf"}};
const PanelRow outputCategoriesRow{"btnCatSaida", "lblCatSaida", todos, todas, ExitRule::AnyText, {}};
const PanelRow inputCategoriesRow{"btnCatEntrada", "lblCatEntrada", todos, todas, ExitRule::AnyText, {}};

// Their lookups.
const Lookup companiesLookup{"empresas", Dialog::Single, 1, iniciado, Effect::AppendLine};
// A field that holds one value takes ReplaceText, so a new choice overwrites the old one. The
// CodeList fields take AppendLine instead, which adds a line and keeps the codes already there.
const Lookup agentLookup{"agentes", Dialog::Single, 1, iniciado, Effect::ReplaceText};
const Lookup customerLookup{"clientes", Dialog::Single, 1, iniciado, Effect::ReplaceText};
const Lookup orderLookup{"pedidos", Dialog::Single, 1, iniciado, Effect::ReplaceText};
const Lookup linesLookup{"linhas", Dialog::Single, 1, iniciado, Effect::AppendLine};
const Lookup productLookup{"produtos", Dialog::Single, 1, iniciado, Effect::ReplaceText};
// The report dialog's own preselection (second column, "Contendo").
const Lookup warehouseLookup{"almoxarifados", Dialog::Report, 2, contendo, Effect::ReplaceText};
// Column 2 and "contendo" go together in the lookups that open on their second column. Column
// numbers are 1-based, so they must be checked against the lookup's statement when its columns
// change.
const Lookup cfopLookup{"cfops", Dialog::Single, 2, contendo, Effect::ReplaceText};
// The last value sets exitOnCancel, which the other lookups leave false: the exit rule of the
// state field runs even when the dialog is cancelled, so its label is refreshed either way.
const Lookup stateLookup{"estados", Dialog::Single, 1, iniciado, Effect::ReplaceText, true};
const Lookup outputCategoriesLookup{"categorias_saida", Dialog::Single, 2, contendo, Effect::AppendLine};
const Lookup inputCategoriesLookup{"categorias_entrada", Dialog::Single, 2, contendo, Effect::AppendLine};

// The lists' array parameters, where the run keeps their codes, and the
// statements that check them.
const ListFilter companiesList{"EMPRESAS",       &ListFlags::companyCodes, "Q_Empresa",    "codigo_empresa",
                               "codigo_empresa", "codigo_empresa",         "razao_social", "Empresa ("};
const ListFilter outputCategoriesList{
    "CATEGORIAS_SAIDA", &ListFlags::outputCategoryCodes, "qryCatSaida", "CODIGO", "CODIGO", "CODIGO",
    "DESCRICAO",        "Categoria de Saída ("};
const ListFilter inputCategoriesList{
    "CATEGORIAS_ENTRADA", &ListFlags::inputCategoryCodes, "qryCatEntrada", "CODIGO", "CODIGO", "CODIGO",
    "DESCRICAO",          "Categoria de Entrada ("};
// Here the code kept and the code shown come from different columns: CODIGO goes into lineCodes
// and so into the LINHAS array, while CODIGO_LINHA is both the parameter the typed code is checked
// with and the text shown in the header. Swapping them would filter by the wrong codes.
const ListFilter linesList{"LINHAS", &ListFlags::lineCodes, "qryLinha",  "CODIGO_LINHA",
                           "CODIGO", "CODIGO_LINHA",        "DESCRICAO", "Linha ("};

// Binds a check box as the integer 1 or 0, the same form as the list flags of ListFlags, so the
// statements can test both alike.
core::Variant flag(bool on)
{
    return core::Variant(on ? 1 : 0);
}

// VENDAS and TRANSFERENCIA by the item of "Categoria": the operation
// categories admitted ("V" sale, "R" transfer, " " none).
core::Variant salesCategory(const Request& request)
{
    // The numbers are positions in the items of the "sales" field: 0 vendas, 1 transferencias, 2
    // ambos. Position 1 gives " " here and "R" in transferCategory, while position 2 gives "V" and
    // "R". Reordering those items without changing both functions would select the wrong
    // operations.
    return core::Variant(QString::fromLatin1(request.sales == 0 || request.sales == 2 ? "V" : " "));
}

// Counterpart of salesCategory, bound beside it from the same choice. For positions 0 to 2 at
// least one of the two gives a letter.
core::Variant transferCategory(const Request& request)
{
    return core::Variant(QString::fromLatin1(request.sales == 1 || request.sales == 2 ? "R" : " "));
}

// Turns the typed text of a period field into the value bound for it, so a Request can keep the
// date exactly as the user typed it.
core::Variant dateValue(const QString& text)
{
    const std::optional<core::DateTime> date = typedDate(text);
    // Text that typedDate does not accept, an empty one included, is bound as a null and raises no
    // error here.
    return date ? core::Variant(*date) : core::Variant::null();
}

// The order of the entries is the panel's tab order, while the order of the report block comes
// from the number at the end of each report line. The designated initializers must follow the
// order in which RequestField declares its members, or the code does not compile. A parameter's
// lambda must capture nothing, since it is stored as a plain function pointer; whatever it needs
// has to come from the Request or the ListFlags.
std::vector<RequestField> makeFields()
{
    using R = Request;
    using L = ListFlags;
    // A CodeList entry binds just its 0 or 1 flag from ListFlags under parameters; the codes
    // themselves travel through the array parameter named by its ListFilter. Its echo column is
    // nullptr, because the report takes a header text prepared by the run instead. Other entries
    // with a report line name the echo column that shows their value.
    return {
        {.name = "company",
         .kind = FieldKind::CodeList,
         .member = &R::companies,
         .caption = "Empresa",
         .control = "dbeEmpresa",
         .row = &companiesRow,
         .lookup = &companiesLookup,
         .list = &companiesList,
         .parameters = {{"EMPRESA", [](const R&, const L& l) { return core::Variant(l.companies); }}},
         .valueName = "N",
         .help = "Company (repeatable; default: the session's company).",
         .report = {"Empresa:", nullptr, HeaderText::Companies, 1}},
        {.name = "agent",
         .kind = FieldKind::Code,
         .member = &R::agent,
         .caption = "Agente",
         .control = "dbeAgente",
         .row = &agentRow,
         .lookup = &agentLookup,
         .parameters = {{"P_CODIGO_REPRESENTANTE",
                         [](const R& r, const L&) { return core::Variant(r.agent); }}},
         .valueName = "N",
         .help = "Sales agent.",
         .report = {"Agente:", "P_CODIGO_REPRESENTANTE", HeaderText::None, 2}},
        {.name = "customer",
         .kind = FieldKind::Code,
         .member = &R::customer,
         .caption = "Cliente",
         .control = "dbeCliente",
         .row = &customerRow,
         .lookup = &customerLookup,
         .parameters = {{"CODIGO_CLIENTE", [](const R& r, const L&) { return core::Variant(r.customer); }}},
         .valueName = "N",
         .help = "Customer.",
         .report = {"Cliente:", "P_CODIGO_CLIENTE", HeaderText::None, 3}},
        {.name = "order",
         .kind = FieldKind::Code,
         .member = &R::order,
         .caption = "Pedido",
         .control = "dbePedido",
         .row = &orderRow,
         .lookup = &orderLookup,
         .parameters = {{"SEQUENCIAL_PEDIDO", [](const R& r, const L&) { return core::Variant(r.order); }}},
         .valueName = "N",
         .help = "Order.",
         .report = {"Pedido:", "P_SEQUENCIAL_PEDIDO", HeaderText::None, 4}},
        {.name = "line",
         .kind = FieldKind::CodeList,
         .member = &R::lines,
         .caption = "Linha Produto",
         .control = "mmLinha",
         .row = &linesRow,
         .lookup = &linesLookup,
         .list = &linesList,
         .parameters = {{"LINHA", [](const R&, const L& l) { return core::Variant(l.lines); }}},
         .valueName = "N",
         .help = "Product line (repeatable).",
         .report = {"Linha:", nullptr, HeaderText::Lines, 5}},
        {.name = "product",
         .kind = FieldKind::Code,
         .member = &R::product,
         .caption = "Produto",
         .control = "dbeProduto",
         .row = &productRow,
         .lookup = &productLookup,
         .parameters = {{"CODIGO_PRODUTO", [](const R& r, const L&) { return core::Variant(r.product); }}},
         .valueName = "N",
         .help = "Product.",
         .report = {"Produto:", "P_CODIGO_PRODUTO", HeaderText::None, 6}},
        {.name = "warehouse",
         .kind = FieldKind::Code,
         .member = &R::warehouse,
         .caption = "Almoxarifado Custo",
         .control = "dbeAlmoxarifado",
         .row = &warehouseRow,
         .lookup = &warehouseLookup,
         .parameters = {{"CODIGO_ALMOXARIFADO",
                         [](const R& r, const L&) { return core::Variant(r.warehouse); }}},
         .valueName = "N",
         .help = "Cost warehouse (required).",
         .report = {"Almoxarifado Custo:", "P_CODIGO_ALMOXARIFADO", HeaderText::None, 9}},
        {.name = "cfop",
         .kind = FieldKind::Code,
         .member = &R::cfop,
         .caption = "CFOP",
         .control = "edtCFOP",
         .row = &cfopRow,
         .lookup = &cfopLookup,
         .parameters = {{"CFOP", [](const R& r, const L&) { return core::Variant(r.cfop); }}},
         .valueName = "N",
         .help = "CFOP.",
         .report = {"Cfop:", "P_CFOP", HeaderText::None, 7}},
        {.name = "state",
         .kind = FieldKind::Text,
         .member = &R::state,
         .caption = "UF",
         .control = "edtUF",
         .row = &stateRow,
         .lookup = &stateLookup,
         .parameters = {{"UF_CLIENTE",
                         [](const R& r, const L&) { return core::Variant(r.state.trimmed()); }}},
         .valueName = "UF",
         .help = "Customer's state.",
         .report = {"Estado:", "P_ESTADO", HeaderText::None, 8}},
        {.name = "output-category",
         .kind = FieldKind::CodeList,
         .member = &R::outputCategories,
         .caption = "Categoria de Saída",
         .control = "mmCatSaida",
         .row = &outputCategoriesRow,
         .lookup = &outputCategoriesLookup,
         .list = &outputCategoriesList,
         .parameters = {{"CATEGORIA_SAIDA",
                         [](const R&, const L& l) { return core::Variant(l.outputCategories); }}},
         .valueName = "N",
         .help = "Output category (repeatable).",
         .report = {"Categoria de Saída:", nullptr, HeaderText::OutputCategories, 10}},
        {.name = "input-category",
         .kind = FieldKind::CodeList,
         .member = &R::inputCategories,
         .caption = "Categoria de Entrada",
         .control = "mmCatEntrada",
         .row = &inputCategoriesRow,
         .lookup = &inputCategoriesLookup,
         .list = &inputCategoriesList,
         .parameters = {{"CATEGORIA_ENTRADA",
                         [](const R&, const L& l) { return core::Variant(l.inputCategories); }}},
         .valueName = "N",
         .help = "Input category (repeatable).",
         .report = {"Categoria de Entrada:", nullptr, HeaderText::InputCategories, 11}},
        {.name = "from",
         .kind = FieldKind::Date,
         .member = &R::from,
         .caption = "Data Inicial",
         .control = "cxDataInicial",
         .parameters = {{"P_DATA_INICIAL", [](const R& r, const L&) { return dateValue(r.from); }}},
         .valueName = "DD/MM/YYYY",
         .help = "First billing date (default: today).",
         .report = {"Período:", "P_DATA_INICIAL", HeaderText::None, 12}},
        {.name = "to",
         .kind = FieldKind::Date,
         .member = &R::to,
         .caption = "Data Final",
         .control = "cxDataFinal",
         .parameters = {{"P_DATA_FINAL", [](const R& r, const L&) { return dateValue(r.to); }}},
         .valueName = "DD/MM/YYYY",
         .help = "Last billing date (default: today).",
         .report = {"Período:", "P_DATA_FINAL", HeaderText::None, 12}},
        {.name = "group-by-date",
         .kind = FieldKind::Flag,
         .member = &R::groupByDate,
         .caption = "Agrupar por Data Faturamento",
         .control = "cbAgruparDataFaturramento",
         .parameters = {{"AGRUPAR_FATURAMENTO", [](const R& r, const L&) { return flag(r.groupByDate); }}},
         .help = "Group by billing date."},
        {.name = "value",
         .kind = FieldKind::Choice,
         .member = &R::value,
         .caption = "Opção Valor",
         .control = "rdgOpcaoValor",
         .items = {{"Gerencial", "gerencial"}, {"Comercial", "comercial"}},
         .columns = 2,
         .parameters = {{"OPCAO_VALOR", [](const R& r, const L&) { return core::Variant(r.value); }}},
         .valueName = "word",
         .help = "Value: gerencial (default) or comercial."},
        {.name = "sales",
         .kind = FieldKind::Choice,
         .member = &R::sales,
         .caption = "Categoria",
         .control = "rdjVendas",
         .items = {{"Somente Vendas", "vendas"},
                   {"Transferências", "transferencias"},
                   {"Vendas e Transferências", "ambos"}},
         .columns = 3,
         .parameters = {{"VENDAS", [](const R& r, const L&) { return salesCategory(r); }},
                        {"TRANSFERENCIA", [](const R& r, const L&) { return transferCategory(r); }}},
         .valueName = "word",
         .help = "Sales: vendas (default), transferencias or ambos."},
        {.name = "form",
         .kind = FieldKind::Choice,
         .member = &R::form,
         .caption = "Opção",
         .control = "rdgTipoRel",
         .items = {{"Analítico", "analitico"},
                   {"Sintético", "sintetico"},
                   {"Sintético por Cliente", "cliente"}},
         .columns = 3,
         .valueName = "word",
         .help = "Form: analitico, sintetico (default) or cliente."},
        {.name = "break",
         .kind = FieldKind::Choice,
         .member = &R::breakBy,
         .caption = "Formato Quebra",
         .control = "rdgFormatoQuebra",
         .items = {{"Clientes", "clientes"}, {"UF", "uf"}, {"CFOP", "cfop"}, {"Agente Venda", "agente"}},
         .columns = 4,
         // The break belongs to the analytic statement alone.
         .parameters = {{"QUEBRA",
                         [](const R& r, const L&) {
                             // The other report types get a null even though breakBy keeps its
                             // value, so fieldText still gives the chosen word and the choice
                             // survives a change of form.
                             return r.reportType() == ReportType::Analitico ? core::Variant(r.breakBy)
                                                                            : core::Variant::null();
                         }}},
         .valueName = "word",
         .help = "Break of the analytic form: clientes (default), uf, cfop or agente."},
        {.name = "recover-icms",
         .kind = FieldKind::Flag,
         .member = &R::recoverIcms,
         .caption = "Recupera ICMS",
         .control = "CHK_RecuperaICMS",
         .parameters = {{"APURAR_ICMS", [](const R& r, const L&) { return flag(r.recoverIcms); }}},
         .help = "Recover ICMS."},
        {.name = "network",
         .kind = FieldKind::Flag,
         .member = &R::network,
         .caption = "Listar Clientes da Rede",
         .control = "ckbListarClienteRede",
         .parameters = {{"LISTAR_REDE_CLIENTE", [](const R& r, const L&) { return flag(r.network); }}},
         .help = "List the customer's network (\"Listar Clientes da Rede\"); needs --customer."},
        // Beyond the original panel: the comparison of the synthetic forms
        // and the chart page, which set no parameter of the statements.
        {.name = "compare",
         .kind = FieldKind::Choice,
         .member = &R::compare,
         .caption = "Comparar com",
         .control = "rdgComparar",
         .items = {{"Nenhum", "none"},
                   {"Período anterior de mesma duração", "previous"},
                   {"Mesmo período do ano anterior", "last-year"}},
         .columns = 3,
         .valueName = "word",
         .help = "Compare the synthetic forms with another period: previous (as many days just before) or "
                 "last-year (each date a year earlier; 29/02 as 28/02)."},
        {.name = "charts",
         .kind = FieldKind::Flag,
         .member = &R::charts,
         .caption = "Incluir gráficos",
         .control = "ckbIncluirGraficos",
         .help = "Append a page of charts to the sales report: top 15 products and customers by profit, "
                 "Pareto of net sale."},
    };
}

// Shows 0, which means no filter, as an empty text. setFieldText turns an empty text back into 0,
// so the two agree.
QString codeText(qint64 code)
{
    return code == 0 ? QString() : QString::number(code);
}

} // namespace

// The fields must stay where they are in memory, because reportLines returns pointers to them and
// requestField a reference. The const vector is never resized after it is built, so these stay
// valid for as long as the program runs.
const std::vector<RequestField>& requestFields()
{
    // A function-local static is initialized once, on the first call, and the language makes that
    // initialization thread-safe.
    static const std::vector<RequestField> fields = makeFields();
    return fields;
}

// Compares names exactly, case included, by walking the table from its start. It suits names the
// program itself supplies, since an unknown one ends in an exception.
const RequestField& requestField(const QString& name)
{
    for (const RequestField& field : requestFields()) {
        if (name == QLatin1String(field.name))
            return field;
    }
    // Reached only when no entry matched; there is no field to return a reference to, so the name
    // goes into the exception's message.
    throw std::out_of_range("no request field " + name.toStdString());
}

// Collects pointers into the table and sorts those, leaving the table in its tab order. The
// warehouse shows the difference: it stands before cfop and state in the table, but its order 9
// puts it after their 7 and 8 here.
std::vector<const RequestField*> reportLines()
{
    std::vector<const RequestField*> lines;
    for (const RequestField& field : requestFields()) {
        // Flags and choices have no report caption and drop out. The two dates have one, but share
        // the caption "Período:" and the order 12, and they are left out by their kind.
        if (field.report.caption && field.kind != FieldKind::Date)
            lines.push_back(&field);
    }
    // std::sort does not keep the sequence of equal elements, so two lines with the same order
    // could come out either way round. The fields that get this far have distinct orders from 1 to
    // 11; a new one needs a number of its own.
    std::sort(lines.begin(), lines.end(),
              [](const RequestField* a, const RequestField* b) { return a->report.order < b->report.order; });
    return lines;
}

// Shared by the parameters of the period, through dateValue, and by callers that need to know
// whether a typed date is valid.
std::optional<core::DateTime> typedDate(const QString& text)
{
    // The format wants two digits for day and month and four for the year: "05/03/2024" is read,
    // "5/3/2024" is not. A day the month lacks, as in "31/02/2024", gives an invalid date too.
    const QDate date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        return std::nullopt;
    return core::DateTime::fromQDate(date);
}

// Writes the form that setFieldText reads, so a value can pass through the panel, the command line
// or a request file and come back the same. A new type in RequestMember needs a branch in both
// functions, as the last branch takes whatever is left to be the position of a choice.
QString fieldText(const RequestField& field, const Request& request)
{
    // The variant holds a pointer to a member of Request, and the visit calls the lambda with the
    // pointer's real type. Each instantiation compiles just the one branch that fits.
    return std::visit(
        [&](auto member) -> QString {
            // Applies the member pointer to this request; the field itself holds no value, so one
            // table serves any number of requests.
            const auto& value = request.*member;
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, QStringList>)
                return value.join(QLatin1Char('\n'));
            else if constexpr (std::is_same_v<Value, qint64>)
                return codeText(value);
            else if constexpr (std::is_same_v<Value, QString>)
                return value;
            else if constexpr (std::is_same_v<Value, bool>)
                return value ? QStringLiteral("1") : QString();
            else
                return value >= 0 && value < static_cast<int>(field.items.size())
                           ? QString::fromLatin1(field.items[static_cast<std::size_t>(value)].word)
                           : QString();
        },
        field.member);
}

// Returns false before assigning anything, so a refused text leaves the request as it was. Lists,
// texts, dates and flags accept whatever they are given; only codes and choices can refuse.
bool setFieldText(const RequestField& field, Request& request, const QString& text)
{
    return std::visit(
        [&](auto member) -> bool {
            auto& value = request.*member;
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, QStringList>) {
                // Splitting an empty text would give a list with one empty line, so the empty case
                // is handled apart. Blank lines inside a text are kept: "1\n\n2" becomes three
                // lines.
                value = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
                return true;
            } else if constexpr (std::is_same_v<Value, qint64>) {
                // Eighteen digits always fit a qint64, whose largest value has nineteen, so the
                // conversion below cannot overflow. The pattern also refuses signs, inner spaces
                // and decimals.
                static const QRegularExpression digits(QStringLiteral("^\\d{1,18}$"));
                if (text.isEmpty()) {
                    value = 0;
                    return true;
                }
                if (!digits.match(text).hasMatch())
                    return false;
                // Leading zeros are lost here: "007" is stored as 7 and reads back as "7".
                value = text.toLongLong();
                return true;
            } else if constexpr (std::is_same_v<Value, QString>) {
                // Typed in capitals, as the panel's state field forces.
                value = field.kind == FieldKind::Text ? text.toUpper() : text;
                // A date gets here as well and is stored as typed, without being parsed; dateValue
                // does that when the parameter is bound.
                return true;
            } else if constexpr (std::is_same_v<Value, bool>) {
                // Any text other than an empty one or "0" switches the flag on, even a word such
                // as "false". fieldText gives "1" or an empty text, which both read back
                // correctly.
                value = !text.isEmpty() && text != QLatin1String("0");
                return true;
            } else {
                // The position of the matching word becomes the value, so "ambos" sets sales to 2.
                // The comparison respects case.
                for (std::size_t item = 0; item < field.items.size(); ++item) {
                    if (text == QLatin1String(field.items[item].word)) {
                        value = static_cast<int>(item);
                        return true;
                    }
                }
                // No word matched. An empty text ends here too, because a choice has no empty
                // state to return to.
                return false;
            }
        },
        field.member);
}

} // namespace statement
