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

bool QueryPipeline::isNull(int field) const
{
    return !query_.isOpen() || query_.recordCount() == 0 || query_.fieldAt(field).isNull();
}

double QueryPipeline::asFloat(int field) const
{
    return query_.fieldAt(field).asFloat();
}

QString QueryPipeline::displayText(int field) const
{
    if (!query_.isOpen() || query_.recordCount() == 0)
        return {};
    return query_.fieldAt(field).asString();
}

bool QueryPipeline::isDateTime(int field) const
{
    const db::FieldType type = query_.fieldAt(field).type();
    return type == db::FieldType::Date || type == db::FieldType::DateTime;
}

QDateTime QueryPipeline::asDateTime(int field) const
{
    return query_.fieldAt(field).asDateTime().toQDateTime();
}

} // namespace report
