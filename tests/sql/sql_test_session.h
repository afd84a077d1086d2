#pragma once

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "statement/statement_filters.h"

#include <QString>
#include <QStringList>

#include <memory>

struct pg_conn;

// One database session for a test, on the database the PG* environment
// names, registered as "Data_Base" and inside a transaction that is rolled
// back at the end, so fixture rows never outlive the test.
class SqlTestSession {
public:
    SqlTestSession();
    ~SqlTestSession();
    SqlTestSession(const SqlTestSession&) = delete;
    SqlTestSession& operator=(const SqlTestSession&) = delete;

    // Runs fixture SQL (several statements allowed); fails the test on error.
    void exec(const QString& sql);
    // The first column of the first row of a statement, as text.
    QString scalar(const QString& sql);

    // Opens a statement of the module by query name with the filters bound.
    std::unique_ptr<db::Query> open(const QString& queryName, const StatementFilters& filters);
    // Opens "SELECT <select> FROM (<statement>) S <tail>" with the statement's
    // filters bound: checks over a statement's rows computed by the server.
    std::unique_ptr<db::Query> openOver(const QString& queryName, const StatementFilters& filters,
                                        const QString& select, const QString& tail = QString());

private:
    pg_conn* connection_ = nullptr;
    std::unique_ptr<db::Database> database_;
};

// The exact decimal text of a numeric field without trailing zeros
// ("12.500" -> "12.5", "3.000" -> "3"), "NULL" for a null field.
QString decimal(db::Field& field);
