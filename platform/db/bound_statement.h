#pragma once

#include "platform/db/sql/parameters.h"

#include <QByteArray>

#include <libpq-fe.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {

class Param;

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// One statement with its parameter values taken at the moment of binding,
// ready to be sent (values travel as bound parameters, never in the text).
class BoundStatement {
public:
    // paramFor returns nullptr for a name never bound: NULL of unknown type.
    // Throws DatabaseError for a value the protocol cannot carry.
    BoundStatement(const sql::ParsedStatement& statement,
                   const std::function<const Param*(const QString& name)>& paramFor);

    // Sends the statement without waiting for its result (PQsendQueryParams)
    // and, when asked, switches the session to reading it row by row. False
    // when libpq refused (its message is on the connection).
    bool send(PGconn* conn, bool singleRows) const;

private:
    QByteArray text_;
    std::vector<Oid> types_;
    std::vector<std::optional<QByteArray>> values_;
};

} // namespace db
