/*
 * Creates a database with an owner and a user role on the first call of get(), and drops them when
 * the static instance is destroyed. The constructor sends its administrator statements one at a
 * time, then runs the load script as the new owner and keeps its output and exit status. An
 * administrator statement that fails throws, while a load that fails is only recorded for the
 * tests to check.
 */
#include "tests/support/ordinary_owner.h"

#include <libpq-fe.h>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

void runAsAdministrator(const std::string& sql)
{
    // One connection and one statement per call: CREATE DATABASE and DROP DATABASE cannot run
    // inside a transaction block.
    PGconn* conn = PQconnectdb("dbname=postgres");
    PGresult* result = PQexec(conn, sql.c_str());
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    // Copied now because the message belongs to the connection, which PQfinish frees.
    const std::string error = PQerrorMessage(conn);
    PQclear(result);
    PQfinish(conn);
    if (!ok)
        throw std::runtime_error(sql + ": " + error);
}

} // namespace

const OrdinaryOwner& OrdinaryOwner::get(const std::string& scale)
{
    // Built once per process, so a later call with another scale still gets the instance loaded
    // with the first one.
    static const OrdinaryOwner instance(scale);
    return instance;
}

OrdinaryOwner::OrdinaryOwner(const std::string& scale)
{
    const std::string suffix = std::to_string(::getpid());
    database_ = "norva_dono_" + suffix;
    owner_ = "norva_dono_" + suffix;
    user_ = "norva_usuario_" + suffix;
    // CREATE ROLE has no IF NOT EXISTS, hence the block. This role carries no process id and is
    // not dropped by the destructor.
    runAsAdministrator("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'norva_user') THEN "
                       "CREATE ROLE norva_user NOLOGIN; END IF; END $$");
    runAsAdministrator("CREATE ROLE " + owner_ + " LOGIN");
    runAsAdministrator("CREATE ROLE " + user_ + " LOGIN IN ROLE norva_user");
    runAsAdministrator("CREATE DATABASE " + database_ + " OWNER " + owner_);

    const std::string command = "PGUSER=" + owner_ + " PGDATABASE=" + database_ +
                                " '" PROJECT_SOURCE_DIR "/scripts/load-demo-db' " + scale + " 2>&1";
    FILE* output = ::popen(command.c_str(), "r");
    if (!output)
        throw std::runtime_error("cannot run " + command);
    std::array<char, 4096> buffer{};
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), output))
        loadOutput_.append(buffer.data(), read);
    const int status = ::pclose(output);
    // -1 marks a shell that did not exit by itself, such as one ended by a signal.
    loadStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

OrdinaryOwner::~OrdinaryOwner()
{
    try {
        // The database goes first, since PostgreSQL refuses to drop a role that still owns one;
        // FORCE ends sessions left open on it.
        runAsAdministrator("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
        runAsAdministrator("DROP ROLE IF EXISTS " + user_);
        runAsAdministrator("DROP ROLE IF EXISTS " + owner_);
    } catch (const std::exception&) {
        // The private cluster goes away with the test run anyway.
    }
}

std::string OrdinaryOwner::userConnection() const
{
    return "dbname=" + database_ + " user=" + user_;
}

} // namespace testsupport
