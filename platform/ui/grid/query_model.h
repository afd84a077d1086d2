#pragma once

#include "platform/core/variant.h"

#include <QAbstractTableModel>
#include <QColor>

#include <functional>

namespace db {
class Query;
struct QueryEvent;
} // namespace db

namespace ui {

// A read-only table model over a db::Query: one row per visible row of the
// query (the filter applies), one column per field, titled with the fields'
// display names. It follows the query as it opens, closes, filters and edits
// its client copy; a closed query shows no rows and no columns.
//
// One column may be a check column: it shows a check box for the values
// 1 / 0 and the user's ticks are cached edits of the client copy, never
// written to the database.
class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Text colour of a row; an invalid colour keeps the view's own.
    using RowColour = std::function<QColor(int row)>;

    explicit QueryModel(db::Query& query, QObject* parent = nullptr);
    ~QueryModel() override;

    db::Query& query() const { return query_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The value of a visible row's column; Null outside the result.
    core::Variant value(int row, int column) const;

    // The column shown as check boxes (-1: none).
    void setCheckColumn(int column);
    int checkColumn() const { return checkColumn_; }
    // Sets the check column of a row to 1 or 0 in the client copy; the row
    // becomes the query's current row.
    void setChecked(int row, bool checked);
    bool isChecked(int row) const;

    void setRowColour(RowColour colour);

signals:
    // The query's current row moved (0-based visible row).
    void currentRowChanged(int row);

private:
    void onQueryEvent(const db::QueryEvent& event);

    db::Query& query_;
    int subscription_ = 0;
    int columns_ = 0;
    int checkColumn_ = -1;
    RowColour rowColour_;
};

} // namespace ui
