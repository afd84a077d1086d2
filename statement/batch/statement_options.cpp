#include "statement/batch/statement_options.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace statement {
namespace {

// A text field or memo of the panel typed from an option.
struct CodeOption {
    const char* name;
    const char* valueName;
    const char* description;
    bool repeatable;
    bool number;
    QString StatementRequest::*text;     // single value
    QStringList StatementRequest::*list; // repeatable
};

const CodeOption kCodeOptions[] = {
    {"from", "DD/MM/YYYY", "First billing date (default: today).", false, false, &StatementRequest::from,
     nullptr},
    {"to", "DD/MM/YYYY", "Last billing date (default: today).", false, false, &StatementRequest::to, nullptr},
    {"warehouse", "N", "Cost warehouse (required).", false, true, &StatementRequest::warehouse, nullptr},
    {"company", "N",
     "The session's company (default 1); with --statement the statement's companies (repeatable).", true,
     true, nullptr, &StatementRequest::companies},
    {"agent", "N", "Sales agent.", false, true, &StatementRequest::agent, nullptr},
    {"customer", "N", "Customer.", false, true, &StatementRequest::customer, nullptr},
    {"order", "N", "Order.", false, true, &StatementRequest::order, nullptr},
    {"line", "N", "Product line (repeatable).", true, true, nullptr, &StatementRequest::lines},
    {"product", "N", "Product.", false, true, &StatementRequest::product, nullptr},
    {"cfop", "N", "CFOP.", false, true, &StatementRequest::cfop, nullptr},
    {"state", "UF", "Customer's state.", false, false, &StatementRequest::state, nullptr},
    {"output-category", "N", "Output category (repeatable).", true, true, nullptr,
     &StatementRequest::outputCategories},
    {"input-category", "N", "Input category (repeatable).", true, true, nullptr,
     &StatementRequest::inputCategories},
};

// A radio group of the panel chosen by one of its words.
struct ChoiceOption {
    const char* name;
    const char* description;
    QStringList words; // item index order
    int StatementRequest::*item;
};

const ChoiceOption kChoiceOptions[] = {
    {"form",
     "Form: analitico, sintetico (default) or cliente.",
     {QStringLiteral("analitico"), QStringLiteral("sintetico"), QStringLiteral("cliente")},
     &StatementRequest::form},
    {"value",
     "Value: gerencial (default) or comercial.",
     {QStringLiteral("gerencial"), QStringLiteral("comercial")},
     &StatementRequest::value},
    {"sales",
     "Sales: vendas (default), transferencias or ambos.",
     {QStringLiteral("vendas"), QStringLiteral("transferencias"), QStringLiteral("ambos")},
     &StatementRequest::sales},
    {"break",
     "Break of the analytic form: clientes (default), uf, cfop or agente.",
     {QStringLiteral("clientes"), QStringLiteral("uf"), QStringLiteral("cfop"), QStringLiteral("agente")},
     &StatementRequest::breakBy},
};

// A check box of the panel.
struct FlagOption {
    const char* name;
    const char* description;
    bool StatementRequest::*flag;
};

const FlagOption kFlagOptions[] = {
    {"network", "List the customer's network (\"Listar Clientes da Rede\").", &StatementRequest::network},
    {"group-by-date", "Group by billing date.", &StatementRequest::groupByDate},
    {"recover-icms", "Recover ICMS.", &StatementRequest::recoverIcms},
};

struct FileOption {
    const char* name;
    const char* description;
    QString StatementRequest::*file;
};

const FileOption kFileOptions[] = {
    {"pdf", "Write the report, as printed, to a PDF file.", &StatementRequest::pdf},
    {"xlsx", "Write the sales statement's rows to an xlsx file, typed as the export writes them.",
     &StatementRequest::xlsx},
    {"csv", "Write the sales statement's rows to a CSV file (';', '.' decimal point, ISO dates, UTF-8).",
     &StatementRequest::csv},
};

bool isWholeNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\d{1,18}$"));
    return number.match(text).hasMatch();
}

QString option(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

QList<QCommandLineOption> statementOptions()
{
    QList<QCommandLineOption> options;
    for (const ChoiceOption& choice : kChoiceOptions)
        options.append({option(choice.name), QString::fromUtf8(choice.description), QStringLiteral("word")});
    for (const CodeOption& code : kCodeOptions)
        options.append({option(code.name), QString::fromUtf8(code.description), option(code.valueName)});
    for (const FlagOption& flag : kFlagOptions)
        options.append({option(flag.name), QString::fromUtf8(flag.description)});
    for (const FileOption& file : kFileOptions)
        options.append({option(file.name), QString::fromUtf8(file.description), QStringLiteral("FILE")});
    return options;
}

std::optional<StatementRequest> readStatementRequest(const QCommandLineParser& parser, QString& error)
{
    StatementRequest request;
    for (const CodeOption& code : kCodeOptions) {
        const QStringList values = parser.values(option(code.name));
        if (values.size() > 1 && !code.repeatable) {
            error = QStringLiteral("--%1 may be given only once").arg(option(code.name));
            return std::nullopt;
        }
        for (const QString& value : values) {
            if (code.number && !isWholeNumber(value.trimmed())) {
                error =
                    QStringLiteral("--%1 must be a whole number, not \"%2\"").arg(option(code.name), value);
                return std::nullopt;
            }
        }
        if (code.repeatable)
            request.*code.list = values;
        else if (!values.isEmpty())
            request.*code.text = values.first().trimmed();
    }
    for (const ChoiceOption& choice : kChoiceOptions) {
        if (!parser.isSet(option(choice.name)))
            continue;
        const QString word = parser.value(option(choice.name)).toLower();
        const qsizetype item = choice.words.indexOf(word);
        if (item < 0) {
            error =
                QStringLiteral("--%1 must be one of: %2").arg(option(choice.name), choice.words.join(u", "));
            return std::nullopt;
        }
        request.*choice.item = static_cast<int>(item);
    }
    for (const FlagOption& flag : kFlagOptions)
        request.*flag.flag = parser.isSet(option(flag.name));
    for (const FileOption& file : kFileOptions)
        request.*file.file = parser.value(option(file.name));

    if (request.warehouse.isEmpty()) {
        error = QStringLiteral("the cost warehouse is required (--warehouse N)");
        return std::nullopt;
    }
    if (request.pdf.isEmpty() && request.xlsx.isEmpty() && request.csv.isEmpty()) {
        error = QStringLiteral("name at least one output: --pdf, --xlsx or --csv FILE");
        return std::nullopt;
    }
    return request;
}

QStringList statementArguments(const QCommandLineParser& parser)
{
    QStringList arguments;
    for (const QCommandLineOption& statementOption : statementOptions()) {
        const QString name = statementOption.names().first();
        if (statementOption.valueName().isEmpty()) {
            if (parser.isSet(name))
                arguments << QStringLiteral("--") + name;
            continue;
        }
        for (const QString& value : parser.values(name))
            arguments << QStringLiteral("--") + name << value;
    }
    return arguments;
}

} // namespace statement
