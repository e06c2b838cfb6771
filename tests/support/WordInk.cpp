/*
 * Finds the shapes of ink in pictures and scores how alike two are: WordInk draws words on a white
 * canvas and passes it to InkPicture with a darkness test, which cuts the ink to its bounds at one
 * fixed size, and InkOverlap compares two such pictures pixel by pixel.
 */
#include "tests/support/WordInk.h"

#include <QPainter>

namespace {

bool Dark(QRgb pixel) { return qGray(pixel) < 128; }

}  // namespace

QImage InkPicture(const QImage& picture, QRect area, const std::function<bool(QRgb)>& isInk)
{
    // Clipping keeps every pixel() read inside the picture.
    area &= picture.rect();
    QImage ink(area.size(), QImage::Format_RGB32);
    ink.fill(Qt::white);
    QRect bounds;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if (isInk(picture.pixel(area.topLeft() + QPoint(x, y)))) {
                ink.setPixel(x, y, qRgb(0, 0, 0));
                bounds |= QRect(x, y, 1, 1);
            }
    // The fixed size, whatever the aspect, lets ink of different faces line up pixel for pixel.
    return bounds.isEmpty() ? QImage() : ink.copy(bounds).scaled(200, 50);
}

QImage WordInk(const QFont& font, const QString& words, QPoint shadow)
{
    QImage image(1600, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(20, 200), words);
        if (!shadow.isNull())
            painter.drawText(QPoint(20, 200) + shadow, words);
    }
    return InkPicture(image, image.rect(), Dark);
}

double InkOverlap(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 0;
    int both = 0, either = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool inkA = Dark(a.pixel(x, y)), inkB = Dark(b.pixel(x, y));
            both += inkA && inkB;
            either += inkA || inkB;
        }
    // Example: 30 pixels inked in both and 40 in either give 0.75; two blank pictures give 0.
    return either ? double(both) / either : 0;
}
