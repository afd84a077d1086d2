#include "host/host_options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

namespace {

QString defaultModulePath()
{
    const QString fromEnvironment = qEnvironmentVariable("ERP_HOST_MODULE");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
#ifdef ERP_HOST_DEFAULT_MODULE
    return QStringLiteral(ERP_HOST_DEFAULT_MODULE);
#else
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("libdemonstrativo_resultado_vendas.so"));
#endif
}

} // namespace

std::optional<HostOptions> parseHostOptions(const QStringList& arguments, QString& error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Demo ERP host: loads the sales result statement module."));
    parser.addHelpOption();
    const QCommandLineOption language({QStringLiteral("l"), QStringLiteral("language")},
                                      QStringLiteral("Language: 1 Portuguese, 2 Spanish, 3 English."),
                                      QStringLiteral("number"), QStringLiteral("1"));
    const QCommandLineOption company({QStringLiteral("c"), QStringLiteral("company")},
                                     QStringLiteral("Default company of the session."),
                                     QStringLiteral("code"), QStringLiteral("1"));
    const QCommandLineOption user({QStringLiteral("u"), QStringLiteral("user")},
                                  QStringLiteral("User name left for the module."), QStringLiteral("name"));
    const QCommandLineOption module({QStringLiteral("m"), QStringLiteral("module")},
                                    QStringLiteral("Path of the module's shared library."),
                                    QStringLiteral("path"), defaultModulePath());
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Open the statement window, save a PNG picture of it to FILE and quit."),
        QStringLiteral("FILE"));
    parser.addOptions({language, company, user, module, screenshot});
    parser.addPositionalArgument(QStringLiteral("connection"),
                                 QStringLiteral("libpq connection string (default: PG* environment)."),
                                 QStringLiteral("[connection]"));
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return std::nullopt;
    }
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(); // exits

    HostOptions options;
    bool ok = false;
    options.language = parser.value(language).toInt(&ok);
    if (!ok || options.language < 1 || options.language > 3) {
        error = QStringLiteral("--language must be 1, 2 or 3");
        return std::nullopt;
    }
    options.company = parser.value(company).toInt(&ok);
    if (!ok) {
        error = QStringLiteral("--company must be a number");
        return std::nullopt;
    }
    options.userName = parser.value(user);
    options.modulePath = parser.value(module);
    options.screenshot = parser.value(screenshot);
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        error = QStringLiteral("only one connection string may be given");
        return std::nullopt;
    }
    if (!positional.isEmpty())
        options.connection = positional.first();
    return options;
}
