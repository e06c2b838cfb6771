#pragma once
// Helpers of the button, image-button and shape tests: object text split into lines, and
// screenshots saved as PNG files into the build folder.
#include <QDir>
#include <QImage>
#include <QWidget>
#include <string>
#include <vector>

#include "classlib/Strings.h"

// The lines of an object block, without their CR LF ends.
inline std::vector<AnsiString> BlockLines(const AnsiString& text)
{
    std::vector<AnsiString> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == AnsiString::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The widget as it paints, saved as <build>/shots/<name>.png for a look by eye.
inline QImage Shot(QWidget& widget, const char* name)
{
    QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString dir = QStringLiteral(PELLDRIN_BINARY_DIR "/shots");
    QDir().mkpath(dir);
    image.save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    return image;
}

inline QRgb Pixel(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// How many pixels of the rectangle have exactly this colour.
inline int CountColor(const QImage& image, const QRect& area, QRgb color)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += Pixel(image, x, y) == (color & 0xFFFFFF);
    return n;
}
