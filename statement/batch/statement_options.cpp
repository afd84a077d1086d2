/*
 * Declares the statement's command line options and turns a parsed command line into a
 * StatementCommand. Two tables drive both directions: requestFields() for the request's values and
 * kFileOptions for the outputs, so a new entry in either is offered and read by the same loops.
 * Reading goes in layers: the request file, the options over it, the output names, and last the
 * checks on the whole command. The first error stops it, and the caller then gets a text and no
 * command.
 */
#include "statement/batch/statement_options.h"

#include "platform/files/output_target.h"
#include "statement/request_fields.h"
#include "statement/request_file.h"
#include "statement/request_values.h"

#include <QCommandLineParser>

#include <algorithm>
#include <iterator>
#include <utility>

namespace statement {
namespace {

// One output option: its name and help, and the command's member that receives the file name. The
// pointer to member lets the loops below read and write the outputs without naming them.
struct FileOption {
    const char* name;
    const char* description;
    QString StatementCommand::*file;
    // Added to a file name that lacks it, so the desktop can open the file;
    // empty where the name is kept as given.
    const char* extension;
};

// The order here is the order in which the options are appended for the help, and the one in which
// sameOutputError names a clashing pair.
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
    {"save-request",
     "Write the request (the --request file's fields and the options given) to a request file, which "
     "--request reads; alone, without running the statement.",
     &StatementCommand::saveRequest, ""},
};

const char kRequestOption[] = "request";

QString nameOf(const RequestField& field)
{
    return QString::fromLatin1(field.name);
}

// The option's values as given: a flag set reads "1"; none when the option
// is not given.
QStringList givenValues(const QCommandLineParser& parser, const RequestField& field)
{
    // An option that takes a value may be given several times; all its values are returned, and
    // setFieldValues decides what the field accepts.
    if (field.valueName)
        return parser.values(nameOf(field));
    return parser.isSet(nameOf(field)) ? QStringList{QStringLiteral("1")} : QStringList();
}

// Empty when the outputs name different files, else which two name one.
QString sameOutputError(const StatementCommand& command)
{
    // Compares each pair once, the second always later in the table than the first: five options
    // make ten pairs. Outputs not asked for have an empty name and are skipped, or two of them
    // could pass for the same file.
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

// The request file counts as an output here, unlike in StatementCommand::runsStatement(), so a
// command with --save-request alone is accepted.
bool namesAnOutput(const StatementCommand& command)
{
    return std::any_of(std::begin(kFileOptions), std::end(kFileOptions),
                       [&command](const FileOption& option) { return !(command.*option.file).isEmpty(); });
}

} // namespace

QList<QCommandLineOption> statementOptions()
{
    QList<QCommandLineOption> options;
    // The value name decides the kind of option: with one, the parser expects a value after the
    // option; without one, the option is a flag. givenValues makes the same distinction when
    // reading.
    for (const RequestField& field : requestFields()) {
        if (field.valueName)
            options.append(
                {nameOf(field), QString::fromUtf8(field.help), QString::fromLatin1(field.valueName)});
        else
            options.append({nameOf(field), QString::fromUtf8(field.help)});
    }
    options.append({QLatin1String(kRequestOption),
                    QStringLiteral("Read the request from a request file (as --save-request or the statement "
                                   "screen writes it); the options given beside it override its fields."),
                    QStringLiteral("FILE")});
    for (const FileOption& file : kFileOptions)
        options.append(
            {QString::fromLatin1(file.name), QString::fromUtf8(file.description), QStringLiteral("FILE")});
    return options;
}

std::optional<StatementCommand> readStatementCommand(const QCommandLineParser& parser, QString& error)
{
    StatementCommand command;
    // Without --request the command starts from a default Request and an empty set of given
    // fields.
    if (const QString file = parser.value(QLatin1String(kRequestOption)); !file.isEmpty()) {
        std::variant<RequestDocument, QString> read = readRequestFile(file);
        if (const QString* wrong = std::get_if<QString>(&read)) {
            error = *wrong;
            return std::nullopt;
        }
        auto& document = std::get<RequestDocument>(read);
        command.request = document.request;
        // The file's fields count as given too, so a warehouse named only in the file meets the
        // check below.
        command.given = document.given;
    }
    // The options given override the file's fields.
    for (const RequestField& field : requestFields()) {
        const QStringList values = givenValues(parser, field);
        if (values.isEmpty())
            continue;
        // A request file may keep a date blank (the screen's empty field); an
        // option given empty is a slip, which would otherwise run as the
        // screen refuses it only once connected.
        if (field.kind == FieldKind::Date && values.join(QString()).trimmed().isEmpty()) {
            error = QStringLiteral("--%1 must be a date DD/MM/YYYY, not \"%2\"")
                        .arg(nameOf(field), values.join(QString()));
            return std::nullopt;
        }
        // The values go straight into the request, over what the file put there. A text returned
        // means they were refused, and it is completed with the option's name.
        if (const QString wrong = setFieldValues(field, command.request, values); !wrong.isEmpty()) {
            error = QStringLiteral("--%1 %2").arg(nameOf(field), wrong);
            return std::nullopt;
        }
        // Fields absent from this set are the ones for which the run fills in the session's
        // company and the server's date, so a value set without its name here would be replaced
        // for those fields.
        command.given.insert(nameOf(field));
    }
    // The extension is added before the checks, so that the names compared are the ones that will
    // be written: --pdf out and --csv out.pdf are compared as out.pdf and out.pdf.
    for (const FileOption& file : kFileOptions)
        command.*file.file = files::withExtension(parser.value(QString::fromLatin1(file.name)),
                                                  QString::fromLatin1(file.extension));

    // Asks whether the warehouse was given, not what it is; runStatementBatch refuses a zero. The
    // checks run in order and the first that fails gives the message. When none does, the last
    // branch assigns an empty text, which also clears whatever the caller's string held, so the
    // test after the chain can rely on it.
    if (!command.given.contains(QStringLiteral("warehouse")))
        error = QStringLiteral("the cost warehouse is required (--warehouse N)");
    else if (command.request.network && command.request.customer == 0)
        error = QStringLiteral("--network needs --customer");
    else if (!namesAnOutput(command))
        error = QStringLiteral(
            "name at least one output: --pdf, --xlsx, --csv, --csv-excel or --save-request FILE");
    else
        error = sameOutputError(command);
    if (!error.isEmpty())
        return std::nullopt;
    return command;
}

} // namespace statement
