/*
 * Shows a query's rows in a single-selection table and keeps the view's current row and the
 * query's record position in step. followQuery() moves the view after the query, followView()
 * moves the query after the view, and each stops when both already agree, which keeps their
 * signals from circling. View rows count from 0 and records from 1. Hidden columns are worked out
 * again when the query, the model's contents or the rule changes.
 */
#include "platform/ui/grid/data_grid.h"

#include "platform/db/query.h"
#include "platform/ui/error_dispatch.h"
#include "platform/ui/grid/query_model.h"

#include <QHeaderView>

namespace ui {

DataGrid::DataGrid(QWidget* parent) : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    setShowGrid(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    QFont titleFont = horizontalHeader()->font();
    titleFont.setBold(true);
    horizontalHeader()->setFont(titleFont);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);

    QPalette colours = palette();
    // Setting both groups keeps the selected row in the same colours when the window loses
    // activation.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight, QColor(10, 36, 106));
        colours.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    setPalette(colours);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
}

void DataGrid::setQuery(db::Query& query)
{
    QueryModel* previous = model_;
    // The new model is attached before the old one is deleted, so the view never refers to a
    // deleted model.
    model_ = new QueryModel(query, this);
    setModel(model_);
    delete previous;
    connect(model_, &QueryModel::currentRowChanged, this, &DataGrid::followQuery);
    // Connected after setModel() has made the view's own connections, so this runs once the view
    // has reset and lost its current index, which is then restored from the query.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyHiddenColumnRule();
        db::Query& q = model_->query();
        if (q.isOpen() && q.recNo() > 0)
            followQuery(q.recNo() - 1);
    });
    // setModel() creates a new selection model, so this connection has to be made again for each
    // query.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { guard([&] { followView(current); }); });
    applyHiddenColumnRule();
    if (query.isOpen() && query.recNo() > 0)
        followQuery(query.recNo() - 1);
}

db::Query* DataGrid::query() const
{
    return model_ ? &model_->query() : nullptr;
}

int DataGrid::columnOf(const QString& fieldName) const
{
    if (!model_)
        return -1;
    // Names compare without regard to case, and the first match wins if several columns share a
    // name.
    for (int column = 0; column < model_->columnCount(); ++column)
        if (model_->query().fieldAt(column).name().compare(fieldName, Qt::CaseInsensitive) == 0)
            return column;
    return -1;
}

int DataGrid::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int DataGrid::firstVisibleColumn() const
{
    if (!model_)
        return -1;
    for (int column = 0; column < model_->columnCount(); ++column)
        if (!isColumnHidden(column))
            return column;
    return -1;
}

void DataGrid::setHiddenColumnRule(HiddenColumnRule rule)
{
    hiddenColumnRule_ = std::move(rule);
    applyHiddenColumnRule();
}

void DataGrid::applyHiddenColumnRule()
{
    if (!model_)
        return;
    db::Query& q = model_->query();
    // Without a rule, or while the query is closed, every column is shown; the tests come first so
    // that an empty rule is never called.
    for (int column = 0; column < model_->columnCount(); ++column)
        setColumnHidden(column, hiddenColumnRule_ && q.isOpen() &&
                                    hiddenColumnRule_(column, q.fieldAt(column).name()));
}

void DataGrid::setCurrentRow(int row)
{
    if (!model_ || row < 0 || row >= model_->rowCount())
        return;
    followQuery(row);
    // If the view was already on this row, followQuery() changed nothing and no signal moved the
    // query, so it is moved here.
    followView(currentIndex());
}

void DataGrid::followQuery(int row)
{
    if (!model_ || row < 0 || row >= model_->rowCount())
        return;
    if (currentIndex().isValid() && currentIndex().row() == row)
        return;
    // The current column is kept when it is still visible. If column 2 has been hidden and column
    // 1 is the first visible, the cursor goes to column 1; with all columns hidden it goes to 0.
    int column = currentIndex().isValid() ? currentIndex().column() : firstVisibleColumn();
    if (column < 0 || isColumnHidden(column))
        column = std::max(firstVisibleColumn(), 0);
    setCurrentIndex(model_->index(row, column));
}

void DataGrid::followView(const QModelIndex& current)
{
    if (!model_ || !current.isValid())
        return;
    db::Query& q = model_->query();
    // View row 4 is record 5; a query already there is left alone.
    if (q.isOpen() && q.recNo() != current.row() + 1)
        q.setRecNo(current.row() + 1);
}

} // namespace ui
