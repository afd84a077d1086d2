#pragma once

#include "platform/ui/dialogs.h"

#include <QMessageBox>
#include <QString>

namespace ui {

// Titles and button captions of the standard message dialogs in the three
// languages (1 Portuguese, 2 Spanish, 3 English). Other language numbers
// fall back to Portuguese.
QString standardTitle(MessageKind kind, int language);
QString standardButtonText(QMessageBox::StandardButton button, int language);

} // namespace ui
