/*
 * Wraps one libpq connection for tests that need to see raw results. run() sends a statement and
 * judges nothing, must() adds a test failure when the server refused it, and scalar() builds on
 * must() to read a single value. A connection that cannot be opened does not throw: it shows
 * through ok() and error().
 */
#include "tests/support/pg_test_connection.h"

#include "platform/db/type_oids.h"

#include <gtest/gtest.h>

namespace testsupport {

PgTestConnection::PgTestConnection(const std::string& conninfo) : conn_(PQconnectdb(conninfo.c_str())) {}

PgTestConnection::~PgTestConnection()
{
    // Needed after a failed connection too, since PQconnectdb still hands back an object to free.
    PQfinish(conn_);
}

bool PgTestConnection::ok() const
{
    return PQstatus(conn_) == CONNECTION_OK;
}

std::string PgTestConnection::error() const
{
    return PQerrorMessage(conn_);
}

bool succeeded(const PGresult* result)
{
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

Result PgTestConnection::run(const std::string& sql, const std::vector<std::optional<std::string>>& params,
                             bool typedText)
{
    if (params.empty()) // simple protocol: allows several statements in one text
        return Result(PQexec(conn_, sql.c_str()), &PQclear);
    std::vector<const char*> values;
    std::vector<Oid> types;
    for (const auto& param : params) {
        // Only borrows the text, so params has to outlive the PQexecParams call; a null pointer
        // sends SQL NULL.
        values.push_back(param ? param->c_str() : nullptr);
        // Type 0 leaves the server to infer the parameter's type from its place in the statement.
        types.push_back(typedText ? db::oid::Text : 0);
    }
    return Result(PQexecParams(conn_, sql.c_str(), static_cast<int>(params.size()), types.data(),
                               values.data(), nullptr, nullptr, 0),
                  &PQclear);
}

Result PgTestConnection::must(const std::string& sql, const std::vector<std::optional<std::string>>& params)
{
    Result result = run(sql, params);
    // Not fatal: the caller still receives the failed result, which is why scalar() tests the
    // status again before reading a row.
    EXPECT_TRUE(succeeded(result.get())) << sql << "\n" << PQresultErrorMessage(result.get());
    return result;
}

std::optional<std::string> PgTestConnection::scalar(const std::string& sql,
                                                    const std::vector<std::optional<std::string>>& params)
{
    const Result result = must(sql, params);
    if (!succeeded(result.get()) || PQntuples(result.get()) == 0 || PQgetisnull(result.get(), 0, 0))
        return std::nullopt;
    return std::string(PQgetvalue(result.get(), 0, 0));
}

} // namespace testsupport
