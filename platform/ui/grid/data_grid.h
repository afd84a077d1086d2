#pragma once

#include <QTableView>

#include <functional>

namespace db {
class Query;
} // namespace db

namespace ui {

class QueryModel;

// The data grid of the module's forms: a read-only table over a db::Query
// whose current row and the query's current row follow each other, with row
// selection in the classic highlight colours (white on dark blue) and
// clickable titles.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    // Shows the query through a model the grid owns; replaces any previous.
    void setQuery(db::Query& query);
    QueryModel* queryModel() const { return model_; }
    db::Query* query() const;

    // The column of a field name, without regard to case; -1 when none.
    int columnOf(const QString& fieldName) const;
    // The current row (0-based), -1 when none.
    int currentRow() const;
    // Makes a row current in the grid and in the query.
    void setCurrentRow(int row);
    // The first column that is not hidden; -1 when none.
    int firstVisibleColumn() const;

    // Which columns to hide, decided again each time the query opens (for
    // example columns that only serve the program, such as a row id).
    using HiddenColumnRule = std::function<bool(int column, const QString& fieldName)>;
    void setHiddenColumnRule(HiddenColumnRule rule);
    // Applies the rule to the current columns.
    void applyHiddenColumnRule();

signals:
    // A column title was clicked (the column's model index).
    void titleClicked(int column);

private:
    void followQuery(int row);
    void followView(const QModelIndex& current);

    QueryModel* model_ = nullptr;
    HiddenColumnRule hiddenColumnRule_;
};

} // namespace ui
