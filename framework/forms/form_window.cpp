/*
 * Gives form windows their flags, a bare vertical layout and a position centred in the screen area
 * left free by task bars.
 */
#include "framework/forms/form_window.h"

#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace framework {

void initFormWindow(QWidget* form, Qt::WindowFlags flags)
{
    // CustomizeWindowHint drops the default title-bar buttons, so a form shows just those its
    // caller asks for in `flags`.
    form->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | flags);
    // Closing a module window hides it; the host's application goes on.
    form->setAttribute(Qt::WA_QuitOnClose, false);
}

QVBoxLayout* formLayout(QWidget* form)
{
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

void centreOnScreen(QWidget* form)
{
    const QScreen* screen = form->screen();
    if (!screen)
        return;
    QRect frame = form->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    form->move(frame.topLeft());
}

} // namespace framework
