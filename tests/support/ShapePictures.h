#pragma once
// Pictures that shape pages in the tests and benchmarks.
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>

// A black ellipse filling a white picture of that size.
inline QImage Ellipse(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRect(QPoint(0, 0), size));
    painter.end();
    return image;
}

// A logo with a dithered soft shadow, as a photograph or a drawing program gives it: a dark rounded
// badge on white, 800 x 600, whose shadow's outer fringe of `fringe` pixels is every other pixel or
// so (a fixed sequence), so that its shape cuts into about ten thousand pieces at 14 pixels, near
// the most a shape may have. Its corners are white, and so cut away.

inline QImage DitheredBadge(int fringe)
{
    const QSize size(800, 600);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 40, 120));
    const QRect badge(60, 50, 680, 500);
    painter.drawRoundedRect(badge, 110, 110);
    painter.end();
    const auto white = [&](int x, int y) { return qRed(image.pixel(x, y)) == 255; };
    uint32_t seed = 12345;
    for (int y = badge.top() - fringe; y <= badge.bottom() + fringe; ++y)
        for (int x = badge.left() - fringe; x <= badge.right() + fringe; ++x) {
            seed = seed * 1103515245u + 12345u;
            const bool nearBadge = !white(std::max(0, x - fringe), y) ||
                                   !white(std::min(size.width() - 1, x + fringe), y) ||
                                   !white(x, std::max(0, y - fringe)) ||
                                   !white(x, std::min(size.height() - 1, y + fringe));
            if (white(x, y) && (seed >> 16) % 2 == 0 && nearBadge)
                image.setPixel(x, y, qRgb(128, 128, 128));
        }
    return image;
}
