#pragma once

#include "statement/request_fields.h"
#include "statement/run/refusal.h"
#include "statement/run/report_inputs.h"

#include <variant>

namespace db {
class Query;
}

namespace statement {

class StatementQueries;

// The lists of a run: each one's flag and codes, bound to the statements,
// and its header text.
struct RunLists {
    ListFlags flags;
    HeaderTexts headers;
};

// Looks one typed line of a list filter up with the list's statement
// (`lookup`, bound as typed); true when it names a code, which the query's
// row then holds.
bool lookUpListLine(db::Query& lookup, const ListFilter& list, const QString& line);
// The refusal of a line that names no code: "<prefix><line>) não
// cadastrada!" on the list's field.
Refusal unknownListLine(const RequestField& field, const QString& line);

// Reads the four lists of the request, in the order companies, output
// categories, input categories, product lines: each non-blank line is looked
// up (bound as typed, never spliced into the statement) and its code kept.
// An unknown code refuses the run with "<prefix><line>) não cadastrada!" on
// the list's field; a line the database cannot read as a code fails with the
// database's error. Nothing is written to the session: the codes reach the
// statements as bound arrays.
std::variant<RunLists, Refusal> readLists(const Request& request, StatementQueries& queries);

} // namespace statement
