#pragma once

#include "statement/request_fields.h"
#include "statement/run/refusal.h"
#include "statement/run/report_inputs.h"

#include <QList>

#include <map>
#include <variant>

namespace db {
class Query;
}

namespace statement {

class StatementQueries;

// What a run wrote to the session's work table: each list's flag, its
// header text and the codes stored under its key.
struct RunLists {
    ListFlags flags;
    HeaderTexts headers;
    std::map<int, QList<double>> codes;
};

// Looks one typed line of a list filter up with the list's statement
// (`lookup`, bound as typed); true when it names a code, which the query's
// row then holds.
bool lookUpListLine(db::Query& lookup, const ListSpec& list, const QString& line);
// The refusal of a line that names no code: "<prefix><line>) não
// cadastrada!" on the list's field.
Refusal unknownListLine(const RequestField& field, const QString& line);

// Rewrites the four lists of the request in NORVA.CLAUSULA_IN, in the order
// companies, output categories, input categories, product lines: each
// non-blank line is looked up (bound as typed, never spliced into the
// statement) and its code stored. An unknown code refuses the run with
// "<prefix><line>) não cadastrada!" on the list's field; a line the
// database cannot read as a code fails with the database's error.
std::variant<RunLists, Refusal> writeLists(const Request& request, StatementQueries& queries);

// Writes stored lists again, for statements a run opens after another run
// wrote the session's lists.
void rewriteLists(const RunLists& lists);

} // namespace statement
