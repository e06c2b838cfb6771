/*
 * Pen setup and the program-window shape shared by the designer's drawings.
 */
#include "designer/GlyphShapes.h"

namespace designer::glyphs {

void Outline(QPainter& p, const QColor& color, double width)
{
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void WindowFrame(QPainter& p, const QRectF& frame, double titleHeight, double lineWidth, const QColor& title)
{
    Outline(p, kInk, lineWidth);
    p.setBrush(kPaper);
    // The title bar is drawn over the top of the frame with the same pen, so its lower edge shows
    // as a line; the title brush stays set afterwards.
    p.drawRect(frame);
    p.setBrush(title);
    p.drawRect(QRectF(frame.topLeft(), QSizeF(frame.width(), titleHeight)));
}

}  // namespace designer::glyphs
