/*
 * Makes a widget paint white: the palette sets the colour, autoFillBackground makes Qt draw it.
 */
#include "platform/ui/panel_style.h"

#include <QPalette>
#include <QWidget>

namespace ui {

void paintWhite(QWidget& widget)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace ui
