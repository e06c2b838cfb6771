/*
 * Implements TCanvas. Each shape call turns the current Pen and Brush fields into QPainter state
 * just before drawing, so changes to those fields count from the next call on. Coordinates are
 * moved so that a 1-pixel pen covers the pixels GDI would, and LineTo stops one pixel short of its
 * target. A canvas made on an image owns its painter, and one made on a painter only borrows it.
 */
#include "classlib/Canvas.h"

#include <QFontMetrics>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "classlib/Graphics.h"
#include "platform/CodePage.h"

namespace {

// GDI's pattern lengths for 1-pixel styled pens; wider pens always draw solid.
QList<qreal> DashPattern(TPenStyle style)
{
    switch (style) {
    case psDash: return {18, 6};
    case psDot: return {3, 3};
    case psDashDot: return {9, 6, 3, 6};
    case psDashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

// bsClear, and any value outside the enumeration, gives no brush.
Qt::BrushStyle HatchPattern(TBrushStyle style)
{
    switch (style) {
    case bsSolid: return Qt::SolidPattern;
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    case bsClear: break;
    }
    return Qt::NoBrush;
}

// The shape rectangle (x1, y1) - (x2, y2), end exclusive, in either corner order, as the QRect
// whose outline a 1-pixel pen draws on exactly those pixels.
QRect OutlineRect(int x1, int y1, int x2, int y2)
{
    // For example, (10, 10) - (20, 15) gives QRect(10, 10, 9, 4), whose 1-pixel outline covers x
    // 10 to 19 and y 10 to 14. Reversed corners are swapped first, and an empty extent becomes 0.
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    return QRect(x1, y1, std::max(x2 - x1 - 1, 0), std::max(y2 - y1 - 1, 0));
}

// The pixel a line from `from` reaches just before `to`: one step back along the major axis.
QPoint PointBefore(QPoint from, QPoint to)
{
    // The differences are taken in 64 bits so that extreme coordinates cannot overflow.
    const int64_t dx = int64_t(to.x()) - from.x(), dy = int64_t(to.y()) - from.y();
    // Along the major axis the point steps back one pixel, and the other coordinate is
    // interpolated and rounded in the current mode (ties to even by default). For example, from
    // (0, 0) to (10, 5): x = 9, y = 4.5, which rounds to 4.
    if (std::llabs(dx) >= std::llabs(dy)) {
        const int64_t x = to.x() - (dx > 0 ? 1 : -1);
        const double y = from.y() + double(x - from.x()) * double(dy) / double(dx);
        return QPoint(static_cast<int>(x), static_cast<int>(std::nearbyint(y)));
    }
    const int64_t y = to.y() - (dy > 0 ? 1 : -1);
    const double x = from.x() + double(y - from.y()) * double(dx) / double(dy);
    return QPoint(static_cast<int>(std::nearbyint(x)), static_cast<int>(y));
}

}  // namespace

// own_ is declared before painter_, so the owned painter exists before painter_ takes its address.
TCanvas::TCanvas(QImage& image) : own_(std::in_place, &image), painter_(&*own_) { Setup(); }

TCanvas::TCanvas(QPainter& painter) : painter_(&painter) { Setup(); }

void TCanvas::Setup()
{
    // Both hints are off so that edges and scaled images stay pixel-exact.
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
}

void TCanvas::ApplyPen()
{
    if (Pen.Style == psClear) {
        painter_->setPen(Qt::NoPen);
        return;
    }
    QPen pen(ToQColor(Pen.Color));
    // A width below 1 still draws 1 pixel wide. psInsideFrame has no dash pattern and draws solid.
    pen.setWidth(std::max(Pen.Width, 1));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    const QList<qreal> dashes = DashPattern(Pen.Style);
    if (Pen.Width <= 1 && !dashes.isEmpty()) {
        pen.setDashPattern(dashes);
        pen.setCapStyle(Qt::FlatCap);  // square ends would lengthen every dash
    }
    painter_->setPen(pen);
}

void TCanvas::ApplyBrush()
{
    const Qt::BrushStyle style = HatchPattern(Brush.Style);
    // A default QBrush paints nothing, so shapes stay unfilled.
    painter_->setBrush(style == Qt::NoBrush ? QBrush() : QBrush(ToQColor(Brush.Color), style));
}

void TCanvas::FillRect(const QRect& rect)
{
    const Qt::BrushStyle style = HatchPattern(Brush.Style);
    if (style != Qt::NoBrush)
        painter_->fillRect(rect.normalized(), QBrush(ToQColor(Brush.Color), style));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    const QRect r = OutlineRect(x1, y1, x2, y2);
    if (Pen.Style == psClear) {
        // Without a pen GDI fills one pixel less to the right and bottom than the outlined shape.
        FillRect(r);
        return;
    }
    ApplyPen();
    ApplyBrush();
    painter_->drawRect(r);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    ApplyPen();
    ApplyBrush();
    painter_->drawEllipse(OutlineRect(x1, y1, x2, y2));
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    ApplyPen();
    ApplyBrush();
    // The corner sizes are full diameters and are halved for Qt's radii; negative values count as
    // their magnitude.
    painter_->drawRoundedRect(OutlineRect(x1, y1, x2, y2), std::abs(cornerWidth) / 2.0, std::abs(cornerHeight) / 2.0,
                              Qt::AbsoluteSize);
}

void TCanvas::LineTo(int x, int y)
{
    const QPoint from = penPos_, to(x, y);
    // The pen position moves even when nothing is drawn.
    penPos_ = to;
    if (from == to || Pen.Style == psClear)
        return;
    ApplyPen();
    const QPoint last = PointBefore(from, to);
    // A one-pixel step leaves last equal to from, so only the start pixel is set. From (0, 0) to
    // (1, 0), for example, sets just (0, 0).
    if (last == from)
        painter_->drawPoint(from);
    else
        painter_->drawLine(from, last);
}

void TCanvas::TextOut(int x, int y, const AnsiString& text)
{
    const QFont font = Font.ToQFont();
    const QFontMetrics metrics(font);
    const QString s = platform::AnsiToQString(text);
    const int width = metrics.horizontalAdvance(s);
    // Only a solid brush fills behind the text; hatched and clear brushes leave the background.
    if (Brush.Style == bsSolid)
        painter_->fillRect(QRect(x, y, width, metrics.height()), ToQColor(Brush.Color));
    painter_->setFont(font);
    painter_->setPen(ToQColor(Font.Color));
    // drawText places the baseline, so the ascent is added to the top coordinate.
    painter_->drawText(QPoint(x, y + metrics.ascent()), s);
    // The pen position moves to the end of the text, on the same top line.
    penPos_ = QPoint(x + width, y);
}

int TCanvas::TextWidth(const AnsiString& text) const
{
    return QFontMetrics(Font.ToQFont()).horizontalAdvance(platform::AnsiToQString(text));
}

// Every text of a font has the font's cell height.
int TCanvas::TextHeight(const AnsiString&) const
{
    return QFontMetrics(Font.ToQFont()).height();
}

// Drawn at the graphic's own width and height.
void TCanvas::Draw(int x, int y, const TGraphic& graphic) { graphic.Draw(*painter_, QRect(x, y, graphic.Width(), graphic.Height())); }

void TCanvas::StretchDraw(const QRect& rect, const TGraphic& graphic) { graphic.Draw(*painter_, rect); }
