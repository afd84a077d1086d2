#pragma once

#include "platform/db/sql/parameters.h"

#include <libpq-fe.h>

#include <functional>
#include <memory>

namespace db {

class Database;
class Param;

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Runs one statement on the database's session with its parameters bound by
// name (paramFor returns nullptr for a name never bound: NULL of unknown
// type). Returns a successful result; throws DatabaseError with the server's
// message otherwise, telling a lost session apart.
Result execute(Database& database, const sql::ParsedStatement& statement,
               const std::function<const Param*(const QString& name)>& paramFor);

} // namespace db
