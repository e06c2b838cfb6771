#include "classlib/DisabledText.h"

#include <QPainter>

#include "classlib/Colors.h"

void DrawDisabledText(QPainter& painter, const QRect& rect, int flags, const QString& text)
{
    painter.setPen(ToQColor(clBtnHighlight));
    painter.drawText(rect.translated(1, 1), flags, text);
    painter.setPen(ToQColor(clBtnShadow));
    painter.drawText(rect, flags, text);
}
