#pragma once

// A raw libpq connection for the stand-in database's tests, which look at
// results that fail and at what a session leaves behind: connects with the
// PG* environment (optionally as another user), runs statements with text or
// NULL parameters and reads scalars. Failures of must() and scalar() are
// test failures carrying the server's message. Tests of the module's code
// use the rolled-back sessions of test_session.h instead.

#include <libpq-fe.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

class PgTestConnection {
public:
    // Connects with the PG* environment, with what a libpq connection
    // string names taking precedence ("user=... dbname=...").
    explicit PgTestConnection(const std::string& conninfo = {});
    ~PgTestConnection();
    PgTestConnection(const PgTestConnection&) = delete;
    PgTestConnection& operator=(const PgTestConnection&) = delete;

    bool ok() const;
    std::string error() const;

    // Runs a statement with text parameters ($1, $2 ... of a type left open,
    // or of type text when typedText is set). Without parameters the text
    // may hold several statements. Returns the result; its status tells
    // whether it failed.
    Result run(const std::string& sql, const std::vector<std::optional<std::string>>& params = {},
               bool typedText = false);

    // Runs a statement that must succeed (fails the current test otherwise).
    Result must(const std::string& sql, const std::vector<std::optional<std::string>>& params = {});

    // The first column of the first row, or nothing when it is NULL or there
    // is no row. The statement must succeed.
    std::optional<std::string> scalar(const std::string& sql,
                                      const std::vector<std::optional<std::string>>& params = {});

    PGconn* get() const { return conn_; }

private:
    PGconn* conn_ = nullptr;
};

bool succeeded(const PGresult* result);

} // namespace testsupport
