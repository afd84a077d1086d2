#include "host/host_options.h"

#include "statement/batch/statement_options.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace {

// The module: ERP_HOST_MODULE, else the library installed with the program
// (its library folder, beside the program's), else the one built with it.
QString defaultModulePath()
{
    const QString fromEnvironment = qEnvironmentVariable("ERP_HOST_MODULE");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QDir programFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    const QString installed =
        QDir::cleanPath(programFolder.filePath(QStringLiteral(ERP_HOST_INSTALLED_MODULE)));
    return QFileInfo::exists(installed) ? installed : QStringLiteral(ERP_HOST_BUILT_MODULE);
}

// Whether a statement option other than --company, which also names the
// session's company, was given.
bool usesStatementOptions(const QCommandLineParser& parser)
{
    for (const QCommandLineOption& option : statement::statementOptions()) {
        const QString name = option.names().first();
        if (name != QStringLiteral("company") && parser.isSet(name))
            return true;
    }
    return false;
}

} // namespace

std::optional<HostOptions> parseHostOptions(const QStringList& arguments, QString& error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Demo ERP host: loads the sales result statement module.\n"
        "With --statement it writes the statement without a window (no display needed):\n"
        "  erp-host --statement --warehouse 1 --from 01/01/2026 --to 31/01/2026 --pdf out.pdf\n"
        "The statement options fill the screen's panel; refusals print the screen's texts on\n"
        "stderr and exit 1; bad options exit 2."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and quit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and quit."));
    parser.addOptions({help, version});
    const QCommandLineOption language({QStringLiteral("l"), QStringLiteral("language")},
                                      QStringLiteral("Language: 1 Portuguese, 2 Spanish, 3 English."),
                                      QStringLiteral("number"), QStringLiteral("1"));
    const QCommandLineOption user({QStringLiteral("u"), QStringLiteral("user")},
                                  QStringLiteral("User name left for the module."), QStringLiteral("name"));
    const QCommandLineOption module(
        {QStringLiteral("m"), QStringLiteral("module")},
        QStringLiteral(
            "Path of the module's shared library (default: $ERP_HOST_MODULE, else the installed one)."),
        QStringLiteral("path"));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Open the statement window, save a PNG picture of it to FILE and quit."),
        QStringLiteral("FILE"));
    const QCommandLineOption conninfo(
        QStringLiteral("conninfo"), QStringLiteral("libpq connection string (default: the PG* environment)."),
        QStringLiteral("string"));
    const QCommandLineOption statement(
        QStringLiteral("statement"),
        QStringLiteral("Write the statement without a window, as the options below ask, and quit."));
    parser.addOptions({language, user, module, screenshot, conninfo, statement});
    parser.addOptions(statement::statementOptions());
    parser.addPositionalArgument(QStringLiteral("connection"),
                                 QStringLiteral("libpq connection string (default: PG* environment)."),
                                 QStringLiteral("[connection]"));
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return std::nullopt;
    }
    HostOptions options;
    const QString program = QFileInfo(arguments.value(0, QStringLiteral("erp-host"))).fileName();
    if (parser.isSet(help)) {
        // Without an application object the parser cannot name the program.
        options.message = parser.helpText().replace(QStringLiteral("<executable_name>"), program);
        return options;
    }
    if (parser.isSet(version)) {
        options.message = QStringLiteral("%1 %2\n").arg(program, QStringLiteral(PROJECT_VERSION));
        return options;
    }

    bool ok = false;
    options.language = parser.value(language).toInt(&ok);
    if (!ok || options.language < 1 || options.language > 3) {
        error = QStringLiteral("--language must be 1, 2 or 3");
        return std::nullopt;
    }
    // --company is the session's company (default 1); with --statement it may
    // be repeated and names the statement's companies, the first being the
    // session's.
    const QStringList companies = parser.values(QStringLiteral("company"));
    options.company = companies.isEmpty() ? 1 : companies.first().toInt(&ok);
    if (!companies.isEmpty() && !ok) {
        error = QStringLiteral("--company must be a number");
        return std::nullopt;
    }
    options.userName = parser.value(user);
    options.modulePath = parser.isSet(module) ? parser.value(module) : defaultModulePath();
    options.screenshot = parser.value(screenshot);
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        error = QStringLiteral("only one connection string may be given");
        return std::nullopt;
    }
    if (!positional.isEmpty() && parser.isSet(conninfo)) {
        error = QStringLiteral("give the connection string either with --conninfo or as an argument");
        return std::nullopt;
    }
    if (!positional.isEmpty())
        options.connection = positional.first();
    if (parser.isSet(conninfo))
        options.connection = parser.value(conninfo);

    options.statement = parser.isSet(statement);
    options.statementArguments = statement::statementArguments(parser);
    if (options.statement && !statement::readStatementCommand(parser, error))
        return std::nullopt;
    if (!options.statement && (companies.size() > 1 || usesStatementOptions(parser))) {
        error = QStringLiteral("the statement options need --statement");
        return std::nullopt;
    }
    return options;
}
