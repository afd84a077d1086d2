#pragma once

#include <QObject>

#include <functional>

class QAbstractItemView;
class QKeyEvent;
class QWidget;

namespace framework {

// Marks a grid in which Enter stays with the grid (the Office-style grids of
// the consult screens) instead of moving its selected column.
void setGridKeepsEnter(QAbstractItemView* grid);

// How the forms treat Enter (character 13), which they see before the
// focused control: in a memo it goes on (a new line); in a data grid the
// selected column moves one to the right, wrapping from the last to the
// first, and the key goes on to the grid; anywhere else the form swallows it
// and moves the focus to the next control in tab order. Does what a grid
// needs and returns true when the form is to move the focus.
//
// `gridsKeepingEnterAreFields` says how a grid marked by setGridKeepsEnter
// counts: false keeps Enter with it, true treats it as any other control.
bool enterMovesToNextControl(QWidget* focused, bool gridsKeepingEnterAreFields);

// Lets a form see every key pressed in any of its controls before the
// control does, as `FormKeyPress(key)`: when it returns true, the key is
// swallowed. Installed on the application for the form's lifetime.
class KeyPreview : public QObject {
public:
    using Handler = std::function<bool(QWidget* focused, QKeyEvent& key)>;

    KeyPreview(QWidget* form, Handler handler);
    ~KeyPreview() override;
    KeyPreview(const KeyPreview&) = delete;
    KeyPreview& operator=(const KeyPreview&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* form_;
    Handler handler_;
};

bool isEnterKey(const QKeyEvent& key);

} // namespace framework
