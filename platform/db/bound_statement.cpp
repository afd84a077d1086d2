#include "platform/db/bound_statement.h"

#include "platform/db/database_error.h"
#include "platform/db/param.h"

namespace db {

BoundStatement::BoundStatement(const sql::ParsedStatement& statement,
                               const std::function<const Param*(const QString& name)>& paramFor)
    : text_(statement.text.toUtf8())
{
    const auto count = static_cast<std::size_t>(statement.names.size());
    types_.assign(count, 0);
    values_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Param* param = paramFor(statement.names[static_cast<qsizetype>(i)]);
        if (!param)
            continue;
        types_[i] = param->typeOid();
        values_[i] = param->wireText();
        if (values_[i] && values_[i]->contains('\0'))
            throw DatabaseError(QStringLiteral("O parâmetro %1 contém um caractere nulo").arg(param->name()));
    }
}

bool BoundStatement::send(PGconn* conn, bool singleRows) const
{
    std::vector<const char*> values(values_.size(), nullptr);
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (values_[i])
            values[i] = values_[i]->constData();
    if (!PQsendQueryParams(conn, text_.constData(), static_cast<int>(values.size()), types_.data(),
                           values.data(), nullptr, nullptr, 0))
        return false;
    if (singleRows)
        PQsetSingleRowMode(conn); // cannot fail right after a successful send
    return true;
}

} // namespace db
