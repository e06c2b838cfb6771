#pragma once
// The designer's status bar read from the screen: the ink of a panel compared with each candidate
// text drawn as the status bar draws it (the bar's face, its size, unscaled), the best match taken
// as what the panel says. Drawn the same way by the same text engine, the text the panel shows
// matches its own drawing all but pixel for pixel, whatever its letters; any other text differs
// where its glyphs differ or stand elsewhere. So a panel showing a folder of a random name is told
// from one showing another folder, or a longer message about it, without a bound that depends on
// the letters drawn.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "classlib/Colors.h"
#include "classlib/Font.h"
#include "tests/designer/e2e/ScreenKit.h"

namespace screen_kit {

// A panel of the status bar along the bottom of the designer's window on the screen: 19 pixels
// high, panel 0 the first 201 pixels, panel 1 the rest.
inline QRect StatusPanelRect(const QRect& window, int panel)
{
    const int top = window.bottom() - 18 + 2;
    return panel == 0 ? QRect(window.left(), top, 199, 16) : QRect(window.left() + 201, top, window.width() - 203, 16);
}

// What a panel says: the candidate its ink matches best, how well (shared ink over all ink, 1 for
// the same pixels), and how well the best of the other candidates matches.
struct TPanelReading {
    QString Text = "none";
    double Match = 0;
    double NextBest = 0;
};

namespace status_ink {

// Which pixels of a picture are ink, row by row, with the bounds of the ink.
struct TInk {
    QSize Size;
    std::vector<bool> Dark;
    QRect Bounds;
    bool At(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < Size.width() && y < Size.height() && Dark[size_t(y * Size.width() + x)];
    }
};

inline TInk InkOf(const QImage& picture)
{
    TInk ink{picture.size(), std::vector<bool>(size_t(picture.width() * picture.height())), QRect()};
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(line[x]) < 128) {
                ink.Dark[size_t(y * picture.width() + x)] = true;
                ink.Bounds |= QRect(x, y, 1, 1);
            }
    }
    return ink;
}

// The text in the status bar's face and colour on the panel's background, unclipped: the panel's
// own clip is applied by comparing only inside the panel.
inline TInk DrawnText(const QString& text, QRgb background, int height)
{
    const QFont face = TFont().ToQFont();
    QImage image(QFontMetrics(face).horizontalAdvance(text) + 40, height, QImage::Format_RGB32);
    image.fill(background);
    {
        QPainter painter(&image);
        painter.setFont(face);
        painter.setPen(ToQColor(clWindowText));
        painter.drawText(QRect(20, 0, image.width() - 40, height), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    return InkOf(image);
}

// The most common colour of the picture: a panel's background.
inline QRgb Background(const QImage& picture)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y)];
    QRgb most = qRgb(255, 255, 255);
    int best = 0;
    for (const auto& [colour, count] : counts)
        if (count > best)
            best = count, most = colour;
    return most;
}

// Shared ink over all ink of the shown panel and a drawn text laid over it with its ink's first
// column and row on those of the panel's, give or take a pixel; only the drawn ink inside the
// panel counts, as the panel clips what does not fit.
inline double Overlap(const TInk& shown, const TInk& drawn)
{
    if (shown.Bounds.isEmpty() || drawn.Bounds.isEmpty())
        return 0;
    const QPoint shift = shown.Bounds.topLeft() - drawn.Bounds.topLeft();
    double best = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int both = 0, either = 0;
            for (int y = 0; y < shown.Size.height(); ++y)
                for (int x = 0; x < shown.Size.width(); ++x) {
                    const bool a = shown.At(x, y), b = drawn.At(x - shift.x() - dx, y - shift.y() - dy);
                    both += a && b;
                    either += a || b;
                }
            if (either)
                best = std::max(best, double(both) / either);
        }
    return best;
}

}  // namespace status_ink

// What the panel of the shot says of the candidates ("none" when it shows no ink). The panel's
// frame (its shadow line at the top and left) is left out.
inline TPanelReading StatusPanelSays(const QImage& shot, const QRect& panel, const QStringList& candidates)
{
    const QImage inside = shot.copy(panel.adjusted(1, 1, -1, 0));
    const status_ink::TInk shown = status_ink::InkOf(inside);
    TPanelReading reading;
    if (shown.Bounds.isEmpty())
        return reading;
    const QRgb background = status_ink::Background(inside);
    for (const QString& text : candidates) {
        const double match = status_ink::Overlap(shown, status_ink::DrawnText(text, background, inside.height()));
        if (match > reading.Match) {
            reading.NextBest = reading.Match;
            reading.Text = text;
            reading.Match = match;
        } else {
            reading.NextBest = std::max(reading.NextBest, match);
        }
    }
    return reading;
}

}  // namespace screen_kit
