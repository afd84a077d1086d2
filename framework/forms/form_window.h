#pragma once

#include <Qt>

class QWidget;

namespace framework {

// Window set-up every framework form shares: a top-level window that never
// ends the host application when it closes, shown centred on its screen.
void initFormWindow(QWidget* form, Qt::WindowFlags flags);
void centreOnScreen(QWidget* form);

}  // namespace framework
