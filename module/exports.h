#pragma once

// The module's exported entry points, with C linkage, in the order the host
// calls them: load the library, DBSync once with its open connection,
// Ex_F_RDemonstrativoResultadoVendaNovo each time the user asks for the
// statement, LibExit once before unloading.

#include <cstdint>

struct pg_conn;
using PGconn = pg_conn;

extern "C" {

// Adopts the host's connection, the parameters it left in
// norva.norva_session and its language. The first and third arguments are
// unused.
void DBSync(std::uint32_t unused1, PGconn* handle, std::uint32_t unused3);

// DBSync for a host whose session cannot be written (a read-only session,
// such as one on a hot standby): the parameters travel in the call, one
// "NAME=value" line each (separated by line feeds, with or without carriage
// returns), instead of as rows of norva.norva_session, which are neither
// read nor deleted. Otherwise as DBSync.
void DBSyncParams(PGconn* handle, const char* parameters);

// Creates the statement form and shows it: modal when `modal` is not 0
// (after the server clock check), otherwise modeless. The first argument is
// unused.
void Ex_F_RDemonstrativoResultadoVendaNovo(std::uint32_t unused, std::uint8_t modal);

// Frees the shared objects; the host's connection stays open.
void LibExit();

// Opens the host's session for the statement without a window: connects and
// leaves the host's parameters for the module, as before DBSync, or, on a
// session that cannot be written, hands them in `*parameters` (as
// DBSyncParams takes them; the text stays the host's and valid until
// RunStatementCommand returns; left null, the module reads the rows).
// Returns the connection, which stays the host's, or null when it cannot be
// opened (the host has said why on stderr).
typedef PGconn* (*OpenHostSessionFunction)(void* context, const char** parameters);

// The statement without a window, in place of DBSync, the statement window
// and LibExit. Reads the command line's statement options first
// (`arguments`, UTF-8, `count` of them, as `erp-host --statement --help`
// lists them): --help prints them, --check only checks them, a bad one ends
// it with 2; none of these needs the database. Then asks the host for its
// session (`openSession(context, &parameters)`), adopts it and the
// parameters it left or handed (as DBSync or DBSyncParams), writes the statement and frees the shared objects
// (as LibExit). No window is shown at any moment: messages, errors and progress go to stderr. Returns 0 when
// every requested file was written (or the options were only read), 1 after a refusal or an error, 2 for bad
// options.
int RunStatementCommand(OpenHostSessionFunction openSession, void* context, int count,
                        const char* const* arguments);

} // extern "C"

// Pointer types for hosts that resolve the entry points with dlsym.
using DBSyncFunction = void (*)(std::uint32_t, PGconn*, std::uint32_t);
using DBSyncParamsFunction = void (*)(PGconn*, const char*);
using ShowStatementFunction = void (*)(std::uint32_t, std::uint8_t);
using LibExitFunction = void (*)();
using RunStatementCommandFunction = int (*)(OpenHostSessionFunction, void*, int, const char* const*);
