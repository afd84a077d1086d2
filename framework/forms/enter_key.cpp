/*
 * Decides what Enter does in a form and lets the form look at keys before its controls do. An
 * application-wide event filter picks out key presses bound for the form's focused control and
 * passes them to the form's handler, whose answer decides whether the key goes on. The Enter rule
 * looks at the focused widget and its parents to tell memos, grids and other controls apart.
 */
#include "framework/forms/enter_key.h"

#include "platform/ui/error_dispatch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace framework {
namespace {

// Stored as a dynamic property on the grid; a grid that was never marked reads as false.
const char kKeepsEnter[] = "framework_grid_keeps_enter";

// The grid a focused widget belongs to (the view itself or its viewport).
QAbstractItemView* gridOf(QWidget* focused)
{
    for (QWidget* w = focused; w; w = w->parentWidget()) {
        if (auto* grid = qobject_cast<QAbstractItemView*>(w))
            return grid;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool isMemo(QWidget* focused)
{
    // The search goes through the parents because the focus may be on a child of the editor; it
    // stops before the window itself.
    for (QWidget* w = focused; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
            return true;
    return false;
}

void selectNextColumn(QAbstractItemView& grid)
{
    const QAbstractItemModel* model = grid.model();
    if (!model || model->columnCount() == 0)
        return;
    const QModelIndex current = grid.currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    // With 5 columns, column 4 moves to (4 + 1) % 5 = 0. Without a current cell the selection
    // starts at row 0, column 0.
    const int next = current.isValid() ? (current.column() + 1) % model->columnCount() : 0;
    // A model without rows has no cell to select.
    if (row < model->rowCount())
        grid.setCurrentIndex(model->index(row, next));
}

} // namespace

void setGridKeepsEnter(QAbstractItemView* grid)
{
    grid->setProperty(kKeepsEnter, true);
}

bool isEnterKey(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

bool enterMovesToNextControl(QWidget* focused, bool gridsKeepingEnterAreFields)
{
    // Tested before the grid, so a memo open inside a grid cell still gets its new line.
    if (isMemo(focused))
        return false;
    QAbstractItemView* grid = gridOf(focused);
    if (grid && grid->property(kKeepsEnter).toBool() && !gridsKeepingEnterAreFields)
        return false;
    if (grid && !grid->property(kKeepsEnter).toBool()) {
        selectNextColumn(*grid);
        return false;
    }
    // Reached by controls outside grids and by marked grids that count as fields.
    return true;
}

KeyPreview::KeyPreview(QWidget* form, Handler handler)
    : QObject(form), form_(form), handler_(std::move(handler))
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* focused = qobject_cast<QWidget*>(watched);
    // A key travels from the focused control up to its parents; the form
    // sees it once, on its way to the focused control of this form.
    if (!focused || focused != QApplication::focusWidget() || focused->window() != form_)
        return false;
    // Stays false when the handler throws, since the assignment then never happens.
    bool swallowed = false;
    ui::guard([&] { swallowed = handler_(focused, *static_cast<QKeyEvent*>(event)); });
    return swallowed;
}

} // namespace framework
