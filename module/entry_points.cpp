#include "module/entry_points.h"

#include "erp/data_module.h"
#include "erp/error_handler.h"
#include "erp/routines.h"
#include "erp/shared_objects.h"
#include "framework/preview/tf_preview.h"
#include "platform/core/format_settings.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/error_dispatch.h"
#include "platform/ui/language.h"
#include "platform/ui/modal_runner.h"
#include "statement/batch/console.h"
#include "statement/batch/statement_batch.h"
#include "statement/batch/statement_options.h"
#include "statement/form/statement_form.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPointer>
#include <QRegularExpression>

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace module {
namespace {

// The form pointers are QPointers, which turn null when a form is destroyed, so the record can
// hold windows that free themselves on closing without owning them.
struct ModuleState {
    bool loaded = false;
    std::unique_ptr<QApplication> ownApplication; // only when the host has none
    std::function<core::DateTime()> serverClock;
    std::function<core::DateTime()> localClock;
    QPointer<TF_RDemonstrativoResultadoVendaNovo> lastForm;
    std::vector<QPointer<TF_RDemonstrativoResultadoVendaNovo>> modelessForms;
};

ModuleState& state()
{
    // Built on the first call, so it does not depend on the initialisation order of other static
    // objects.
    static ModuleState instance;
    return instance;
}

void ensureApplication()
{
    // Qt allows one application object per process, so the host's is used when it exists.
    if (QCoreApplication::instance())
        return;
    // QApplication keeps references to argc and argv for its whole life, so they are static rather
    // than local.
    static int argc = 1;
    static char name[] = "demonstrativo_resultado_vendas";
    static char* argv[] = {name, nullptr};
    state().ownApplication = std::make_unique<QApplication>(argc, argv);
}

int languageOf(const db::Database& database)
{
    bool ok = false;
    // Text that is empty or not an integer clears ok and gives Portuguese; " 2 " is trimmed and
    // gives 2.
    const int language = database.paramValue(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    return ok ? language : ui::Portuguese;
}

// Frees the modeless statement windows still open, at once: a deferred
// deletion could run after the library is unloaded.
void closeModelessForms()
{
    // Windows already closed and freed have left a null pointer here, and deleting null does
    // nothing.
    for (auto& form : state().modelessForms)
        delete form.data();
    state().modelessForms.clear();
}

} // namespace

void runEntryPoint(const std::function<void()>& body) noexcept
{
    // Loading sits inside the guard too: if it throws, the error is reported there and body does
    // not run.
    ui::guard([&] {
        ensureLoaded();
        body();
    });
}

void ensureLoaded()
{
    if (state().loaded)
        return;
    ensureApplication();
    // The current settings are copied and written back, so formats other than the short date keep
    // their values.
    core::FormatSettings settings = core::formatSettings();
    settings.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    core::setFormatSettings(settings);
    // Raised before the objects are created, so a nested ensureLoaded() during their creation
    // returns at once instead of starting a second load.
    state().loaded = true;
    try {
        createSharedObjects();
        // Reports printed to the screen show in the framework's preview.
        TF_Preview::installAsScreenPreview();
    } catch (...) {
        // A failed load leaves nothing half-made; the next call tries again.
        freeSharedObjects();
        state().loaded = false;
        throw;
    }
}

bool isLoaded()
{
    return state().loaded;
}

void synchronise(PGconn* handle, const std::optional<QString>& parameters)
{
    // From now on errors that no code catches reach the error form.
    ui::setErrorHandler(synchronisedErrorHandler());
    adoptHostSession(handle, parameters);
}

void adoptHostSession(PGconn* handle, const std::optional<QString>& parameters)
{
    // DataModule_Library is used straight away, so ensureLoaded() must have succeeded before this
    // call.
    db::Database& database = DataModule_Library->Database1;
    database.close();
    database.bindHandle(handle);
    // A given but empty text still counts as given: the host's rows are not read and the parameter
    // list becomes empty. The handle is bound beforehand because ReadHostSessionParams receives no
    // connection of its own.
    const QString text = parameters ? *parameters : ReadHostSessionParams();
    static const QRegularExpression lineBreak(QStringLiteral("\r?\n"));
    // The parameter list cannot change while bound.
    database.detach();
    // Both line endings are accepted and blank lines dropped: "A=1\r\n\r\nB=2" gives the two
    // entries "A=1" and "B=2".
    database.setParams(text.split(lineBreak, Qt::SkipEmptyParts));
    database.bindHandle(handle);
    // Must follow setParams, since the language is looked up in the new parameter list.
    DataModule_Library->siLangDispatcher_Main.setLanguage(languageOf(database));
}

void showStatement(bool modal)
{
    auto* form = new TF_RDemonstrativoResultadoVendaNovo();
    // The window reads today's date from the clock the checks read.
    form->setServerClock(state().serverClock);
    // Recorded before showing, because a modal form is already destroyed when ShowStatementForm
    // returns; lastStatementForm() can thus find it while it is open.
    state().lastForm = form;
    ShowStatementForm(form, modal);
}

namespace {

// What `erp-host --statement --help` says above the options.
const char kStatementCommandDescription[] =
    "Writes the sales result statement without a window, as the statement screen's panel asks for it,\n"
    "through the screen's own checks, run and reports: --pdf the report as printed, --xlsx, --csv and\n"
    "--csv-excel the sales statement's rows. The period defaults to the server's date, the companies\n"
    "to the session's company. --request runs a request saved by the statement screen or by\n"
    "--save-request, the options given beside it overriding its fields.\n"
    "Exit status: 0 every file written; 1 a refusal (the screen's text on stderr) or an error; 2 a bad\n"
    "option; 3 neither sales nor returns for the filters (the screen's message on stderr, no file\n"
    "written).";

} // namespace

int runStatementCommand(const std::function<PGconn*(std::optional<QString>& parameters)>& openSession,
                        const QStringList& arguments) noexcept
{
    // Declared outside the guarded body so that both still exist while finish() runs below.
    statement::ConsoleDialogs dialogs;
    statement::ConsoleModalRunner modalRunner;
    bool failed = false;
    const auto printError = [&failed](const std::exception& error) {
        failed = true;
        statement::sayOnConsole(QString::fromUtf8(error.what()));
    };
    const ui::ErrorHandler previous = ui::setErrorHandler(printError);
    // Paths that leave without setting a status, such as an exception or a null session handle,
    // therefore end with 1.
    int status = 1;
    ui::guard([&] {
        QCommandLineParser parser;
        parser.setApplicationDescription(QString::fromUtf8(kStatementCommandDescription));
        const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                      QStringLiteral("Show the statement's options and quit."));
        const QCommandLineOption check(QStringLiteral("check"),
                                       QStringLiteral("Only check the options: exit 0 when they are good, 2 "
                                                      "otherwise; needs no database."));
        parser.addOptions({help, check});
        parser.addOptions(statement::statementOptions());
        const QString program = QCoreApplication::applicationName();
        QString error;
        std::optional<statement::StatementCommand> command;
        // parse() reports a bad option by returning false, where process() would end the whole
        // program. It expects the program name as the first entry.
        if (!parser.parse(QStringList{program} + arguments)) {
            error = parser.errorText();
        } else if (parser.isSet(help)) {
            // The parser's first line names the program's path.
            const QString text = parser.helpText();
            statement::writeOnConsole(QStringLiteral("Usage: %1 --statement [options]").arg(program) +
                                      text.mid(text.indexOf(u'\n')));
            status = 0;
            return;
        } else {
            command = statement::readStatementCommand(parser, error);
        }
        // Empty after a parse error as well as after a refusal by readStatementCommand; error
        // holds the text in either case.
        if (!command) {
            statement::sayOnConsole(error);
            status = 2;
            return;
        }
        // Reached once the options have been read successfully, so --check with a bad option has
        // already ended with 2.
        if (parser.isSet(check)) {
            status = 0;
            return;
        }
        // Saving a request ends here, before a session is opened or the module loaded.
        if (!command->runsStatement()) {
            status = statement::saveStatementRequest(*command);
            return;
        }
        std::optional<QString> parameters;
        PGconn* const handle = openSession(parameters);
        if (!handle)
            return;
        ensureLoaded();
        adoptHostSession(handle, parameters);
        status = statement::runStatementBatch(*command);
    });
    // LibExit's work, its errors printed too (it resets the error handler).
    if (isLoaded()) {
        try {
            finish();
        } catch (const std::exception& error) {
            printError(error);
        }
    }
    ui::setErrorHandler(previous);
    // An error reported through printError turns a success into 1, for example when the files were
    // written but finish() threw. A status of 2 or 3 is kept.
    return failed && status == 0 ? 1 : status;
}

bool clocksAgree(core::DateTime server, core::DateTime local)
{
    // Compared in whole milliseconds so that exactly 3 hours is not lost to
    // floating-point rounding of the day fractions.
    constexpr qint64 threeHours = 3LL * 60 * 60 * 1000;
    // With the server at 12:00:00.000 and the workstation at 09:00:00.000 the difference is
    // 10,800,000 ms, which still agrees; one millisecond more does not. The sign is dropped, so
    // either clock may be ahead.
    return std::llabs(server.toMSecs() - local.toMSecs()) <= threeHours;
}

void ShowStatementForm(TF_RDemonstrativoResultadoVendaNovo* form, bool modal)
{
    // Ownership is taken before the clocks are read, so the form is freed if a clock throws or the
    // check refuses.
    std::unique_ptr<TF_RDemonstrativoResultadoVendaNovo> owned(form);
    const core::DateTime server = state().serverClock ? state().serverClock() : GetServerDateTime();
    const core::DateTime local = state().localClock ? state().localClock() : core::DateTime::now();
    if (!modal) {
        // A modeless window never ends the host's event loop, and closing it
        // frees it.
        form->setAttribute(Qt::WA_QuitOnClose, false);
        // From here Qt deletes the form on closing, so the unique_ptr must release it or it would
        // be deleted twice.
        form->setAttribute(Qt::WA_DeleteOnClose, true);
        // Drops the entries of windows closed since the last call, so the list does not grow with
        // each one opened.
        std::erase_if(state().modelessForms, [](const auto& open) { return open.isNull(); });
        state().modelessForms.emplace_back(owned.release());
        form->show();
        return;
    }
    if (!clocksAgree(server, local)) {
        ui::Dialogs::instance().warning(
            QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        return;
    }
    form->setAttribute(Qt::WA_QuitOnClose, false);
    // Blocks until the form closes; owned then frees it, which is why WA_DeleteOnClose is not set
    // on this path.
    ui::execModal(*form);
}

void finish()
{
    freeSharedObjects();
    // Takes back the preview that ensureLoaded() installed. The clocks from setClocks() are left
    // in place.
    report::Report::setScreenPreview({});
    ui::setErrorHandler({});
    closeModelessForms();
    // A later call starts over with the load sequence.
    state().loaded = false;
}

void unload()
{
    // Without an application object (a host that quit without LibExit and
    // without unloading the library) the windows can no longer be destroyed
    // safely; the process is ending anyway.
    if (!QCoreApplication::instance())
        return;
    // The windows have to be destroyed while the application object still exists, so this comes
    // before the reset, which does nothing when the host owns the application.
    finish();
    state().ownApplication.reset();
}

void setClocks(std::function<core::DateTime()> server, std::function<core::DateTime()> local)
{
    // A form receives the server clock when it is created, so windows already open are not told of
    // a change made here.
    state().serverClock = std::move(server);
    state().localClock = std::move(local);
}

TF_RDemonstrativoResultadoVendaNovo* lastStatementForm()
{
    return state().lastForm;
}

int openStatementWindows()
{
    int open = 0;
    // Modal forms are not in this list. A closed window can stay non-null until its deferred
    // deletion runs, hence the visibility test.
    for (const auto& form : state().modelessForms)
        open += form && form->isVisible() ? 1 : 0;
    return open;
}

} // namespace module
