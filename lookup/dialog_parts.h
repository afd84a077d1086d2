#pragma once

#include <QKeySequence>
#include <QObject>

#include <functional>

class QAction;
class QLineEdit;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

namespace lookup {

// Shows the SQL-wait cursor until it goes out of scope.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A text button of a tool bar that never takes the focus.
QToolButton* toolButton(QToolBar* bar, const QString& name, const QString& caption);
// Shows or hides a widget of a tool bar (through its action).
void setToolVisible(QToolBar* bar, QWidget* tool, bool visible);

// A menu item whose key is shown in the menu; the dialog's key handling runs
// it, so the key never competes with the same key of another menu.
QAction* menuItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key);

// The keys of a lookup dialog, as its menus give them: F3 searches, Enter in
// the search text searches and moves on, Enter elsewhere accepts, Esc
// cancels. Every handler runs under the event guard.
class LookupKeys : public QObject {
public:
    struct Handlers {
        std::function<void()> search;         // F3
        std::function<void()> searchAndFocus; // Enter in the search text
        std::function<void()> accept;         // Enter
        std::function<void()> cancel;         // Esc
    };
    LookupKeys(QWidget* dialog, QLineEdit* searchText, Handlers handlers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* dialog_;
    QLineEdit* searchText_;
    Handlers handlers_;
};

} // namespace lookup
