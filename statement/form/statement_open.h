#pragma once

class QWidget;

namespace db {
class Query;
}

namespace statement {

// Opens one of the run's statements, whose parameters are bound.
void openStatement(db::Query& query, QWidget* form);

} // namespace statement
