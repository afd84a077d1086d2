#include "statement/batch/statement_options.h"

#include "platform/files/output_target.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <iterator>
#include <utility>

namespace statement {
namespace {

// What the value of a text option must look like.
enum class Shape {
    Text, // anything (the panel's own checks apply)
    Code, // a whole number
    Date, // dd/mm/yyyy (the panel checks that it is a date of the calendar)
};

// The largest code a numeric field of the panel carries exactly: it holds
// its value as a double. A longer code would reach the database rounded to
// another one.
constexpr qint64 kLargestExactCode = (qint64{1} << 53) - 1;
// Codes looked up in a text or integer column, or as typed text (a memo):
// as long as the option's digits allow.
constexpr qint64 kAnyCode = 0;

// A text field or memo of the panel typed from an option.
struct CodeOption {
    const char* name;
    const char* valueName;
    const char* description;
    bool repeatable;
    Shape shape;
    qint64 largest;                      // Code: kAnyCode, or the largest code
    QString StatementRequest::*text;     // single value
    QStringList StatementRequest::*list; // repeatable
};

const CodeOption kCodeOptions[] = {
    {"from", "DD/MM/YYYY", "First billing date (default: today).", false, Shape::Date, kAnyCode,
     &StatementRequest::from, nullptr},
    {"to", "DD/MM/YYYY", "Last billing date (default: today).", false, Shape::Date, kAnyCode,
     &StatementRequest::to, nullptr},
    {"warehouse", "N", "Cost warehouse (required).", false, Shape::Code, kAnyCode,
     &StatementRequest::warehouse, nullptr},
    {"company", "N",
     "The session's company (default 1); with --statement the statement's companies (repeatable).", true,
     Shape::Code, kAnyCode, nullptr, &StatementRequest::companies},
    {"agent", "N", "Sales agent.", false, Shape::Code, kAnyCode, &StatementRequest::agent, nullptr},
    {"customer", "N", "Customer.", false, Shape::Code, kAnyCode, &StatementRequest::customer, nullptr},
    {"order", "N", "Order.", false, Shape::Code, kAnyCode, &StatementRequest::order, nullptr},
    {"line", "N", "Product line (repeatable).", true, Shape::Code, kAnyCode, nullptr,
     &StatementRequest::lines},
    // Products are codes of digits in a text column: a longer one than the
    // field carries could name another product.
    {"product", "N", "Product.", false, Shape::Code, kLargestExactCode, &StatementRequest::product, nullptr},
    {"cfop", "N", "CFOP.", false, Shape::Code, kAnyCode, &StatementRequest::cfop, nullptr},
    {"state", "UF", "Customer's state.", false, Shape::Text, kAnyCode, &StatementRequest::state, nullptr},
    {"output-category", "N", "Output category (repeatable).", true, Shape::Code, kAnyCode, nullptr,
     &StatementRequest::outputCategories},
    {"input-category", "N", "Input category (repeatable).", true, Shape::Code, kAnyCode, nullptr,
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
    {"pdf", "Write the report, as printed, to a PDF file ('-': standard output).", &StatementRequest::pdf},
    {"xlsx", "Write the sales statement's rows to an xlsx file, typed as the export writes them.",
     &StatementRequest::xlsx},
    {"csv", "Write the sales statement's rows to a CSV file (';', '.' decimal point, ISO dates, UTF-8).",
     &StatementRequest::csv},
};

// Empty when the value has the option's shape, else what is wrong with it.
QString shapeError(const CodeOption& code, const QString& value)
{
    const QString name = QString::fromLatin1(code.name);
    switch (code.shape) {
    case Shape::Text:
        return {};
    case Shape::Code: {
        static const QRegularExpression number(QStringLiteral("^\\d{1,18}$"));
        const QString digits = value.trimmed();
        if (!number.match(digits).hasMatch())
            return QStringLiteral("--%1 must be a whole number, not \"%2\"").arg(name, value);
        if (code.largest != kAnyCode && digits.toLongLong() > code.largest)
            return QStringLiteral("--%1 must be a whole number up to %2, not \"%3\"")
                .arg(name)
                .arg(code.largest)
                .arg(value);
        return {};
    }
    case Shape::Date: {
        // The whole value: the panel's field would keep its first ten
        // characters and drop the rest.
        static const QRegularExpression date(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
        if (!date.match(value.trimmed()).hasMatch())
            return QStringLiteral("--%1 must be a date DD/MM/YYYY, not \"%2\"").arg(name, value);
        return {};
    }
    }
    return {};
}

// Empty when the outputs name different files, else which two name one.
QString sameOutputError(const StatementRequest& request)
{
    const std::pair<const char*, QString> outputs[] = {
        {"pdf", request.pdf}, {"xlsx", request.xlsx}, {"csv", request.csv}};
    for (std::size_t first = 0; first < std::size(outputs); ++first) {
        for (std::size_t second = first + 1; second < std::size(outputs); ++second) {
            const auto& [firstName, firstFile] = outputs[first];
            const auto& [secondName, secondFile] = outputs[second];
            if (!firstFile.isEmpty() && !secondFile.isEmpty() && files::sameOutput(firstFile, secondFile))
                return QStringLiteral("--%1 and --%2 name the same file: give each output a file of its own")
                    .arg(QString::fromLatin1(firstName), QString::fromLatin1(secondName));
        }
    }
    return {};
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
            error = shapeError(code, value);
            if (!error.isEmpty())
                return std::nullopt;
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
    error = sameOutputError(request);
    if (!error.isEmpty())
        return std::nullopt;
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
