/*
 * Presents a query to Qt views and turns the query's events into model signals. Cells are read
 * from the query on each call and not cached; only the column count is kept, and after
 * construction it changes only inside a model reset. The one way back is a tick in the check
 * column, which passes through setData and setChecked into the query. The query is held by
 * reference and must outlive the model.
 */
#include "platform/ui/grid/query_model.h"

#include "platform/db/query.h"

namespace ui {

QueryModel::QueryModel(db::Query& query, QObject* parent) : QAbstractTableModel(parent), query_(query)
{
    // The query may already be open when the model is built, so the column count is taken here and
    // not left to an event.
    columns_ = query_.isOpen() ? query_.fieldCount() : 0;
    subscription_ = query_.subscribe([this](const db::QueryEvent& event) { onQueryEvent(event); });
}

QueryModel::~QueryModel()
{
    // The subscribed callback captures this, so it has to be gone before the model is.
    query_.unsubscribe(subscription_);
}

int QueryModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !query_.isOpen())
        return 0;
    return query_.recordCount();
}

int QueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

core::Variant QueryModel::value(int row, int column) const
{
    if (!query_.isOpen() || row < 0 || row >= query_.recordCount() || column < 0 ||
        column >= query_.fieldCount())
        return core::Variant::null();
    return query_.valueAt(row, column);
}

bool QueryModel::isChecked(int row) const
{
    // With checkColumn_ at -1, value() returns Null and the row counts as unchecked. Only the
    // trimmed text 1 is a tick: " 1 " passes, "0" and "10" do not.
    const core::Variant v = value(row, checkColumn_);
    return !v.isNullOrEmpty() && v.toString().trimmed() == QLatin1String("1");
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const bool checkCell = index.column() == checkColumn_;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The box alone shows the state; without this the 1 or 0 would stand beside it as text.
        if (checkCell)
            return {};
        return value(index.row(), index.column()).toString();
    case Qt::CheckStateRole:
        if (!checkCell)
            return {};
        return isChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
    case Qt::ForegroundRole:
        if (rowColour_) {
            const QColor colour = rowColour_(index.row());
            if (colour.isValid())
                return colour;
        }
        return {};
    case Qt::TextAlignmentRole:
        if (checkCell)
            return Qt::AlignCenter;
        return value(index.row(), index.column()).isNumeric() ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                              : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (!query_.isOpen() || section < 0 || section >= query_.fieldCount())
        return {};
    // The check boxes speak for themselves: no title.
    if (section == checkColumn_)
        return QString();
    return query_.fieldAt(section).displayName();
}

Qt::ItemFlags QueryModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == checkColumn_)
        result |= Qt::ItemIsUserCheckable;
    return result;
}

bool QueryModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != checkColumn_ || role != Qt::CheckStateRole)
        return false;
    setChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

void QueryModel::setChecked(int row, bool checked)
{
    if (checkColumn_ < 0 || !query_.isOpen() || row < 0 || row >= query_.recordCount())
        return;
    db::Field& field = query_.fieldAt(checkColumn_);
    // A string field gets the text "1" or "0", other types the number; isChecked compares the text
    // of either.
    const bool textual = field.type() == db::FieldType::String;
    // Rows count from 0 and record numbers from 1, so row 4 is record 5. The move comes first
    // because the edit is meant for the record that is then current.
    query_.setRecNo(row + 1);
    query_.edit();
    field.setValue(textual ? core::Variant(checked ? QStringLiteral("1") : QStringLiteral("0"))
                           : core::Variant(checked ? 1 : 0));
    query_.post();
}

void QueryModel::setCheckColumn(int column)
{
    // A full reset, since the title, flags, alignment and contents of both the old and the new
    // column change.
    beginResetModel();
    checkColumn_ = column;
    endResetModel();
}

void QueryModel::setRowColour(RowColour colour)
{
    rowColour_ = std::move(colour);
    if (rowCount() > 0 && columns_ > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columns_ - 1), {Qt::ForegroundRole});
}

void QueryModel::onQueryEvent(const db::QueryEvent& event)
{
    using Type = db::QueryEvent::Type;
    switch (event.type) {
    case Type::Opened:
    case Type::Closed:
    case Type::FilterChanged:
        // The query has already changed: the views only need to start over.
        beginResetModel();
        columns_ = query_.isOpen() ? query_.fieldCount() : 0;
        endResetModel();
        // A reset makes views drop their current index, so the current row is announced again,
        // after endResetModel. Record 1 goes out as row 0; a record number of 0 announces nothing.
        if (query_.isOpen() && query_.recNo() > 0)
            emit currentRowChanged(query_.recNo() - 1);
        break;
    case Type::Scrolled:
        emit currentRowChanged(event.row);
        break;
    case Type::RowChanged:
        if (event.row >= 0 && event.row < rowCount() && columns_ > 0)
            emit dataChanged(index(event.row, 0), index(event.row, columns_ - 1));
        break;
    case Type::StateChanged:
        break;
    }
}

} // namespace ui
