/*
 * Paints a 16 by 12 pixmap in the colour, framed in black, as an icon.
 */
#include "classlib/ColorSwatch.h"

#include <QPainter>
#include <QPixmap>

QIcon ColorSwatch(TColor color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(ToQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}
