#pragma once
// The designer's status bar read from the screen: the ink of a panel compared with candidate texts
// drawn in the status bar's face, the best match taken as what the panel says.
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <utility>

#include "classlib/Font.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/WordInk.h"

namespace screen_kit {

// A panel of the status bar along the bottom of the designer's window on the screen: 19 pixels
// high, panel 0 the first 201 pixels, panel 1 the rest.
inline QRect StatusPanelRect(const QRect& window, int panel)
{
    const int top = window.bottom() - 18 + 2;
    return panel == 0 ? QRect(window.left(), top, 199, 16) : QRect(window.left() + 201, top, window.width() - 203, 16);
}

// The candidate that the panel's ink matches best, with how well ("none" when the panel is empty).
inline std::pair<QString, double> StatusPanelSays(const QImage& shot, const QRect& panel, const QStringList& candidates)
{
    const QImage ink = InkPicture(shot, panel, [](QRgb pixel) { return qGray(pixel) < 128; });
    if (ink.isNull())
        return {"none", 0};
    const QFont face = TFont().ToQFont();
    std::pair<QString, double> best{"none", 0};
    for (const QString& text : candidates) {
        const double overlap = InkOverlap(ink, WordInk(face, text));
        if (overlap > best.second)
            best = {text, overlap};
    }
    return best;
}

}  // namespace screen_kit
