#pragma once

#include "platform/db/query.h"
#include "statement/run/statement_filters.h"
#include "tests/support/test_session.h"

#include <QString>

#include <memory>

// The statement tests' session: "Data_Base" on a rolled-back session of the
// test's own (exec and value run fixture SQL), and the statements of the
// module opened by query name with their filters bound.
class SqlTestSession : public testsupport::DataBaseSession {
public:
    // Opens a statement of the module by query name with the filters bound.
    std::unique_ptr<db::Query> open(const QString& queryName, const StatementFilters& filters);
    // Opens "SELECT <select> FROM (<statement>) S <tail>" with the statement's
    // filters bound: checks over a statement's rows computed by the server.
    std::unique_ptr<db::Query> openOver(const QString& queryName, const StatementFilters& filters,
                                        const QString& select, const QString& tail = QString());
};

// The exact decimal text of a numeric field without trailing zeros
// ("12.500" -> "12.5", "3.000" -> "3"), "NULL" for a null field.
QString decimal(db::Field& field);
