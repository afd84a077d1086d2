#pragma once

namespace db {
class Query;
}

namespace statement {

struct ListFlags;
struct Request;

// The binding step's values: closes the statement and binds every
// parameter it declares from the request and the run's lists, as the
// request's table of fields gives them (request_fields.h): each list's flag
// and its codes, as a NUMERIC array (the list's stage reads it, so the
// statements need nothing written to the session). Parameters the table
// does not give (SEQUENCIAL_LINHA) stay unbound and read as null.
void bindStatement(db::Query& query, const Request& request, const ListFlags& lists);

} // namespace statement
