/*
 * Paints a speed-button-style face with the class library's canvas. The edges are drawn as
 * GDI-style lines that leave out their end point, and the glyph is keyed on its bottom-left pixel.
 */
#include "classlib/ButtonFace.h"

#include "classlib/Canvas.h"
#include "classlib/Graphics.h"

void DrawButtonFace(QPainter& painter, const QRect& rect, bool down)
{
    TCanvas canvas(painter);
    canvas.Brush = TBrush{clBtnFace, bsSolid};
    canvas.FillRect(rect);
    // Too small for an edge: only the face is filled.
    if (rect.width() < 2 || rect.height() < 2)
        return;
    // QRect's right and bottom are the last pixels inside the rectangle.
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    canvas.Pen = TPen{down ? clBtnShadow : clBtnHighlight, 1, psSolid};
    canvas.MoveTo(l, b);
    canvas.LineTo(l, t);
    canvas.LineTo(r, t);
    // Raised, the top-left edge is light and the bottom-right edge dark; pressed, the colours
    // swap.
    canvas.Pen.Color = down ? clBtnHighlight : cl3DDkShadow;
    canvas.LineTo(r, b);
    // LineTo leaves out its end point, so ending at l - 1 makes the bottom edge reach the left
    // column too.
    canvas.LineTo(l - 1, b);
    // The inner shadow sits one pixel inside the right and bottom edges and is drawn only on a
    // raised face larger than 3 pixels each way.
    if (!down && rect.width() > 3 && rect.height() > 3) {
        canvas.Pen.Color = clBtnShadow;
        canvas.MoveTo(r - 1, t + 1);
        canvas.LineTo(r - 1, b - 1);
        canvas.LineTo(l, b - 1);
    }
}

void DrawButtonGlyph(QPainter& painter, const QRect& rect, const TBitmap& glyph, bool enabled, bool down)
{
    if (glyph.Empty())
        return;
    QImage image;
    // A glyph that fails to decode is skipped without raising.
    try {
        image = glyph.Image().convertToFormat(QImage::Format_ARGB32);
    } catch (const Exception&) {
        return;  // a glyph that cannot be decoded is not drawn
    }
    const QRgb key = image.pixel(0, image.height() - 1) & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == key)
                line[x] = 0;
            else if (!enabled)
                line[x] = ToQColor(clBtnShadow).rgb();
        }
    }
    // Integer centring: a 23-pixel-wide rect with a 16-pixel glyph puts it 3 pixels in, or 4 while
    // down.
    const int x = rect.left() + (rect.width() - image.width()) / 2 + (down ? 1 : 0);
    const int y = rect.top() + (rect.height() - image.height()) / 2 + (down ? 1 : 0);
    painter.drawImage(x, y, image);
}
