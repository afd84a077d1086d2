#pragma once

#include "platform/report/pipeline.h"

namespace db {
class Query;
}

namespace report {

// A report pipeline over an open db::Query: walks the rows its filter lets
// through, moving the query's own cursor (so the module's event handlers read
// the row being printed). A closed query reads as an empty pipeline. Values
// are the query's own (db::Field::value): NUMERIC columns as exact decimals.
class QueryPipeline : public DataPipeline {
public:
    explicit QueryPipeline(db::Query& query) : query_(query) {}

    db::Query& query() const { return query_; }

    void first() override;
    void next() override;
    void prior() override;
    bool eof() const override;
    int recordCount() const override;

    int fieldIndex(const QString& name) const override;
    core::Variant value(int field) const override;

private:
    db::Query& query_;
};

} // namespace report
