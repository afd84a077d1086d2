/*
 * Small building blocks shared by the lookup dialogs: a scoped wait cursor, helpers that create
 * and hide tool bar buttons and menu items, and the keyboard handling. LookupKeys filters the
 * events of the dialog and of its search text, so the same key can act differently depending on
 * where it was pressed.
 */
#include "lookup/dialog_parts.h"

#include "platform/ui/error_dispatch.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace lookup {

// Qt stacks override cursors, so nested instances are fine as long as each one is restored once.
WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

QToolButton* toolButton(QToolBar* bar, const QString& name, const QString& caption)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(button);
    return button;
}

// A tool bar manages its widgets through actions, so hiding the widget directly would not last. A
// widget without an action in this bar, such as a search button placed in the panel, is shown or
// hidden itself.
void setToolVisible(QToolBar* bar, QWidget* tool, bool visible)
{
    for (QAction* action : bar->actions())
        if (bar->widgetForAction(action) == tool)
            return action->setVisible(visible);
    tool->setVisible(visible);
}

QAction* menuItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut);
    return action;
}

LookupKeys::LookupKeys(QWidget* dialog, QLineEdit* searchText, Handlers handlers)
    : QObject(dialog), dialog_(dialog), searchText_(searchText), handlers_(std::move(handlers))
{
    dialog->installEventFilter(this);
    searchText->installEventFilter(this);
}

bool LookupKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the numeric keypad carries KeypadModifier, which must not count as a modifier here.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const std::function<void()>* handler = nullptr;
    // Other keys in the search text return false; F3 and Esc are ignored by the line edit and so
    // reach the dialog's branch.
    if (watched == searchText_) {
        if (enter)
            handler = &handlers_.searchAndFocus;
    } else if (watched == dialog_) {
        if (key->key() == Qt::Key_F3)
            handler = &handlers_.search;
        else if (enter)
            handler = &handlers_.accept;
        else if (key->key() == Qt::Key_Escape)
            handler = &handlers_.cancel;
    }
    if (!handler)
        return false;
    if (*handler)
        ui::guard(*handler);
    // Consuming the key keeps Enter in the search text from also accepting the dialog, and keeps
    // QDialog's own Enter and Esc handling from running.
    return true;
}

} // namespace lookup
