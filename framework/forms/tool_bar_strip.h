#pragma once

#include <QString>
#include <QStyle>

class QFrame;
class QHBoxLayout;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace framework {

// The white tool-bar strip at the top of the framework's forms:
// `Panel_ToolBar` (ui::toolBarStripHeight high) holding the 5-pixel `Panel_TopToolBar`
// spacer, `ToolBar1` (buttons 70 x 26) and the `Bevel_Panel` bottom line.
// Each component carries its name as its object name.
class ToolBarStrip {
public:
    // Builds the strip at the top of `layout`, owned by `form`.
    ToolBarStrip(QWidget* form, QVBoxLayout* layout);

    QFrame* toolBar() const { return toolBar_; }

    // Appends a flat button showing its glyph above a bold navy caption.
    // Buttons and dividers are plain widgets: hiding one frees its place.
    QToolButton* addButton(const QString& name, const QString& caption, const QString& hint,
                           QStyle::StandardPixmap glyph);
    // Appends a divider named `name`.
    void addDivider(const QString& name);
    // Appends a white spacer `width` pixels wide.
    void addSpacer(const QString& name, int width);

private:
    void append(QWidget* item);

    QFrame* toolBar_;
    QHBoxLayout* buttons_;
};

} // namespace framework
