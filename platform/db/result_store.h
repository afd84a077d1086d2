#pragma once

#include "platform/db/stored_column.h"

#include <libpq-fe.h>

#include <cstddef>
#include <vector>

namespace db {

// The whole result of a statement, column by column, filled as its rows
// arrive (libpq's single-row mode) so that no second copy of the result is
// ever held.
class ResultStore {
public:
    // Columns named and typed after the description of any result of the
    // statement (a row or the final, row-less result).
    explicit ResultStore(const PGresult* description);

    // Appends single-row results in order; throws DatabaseError for values it
    // cannot read.
    void appendRows(const PGresult* const* rows, int count);
    // Trims the buffers once the last row is in.
    void finish();

    int rowCount() const { return rows_; }
    int columnCount() const { return static_cast<int>(columns_.size()); }
    const StoredColumn& column(int index) const { return columns_[static_cast<std::size_t>(index)]; }
    std::size_t memoryBytes() const;
    std::size_t textBytes() const; // the rows' text as the server sent them

private:
    int rows_ = 0;
    std::vector<StoredColumn> columns_;
};

} // namespace db
