#pragma once

#include <Qt>

class QVBoxLayout;
class QWidget;

namespace framework {

// Window set-up every framework form shares: a top-level window that never
// ends the host application when it closes, shown centred on its screen.
void initFormWindow(QWidget* form, Qt::WindowFlags flags);
void centreOnScreen(QWidget* form);

// The form's own vertical layout, without margins or spacing: the tool-bar
// strip on top, the client area below.
QVBoxLayout* formLayout(QWidget* form);

} // namespace framework
