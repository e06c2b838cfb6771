#include "designer/ApplicationIcon.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include "designer/GlyphShapes.h"

namespace designer {

namespace {

using namespace glyphs;

const QColor kTitle(30, 60, 140);  // darker than the disc behind the window

// Drawn on a 64 x 64 grid, scaled to the size asked for.
void Draw(QPainter& p)
{
    // The disc, its shine and its hole.
    Outline(p, kInk, 1.5);
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(26, 26), 24, 24);
    p.setPen(Qt::NoPen);
    p.setBrush(kSky);
    QPainterPath shine;
    shine.moveTo(26, 26);
    shine.arcTo(QRectF(6, 6, 40, 40), 100, 60);
    shine.closeSubpath();
    p.drawPath(shine);
    Outline(p, kInk, 1.5);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(26, 26), 5, 5);

    // The page window: a title bar and rows of text.
    WindowFrame(p, QRectF(24, 28, 34, 30), 7, 1.5, kTitle);
    Outline(p, kInk, 2.0);
    for (int row = 0; row < 3; ++row)
        p.drawLine(QPointF(29, 41 + row * 5), QPointF(row == 2 ? 42 : 50, 41 + row * 5));

    // The pen across the page's corner.
    Outline(p, kInk, 1.2);
    p.setBrush(kYellow);
    p.drawPolygon(QPolygonF({{60, 38}, {63, 41}, {47, 57}, {44, 54}}));
    p.setBrush(kRed);
    p.drawPolygon(QPolygonF({{44, 54}, {47, 57}, {42, 59}}));
}

}  // namespace

QImage ApplicationIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);
    Draw(painter);
    return image;
}

QIcon ApplicationIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 40, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(ApplicationIconImage(size)));
    return icon;
}

void InstallApplicationIcon()
{
    QApplication::setWindowIcon(ApplicationIcon());
}

}  // namespace designer
