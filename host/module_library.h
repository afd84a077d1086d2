#pragma once

#include "module/exports.h"

#include <QString>
#include <QStringList>

// The module loaded with dlopen and its entry points.
class ModuleLibrary {
public:
    // Loads the library and resolves its exports; throws std::runtime_error
    // with dlerror's text when that fails.
    explicit ModuleLibrary(const QString& path);
    // Unloads the library (LibExit must have been called).
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    void dbSync(PGconn* handle) const { dbSync_(0, handle, 0); }
    void dbSyncParams(PGconn* handle, const QString& parameters) const
    {
        dbSyncParams_(handle, parameters.toUtf8().constData());
    }
    void showStatement(bool modal) const { showStatement_(0, modal ? 1 : 0); }
    void libExit() const { libExit_(); }
    // The statement without a window, in place of dbSync, showStatement and
    // libExit; the module calls `openSession(context, &parameters)` for the host's
    // session once the options are good. Returns the exit status.
    int runStatementCommand(OpenHostSessionFunction openSession, void* context,
                            const QStringList& arguments) const;

private:
    void* handle_;
    DBSyncFunction dbSync_;
    DBSyncParamsFunction dbSyncParams_;
    ShowStatementFunction showStatement_;
    LibExitFunction libExit_;
    RunStatementCommandFunction runStatementCommand_;
};
