// erp-host: plays the ERP for the sales result statement module. It opens
// its database session, leaves its parameters for the module, loads the
// module and follows the host contract: DBSync, the statement from the menu,
// LibExit before it quits.

#include "host/host_options.h"
#include "host/host_session.h"
#include "host/host_window.h"
#include "host/module_library.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// The statement window: a visible top-level window that is not the host's.
QWidget* statementWindow(const QWidget& host)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != &host && widget->isVisible() && !widget->windowTitle().isEmpty())
            return widget;
    }
    return nullptr;
}

// Opens the statement modeless, saves a picture of it and quits.
void takeScreenshot(const HostWindow& host, const ModuleLibrary& module, const QString& file)
{
    module.showStatement(false);
    QTimer::singleShot(500, &host, [&host, file] {
        QWidget* window = statementWindow(host);
        const bool saved = window && window->grab().save(file, "PNG");
        if (saved) {
            std::printf("erp-host: statement window saved to %s\n", qPrintable(file));
        } else {
            std::fprintf(stderr, "erp-host: could not save the statement window to %s\n", qPrintable(file));
        }
        QApplication::exit(saved ? 0 : 1);
    });
}

// The statement without a window: the module reads the statement's options
// and asks for the host's session only when they are good; the session is
// opened then, with the host's parameters left for the module as for DBSync
// (handed in the call on a read-only session).
class StatementCommand {
public:
    explicit StatementCommand(const HostOptions& options) : options_(options) {}

    int run(const ModuleLibrary& module)
    {
        return module.runStatementCommand(&openSession, this, options_.statementArguments);
    }

private:
    static PGconn* openSession(void* context, const char** parameters)
    {
        auto* command = static_cast<StatementCommand*>(context);
        const HostOptions& options = command->options_;
        try {
            command->session_ = std::make_unique<HostSession>(options.connection);
            HostSession& session = *command->session_;
            session.setCompany(options.company);
            const std::optional<QString> handed =
                session.handParameters(options.language, options.company,
                                       options.userName.isEmpty() ? session.userName() : options.userName);
            if (handed) {
                command->parameters_ = handed->toUtf8();
                *parameters = command->parameters_.constData();
            }
            return session.handle();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "erp-host: %s\n", error.what());
            return nullptr;
        }
    }

    const HostOptions& options_;
    std::unique_ptr<HostSession> session_;
    QByteArray parameters_; // handed to the module when the session is read-only
};

// A command-line run prints its progress and errors only: Qt's own notes
// about the environment (no runtime folder, an offscreen platform's missing
// features) are not the user's business there.
void keepQtNotesOffTheConsole(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fputs(qPrintable(qFormatLogMessage(type, context, message) + u'\n'), stderr);
}

int writeStatement(int argc, char** argv, const HostOptions& options)
{
    qInstallMessageHandler(keepQtNotesOffTheConsole);
    // The statement without a window needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("erp-host"));
    StatementCommand command(options);
    try {
        const ModuleLibrary module(options.modulePath);
        return command.run(module);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "erp-host: %s\n", error.what());
        return 1;
    }
}

QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    // The options first: help, version and usage errors need no display.
    QString usage;
    const std::optional<HostOptions> options = parseHostOptions(argumentsOf(argc, argv), usage);
    if (!options) {
        std::fprintf(stderr, "erp-host: %s\n", qPrintable(usage));
        return 2;
    }
    if (!options->message.isEmpty()) {
        std::fputs(options->message.toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (options->statement)
        return writeStatement(argc, argv, *options);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("erp-host"));

    std::unique_ptr<HostSession> session;
    std::unique_ptr<ModuleLibrary> module;
    try {
        session = std::make_unique<HostSession>(options->connection);
        session->setCompany(options->company);
        module = std::make_unique<ModuleLibrary>(options->modulePath);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "erp-host: %s\n", error.what());
        if (options->screenshot.isEmpty())
            QMessageBox::critical(nullptr, QStringLiteral("erp-host"), QString::fromUtf8(error.what()));
        return 1;
    }

    const QString userName = options->userName.isEmpty() ? session->userName() : options->userName;
    HostWindow window(*session, *module, options->language, options->company, userName);
    int status = 0;
    try {
        window.synchronise();
        window.show();
        if (!options->screenshot.isEmpty())
            takeScreenshot(window, *module, options->screenshot);
        status = QApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "erp-host: %s\n", error.what());
        status = 1;
    }
    module->libExit();
    module.reset();
    return status;
}
