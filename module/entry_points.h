#pragma once

#include "platform/core/date_time.h"

#include <QStringList>

#include <functional>
#include <optional>

struct pg_conn;
using PGconn = pg_conn;
class TF_RDemonstrativoResultadoVendaNovo;

// The work behind the exported entry points (exports.cpp only forwards).
namespace module {

// Runs an entry point's work: the load sequence first when it has not run
// yet, then `body` under the event guard, so that no error leaves towards
// the host (it is shown by the error form when synchronised, else by a
// plain error box).
void runEntryPoint(const std::function<void()>& body) noexcept;

// The load sequence: the module's formats, then the shared objects. Runs
// once; the shared objects need the host's QApplication (the module makes
// its own when the host has none).
void ensureLoaded();
bool isLoaded();

// DBSync: makes the error form the handler of the errors no code catches,
// then adopts the host's session. With `parameters` (DBSyncParams), those
// are the host's parameters and norva.norva_session is not touched.
void synchronise(PGconn* handle, const std::optional<QString>& parameters = std::nullopt);

// Adopts the host's connection, its parameters (those given, else the rows
// it left for the module, read and consumed) and its language.
void adoptHostSession(PGconn* handle, const std::optional<QString>& parameters = std::nullopt);

// Ex_F_RDemonstrativoResultadoVendaNovo: creates a statement form and shows it.
void showStatement(bool modal);

// RunStatementCommand: the command line's statement, in place of DBSync,
// the statement window and LibExit. The statement options are read first
// (--help and --check end there, as does a bad option, and --save-request
// alone writes its file and ends); then the host's
// session is opened (`openSession`, null when it cannot be), the load
// sequence runs, the session is adopted with the parameters the host
// handed through `openSession`, or else the rows it left, the statement written without a
// window (statement/batch) and the shared objects freed. From the first step
// to the last no window can wait for an answer: messages and errors go to
// stderr and modal windows are refused. Returns the exit status: 2 for bad
// options, 1 after a refusal or any error, else 0; no error leaves it.
int runStatementCommand(const std::function<PGconn*(std::optional<QString>& parameters)>& openSession,
                        const QStringList& arguments) noexcept;

// Shows a freshly created statement form: modeless at once, or modally
// after the clock check (freed afterwards in both cases).
void ShowStatementForm(TF_RDemonstrativoResultadoVendaNovo* form, bool modal);

// True when the server's clock is within 3 hours of the workstation's.
bool clocksAgree(core::DateTime server, core::DateTime local);

// LibExit: frees the shared objects, removes the error handler and closes
// the modeless statement windows still open.
void finish();

// Unload: frees whatever is still alive.
void unload();

// The clocks the check reads; empty functions restore the server's clock
// (GetServerDateTime) and the workstation's (core::DateTime::now).
void setClocks(std::function<core::DateTime()> server, std::function<core::DateTime()> local);

// The statement form created last (null once it is freed or closed).
TF_RDemonstrativoResultadoVendaNovo* lastStatementForm();
int openStatementWindows();

} // namespace module
