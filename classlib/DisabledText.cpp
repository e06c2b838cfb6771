/*
 * Draws a disabled caption engraved: both overloads pass Engrave a step that draws the text at an
 * offset, and Engrave calls it twice with different pens.
 */
#include "classlib/DisabledText.h"

#include <QPainter>
#include <QTextOption>

#include "classlib/Colors.h"

namespace {

// `draw` draws the text moved by the offset it is given.
template <class Draw>
void Engrave(QPainter& painter, Draw draw)
{
    painter.setPen(ToQColor(clBtnHighlight));
    draw(QPoint(1, 1));
    // Drawn second, so the shadow copy lies over the highlight and leaves only its lower-right
    // edge showing.
    painter.setPen(ToQColor(clBtnShadow));
    draw(QPoint(0, 0));
}

}  // namespace

void DrawDisabledText(QPainter& painter, const QRect& rect, int flags, const QString& text)
{
    Engrave(painter, [&](QPoint offset) { painter.drawText(rect.translated(offset), flags, text); });
}

void DrawDisabledText(QPainter& painter, const QRectF& rect, const QTextOption& option, const QString& text)
{
    Engrave(painter, [&](QPoint offset) { painter.drawText(rect.translated(offset), text, option); });
}
