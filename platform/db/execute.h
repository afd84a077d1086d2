#pragma once

#include "platform/db/sql/parameters.h"

#include <libpq-fe.h>

#include <functional>
#include <memory>
#include <vector>

namespace db {

class Database;
class Param;

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

using ParamLookup = std::function<const Param*(const QString& name)>;

// Runs one statement on the database's session with its parameters bound by
// name (paramFor returns nullptr for a name never bound: NULL of unknown
// type). Returns a successful result; throws DatabaseError with the server's
// message otherwise, telling a lost session apart.
Result execute(Database& database, const sql::ParsedStatement& statement, const ParamLookup& paramFor);

// Runs the statements of one text in order and returns the last one's result
// (none for no statement). Several statements (an anonymous block) are all or
// nothing: they run in a transaction of their own, or inside a savepoint when
// the session is already in a transaction (the host's may be), so a failure
// undoes the whole block and only the block. A session lost in the middle
// takes the uncommitted block with it.
Result executeAll(Database& database, const std::vector<sql::ParsedStatement>& statements,
                  const ParamLookup& paramFor);

} // namespace db
