/*
 * Builds one StoredColumn per result column and passes each batch of rows to them in turn. Rows
 * are appended in batches, then finish() lets every column trim itself; the size totals are sums
 * over the columns.
 */
#include "platform/db/result_store.h"

namespace db {

ResultStore::ResultStore(const PGresult* description)
{
    const int columns = PQnfields(description);
    columns_.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c)
        columns_.emplace_back(QString::fromUtf8(PQfname(description, c)), PQftype(description, c));
}

void ResultStore::appendRows(const PGresult* const* rows, int count)
{
    // Column by column: tight loops per type while the rows stay in cache.
    for (std::size_t c = 0; c < columns_.size(); ++c)
        columns_[c].appendRows(rows, count, static_cast<int>(c));
    // Counted after every column has taken the batch, so an exception in one leaves rowCount() at
    // the previous total.
    rows_ += count;
}

void ResultStore::finish()
{
    for (StoredColumn& column : columns_)
        column.finish();
}

std::size_t ResultStore::memoryBytes() const
{
    std::size_t bytes = sizeof(*this);
    for (const StoredColumn& column : columns_)
        bytes += column.memoryBytes();
    return bytes;
}

std::size_t ResultStore::textBytes() const
{
    std::size_t bytes = 0;
    for (const StoredColumn& column : columns_)
        bytes += column.textBytes();
    return bytes;
}

} // namespace db
