#include "statement/batch/statement_options.h"

#include "platform/files/output_target.h"
#include "statement/request_fields.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <utility>

namespace statement {
namespace {

struct FileOption {
    const char* name;
    const char* description;
    QString StatementCommand::*file;
    // Added to a file name that lacks it, so the desktop can open the file;
    // empty where the name is kept as given.
    const char* extension;
};

const FileOption kFileOptions[] = {
    {"pdf", "Write the report, as printed, to a PDF file ('-': standard output).", &StatementCommand::pdf,
     ".pdf"},
    {"xlsx",
     "Write the sales statement's rows to an xlsx file as the screen's Exportar writes them (each column "
     "typed and formatted as the report prints it, and a sheet \"Legenda\" with the report's captions).",
     &StatementCommand::xlsx, ".xlsx"},
    {"csv", "Write the sales statement's rows to a CSV file (';', '.' decimal point, ISO dates, UTF-8).",
     &StatementCommand::csv, ""},
    {"csv-excel",
     "Write the same rows to a CSV file a spreadsheet with Brazilian settings opens as it is (UTF-8 with "
     "a byte order mark, ';', decimal comma, DD/MM/YYYY dates).",
     &StatementCommand::csvExcel, ""},
};

QString nameOf(const RequestField& field)
{
    return QString::fromLatin1(field.name);
}

// Empty when the value has the field's shape, else what is wrong with it.
// The panel's own checks (the codes looked up, the dates of the calendar)
// are the run's.
QString shapeError(const RequestField& field, const QString& value)
{
    const QString name = nameOf(field);
    switch (field.kind) {
    case FieldKind::Code:
    case FieldKind::CodeList: {
        static const QRegularExpression number(QStringLiteral("^\\d{1,18}$"));
        if (!number.match(value.trimmed()).hasMatch())
            return QStringLiteral("--%1 must be a whole number, not \"%2\"").arg(name, value);
        return {};
    }
    case FieldKind::Date: {
        // The whole value: the panel's field would keep its first ten
        // characters and drop the rest.
        static const QRegularExpression date(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
        if (!date.match(value.trimmed()).hasMatch())
            return QStringLiteral("--%1 must be a date DD/MM/YYYY, not \"%2\"").arg(name, value);
        return {};
    }
    default:
        return {};
    }
}

QStringList wordsOf(const RequestField& field)
{
    QStringList words;
    for (const ChoiceItem& item : field.items)
        words << QString::fromLatin1(item.word);
    return words;
}

// Sets the field from its option's values; empty when they fit, else what
// is wrong.
QString readField(const RequestField& field, const QStringList& values, StatementCommand& command)
{
    const QString name = nameOf(field);
    if (field.kind == FieldKind::Flag) {
        setFieldText(field, command.request, values.isEmpty() ? QString() : QStringLiteral("1"));
        return {};
    }
    if (values.isEmpty())
        return {};
    if (values.size() > 1 && field.kind != FieldKind::CodeList)
        return QStringLiteral("--%1 may be given only once").arg(name);
    QStringList typed;
    for (const QString& value : values) {
        if (const QString error = shapeError(field, value); !error.isEmpty())
            return error;
        typed << (field.kind == FieldKind::Choice ? value.trimmed().toLower() : value.trimmed());
    }
    if (!setFieldText(field, command.request, typed.join(QLatin1Char('\n'))))
        return QStringLiteral("--%1 must be one of: %2").arg(name, wordsOf(field).join(u", "));
    command.given.insert(name);
    return {};
}

// Empty when the outputs name different files, else which two name one.
QString sameOutputError(const StatementCommand& command)
{
    for (auto first = std::begin(kFileOptions); first != std::end(kFileOptions); ++first) {
        for (auto second = std::next(first); second != std::end(kFileOptions); ++second) {
            const QString& firstFile = command.*first->file;
            const QString& secondFile = command.*second->file;
            if (!firstFile.isEmpty() && !secondFile.isEmpty() && files::sameOutput(firstFile, secondFile))
                return QStringLiteral("--%1 and --%2 name the same file: give each output a file of its own")
                    .arg(QString::fromLatin1(first->name), QString::fromLatin1(second->name));
        }
    }
    return {};
}

bool namesAnOutput(const StatementCommand& command)
{
    return std::any_of(std::begin(kFileOptions), std::end(kFileOptions),
                       [&command](const FileOption& option) { return !(command.*option.file).isEmpty(); });
}

} // namespace

QList<QCommandLineOption> statementOptions()
{
    QList<QCommandLineOption> options;
    for (const RequestField& field : requestFields()) {
        if (field.valueName)
            options.append(
                {nameOf(field), QString::fromUtf8(field.help), QString::fromLatin1(field.valueName)});
        else
            options.append({nameOf(field), QString::fromUtf8(field.help)});
    }
    for (const FileOption& file : kFileOptions)
        options.append(
            {QString::fromLatin1(file.name), QString::fromUtf8(file.description), QStringLiteral("FILE")});
    return options;
}

std::optional<StatementCommand> readStatementCommand(const QCommandLineParser& parser, QString& error)
{
    StatementCommand command;
    for (const RequestField& field : requestFields()) {
        const QStringList values = field.valueName               ? parser.values(nameOf(field))
                                   : parser.isSet(nameOf(field)) ? QStringList{QString()}
                                                                 : QStringList();
        error = readField(field, values, command);
        if (!error.isEmpty())
            return std::nullopt;
    }
    for (const FileOption& file : kFileOptions)
        command.*file.file = files::withExtension(parser.value(QString::fromLatin1(file.name)),
                                                  QString::fromLatin1(file.extension));

    if (!command.given.contains(QStringLiteral("warehouse")))
        error = QStringLiteral("the cost warehouse is required (--warehouse N)");
    else if (command.request.network && command.request.customer == 0)
        error = QStringLiteral("--network needs --customer");
    else if (!namesAnOutput(command))
        error = QStringLiteral("name at least one output: --pdf, --xlsx, --csv or --csv-excel FILE");
    else
        error = sameOutputError(command);
    if (!error.isEmpty())
        return std::nullopt;
    return command;
}

} // namespace statement
