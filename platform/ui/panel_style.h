#pragma once

class QWidget;

namespace ui {

// Height in pixels of the white tool-bar strip along the top of the
// framework's forms and of the lookup dialogs.
constexpr int toolBarStripHeight = 37;

// Gives a widget the white background of the forms' tool bars and panels.
void paintWhite(QWidget& widget);

} // namespace ui
