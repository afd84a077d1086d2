#pragma once

namespace db {
class Query;
}

namespace statement {

struct ListFlags;
struct Request;

// The binding step's values: closes the statement and binds every
// parameter it declares from the request and the run's list flags, as the
// request's table of fields gives them (request_fields.h). Parameters the
// table does not give (SEQUENCIAL_LINHA) stay unbound and read as null.
void bindStatement(db::Query& query, const Request& request, const ListFlags& lists);

} // namespace statement
