/*
 * Turns the argument list into filled options, a message to print or an error text. The list is
 * first cut at --statement: the part before it goes to Qt's parser, the part after it is kept
 * unread for the module. Help and version return before any value is checked; then language,
 * company and connection are validated in turn, and the first bad one ends the parse. Without
 * --module, the module path comes from the environment or from the program's own location.
 */
#include "host/host_options.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace {

// The module: ERP_HOST_MODULE, else the library installed with the program
// (its library folder, beside the program's), else the one built with it.
QString defaultModulePath()
{
    // A variable set to an empty text counts as unset. A path given here is returned without
    // checking that the file exists.
    const QString fromEnvironment = qEnvironmentVariable("ERP_HOST_MODULE");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // On Linux this link leads to the running executable. Resolving it gives the real folder even
    // when the program was started through a symbolic link, and needs no application object.
    const QDir programFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    // A relative install path is taken from the program's folder and its ".." parts are folded:
    // /opt/erp/bin with ../lib/m.so gives /opt/erp/lib/m.so. An absolute one stays as it is.
    const QString installed =
        QDir::cleanPath(programFolder.filePath(QStringLiteral(ERP_HOST_INSTALLED_MODULE)));
    return QFileInfo::exists(installed) ? installed : QStringLiteral(ERP_HOST_BUILT_MODULE);
}

} // namespace

std::optional<HostOptions> parseHostOptions(const QStringList& arguments, QString& error)
{
    HostOptions options;
    // What follows --statement is the statement's, read by the module.
    const qsizetype statementAt = arguments.indexOf(QStringLiteral("--statement"), 1);
    // The search starts at 1 to pass over the program's name, and gives -1 when the option is
    // absent, so a position above 0 means it was found.
    options.statement = statementAt > 0;
    if (options.statement)
        options.statementArguments = arguments.mid(statementAt + 1);
    // For `erp-host -l 2 --statement --pdf out.pdf` the position is 3: the parser sees `erp-host
    // -l 2` and the module gets `--pdf out.pdf`. Left uncut, --pdf would be an unknown option to
    // this parser.
    const QStringList hostArguments = options.statement ? arguments.first(statementAt) : arguments;

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Demo ERP host: loads the sales result statement module.\n"
        "With --statement it writes the statement without a window (no display needed); the\n"
        "statement's options follow it, as `erp-host --statement --help` lists them:\n"
        "  erp-host --statement --warehouse 1 --from 01/01/2026 --to 31/01/2026 --pdf out.pdf"));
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
    const QCommandLineOption company(QStringLiteral("company"),
                                     QStringLiteral("The session's company (default 1)."),
                                     QStringLiteral("number"), QStringLiteral("1"));
    // The cut above keeps this option from the parser; it is declared so that the help text lists
    // it.
    const QCommandLineOption statement(
        QStringLiteral("statement"),
        QStringLiteral("Write the statement without a window, as the statement's options after it ask "
                       "(erp-host --statement --help), and quit. It comes last."));
    parser.addOptions({language, user, company, module, screenshot, conninfo, statement});
    parser.addPositionalArgument(QStringLiteral("connection"),
                                 QStringLiteral("libpq connection string (default: PG* environment)."),
                                 QStringLiteral("[connection]"));
    // parse() reports a failure through its result, where process() would print it and end the
    // program.
    if (!parser.parse(hostArguments)) {
        error = parser.errorText();
        return std::nullopt;
    }
    const QString program = QFileInfo(arguments.value(0, QStringLiteral("erp-host"))).fileName();
    // Tested before the values, so `--help --language 9` still shows the help. An unknown option
    // has already failed above.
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
    // Both tests are needed: "abc" fails the conversion, while "4" converts but is out of range.
    if (!ok || options.language < 1 || options.language > 3) {
        error = QStringLiteral("--language must be 1, 2 or 3");
        return std::nullopt;
    }
    // Any number that fits an int is taken, without a range check; other text or an overflow
    // clears `ok`.
    options.company = parser.value(company).toInt(&ok);
    if (!ok) {
        error = QStringLiteral("--company must be a number");
        return std::nullopt;
    }
    options.userName = parser.value(user);
    // An explicit --module wins over ERP_HOST_MODULE, since the default is worked out only when
    // the option is absent.
    options.modulePath = parser.isSet(module) ? parser.value(module) : defaultModulePath();
    options.screenshot = parser.value(screenshot);
    const QStringList positional = parser.positionalArguments();
    // A connection string with spaces has to be quoted in the shell; `host=a dbname=b` unquoted
    // arrives as two arguments and stops here.
    if (positional.size() > 1) {
        error = QStringLiteral("only one connection string may be given");
        return std::nullopt;
    }
    // After this check at most one source is left, so the order of the two assignments below does
    // not matter. With neither, the connection stays empty.
    if (!positional.isEmpty() && parser.isSet(conninfo)) {
        error = QStringLiteral("give the connection string either with --conninfo or as an argument");
        return std::nullopt;
    }
    if (!positional.isEmpty())
        options.connection = positional.first();
    if (parser.isSet(conninfo))
        options.connection = parser.value(conninfo);

    return options;
}
