/*
 * Passes navigation and reads on to a database query without a cursor or row copies of its own, so
 * other code that moves the query moves the report too.
 */
#include "platform/report/query_pipeline.h"

#include "platform/db/query.h"

namespace report {

void QueryPipeline::first()
{
    if (query_.isOpen())
        query_.first();
}

void QueryPipeline::next()
{
    if (query_.isOpen())
        query_.next();
}

void QueryPipeline::prior()
{
    if (query_.isOpen())
        query_.prior();
}

bool QueryPipeline::eof() const
{
    // A closed query has to count as ended: next() does nothing on it, and a loop waiting for
    // eof() would not finish.
    return !query_.isOpen() || query_.eof();
}

int QueryPipeline::recordCount() const
{
    return query_.isOpen() ? query_.recordCount() : 0;
}

int QueryPipeline::fieldIndex(const QString& name) const
{
    if (!query_.isOpen())
        return -1;
    const db::Field* field = query_.findField(name);
    return field ? field->index() : -1;
}

core::Variant QueryPipeline::value(int field) const
{
    if (field < 0 || !query_.isOpen() || query_.recordCount() == 0)
        return core::Variant::null();
    return query_.fieldAt(field).value();
}

} // namespace report
