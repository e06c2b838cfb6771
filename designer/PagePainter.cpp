/*
 * Paints the design-time page background into a QImage and sets it as the edit form's design
 * picture, then repaints that picture and every mover and its control. PaintFormBackground first
 * sets the back picture holder's auto-size, centre and stretch flags from the placing. It then
 * passes the holder's picture to PaintDesignBackground, which lays down, in this order, the
 * gradient or flat colour, the placed picture and the grid dots.
 */
#include "designer/PagePainter.h"

#include <algorithm>
#include <cmath>

#include "classlib/Graphics.h"
#include "designer/EditForm.h"
#include "designer/Mover.h"
#include "designer/Resizer.h"
#include "objects/MyImageG.h"
#include "player/Gradient.h"
#include "player/PagePictures.h"

int DesignGradientBands(int style, int w, int h)
{
    switch (style) {
    // std::nearbyint rounds in the current mode, by default to the nearest even value: h = 300
    // gives 151 exactly, while h = 299 gives 150.5, which becomes 150.
    case 5: case 6: return static_cast<int>(std::nearbyint(h / 2.0 + 1));
    case 7: case 8: return static_cast<int>(std::nearbyint(w / 2.0 + 1));
    default: return GradientBands(style, w, h);
    }
}

QImage PaintDesignBackground(QSize size, TColor back, TColor gradient, int style, bool showGrid, int gridX, int gridY,
                             TColor gridColor, const AnsiString& placing, const TGraphic* picture)
{
    const int w = size.width(), h = size.height();
    if (w <= 0 || h <= 0)
        return {};
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int bands = DesignGradientBands(style, w, h);
    // A gradient needs one band at least to have two ends; below that the page is flat.
    if (style >= 1 && style <= 16 && bands >= 1)
        PaintGradientBands(image, back, gradient, style, bands);
    else
        PaintGradientBands(image, back, gradient, 0, 0);
    DrawPagePicture(image, placing, picture);
    if (showGrid) {
        // The clamp keeps each step positive, so the loops always advance: a step of 0 or 1
        // becomes 2 and 150 becomes 99.
        const int sx = std::clamp(gridX, 2, 99), sy = std::clamp(gridY, 2, 99);
        const QRgb dot = ToQColor(gridColor).rgb();
        for (int y = 0; y < h; y += sy) {
            // Format_RGB32 rows are 32-bit pixels, so dots are written straight into the row; with
            // w = 10 and sx = 4 they land at x = 0, 4 and 8.
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; x += sx)
                line[x] = dot;
        }
    }
    return image;
}

void PaintFormBackground(TEditForm& form, TColor back, TColor gradient, int style, bool showGrid, int gridX,
                         int gridY, TColor gridColor, const AnsiString& placing)
{
    TMyImageG& design = *form.ImageDesign;
    TMyImageG& backImage = *form.BackImage;
    const TGraphic* picture = backImage.Picture().Graphic();
    if (picture && !picture->Empty()) {
        // The hidden holder takes the placing's flags, as its picture is drawn.
        const bool stretch = placing == "Stretch";
        // Any other placing leaves the holder's flags as they were.
        if (placing == "Normal" || placing == "Center" || placing == "Tile" || stretch) {
            backImage.SetAutoSize(!stretch);
            backImage.SetCenter(false);
            backImage.SetStretch(stretch || placing == "Tile");
            if (stretch)
                backImage.SetBounds(backImage.Left(), backImage.Top(), design.ClientWidth(), design.ClientHeight());
        }
    }
    const QImage image = PaintDesignBackground(QSize(design.ClientWidth(), design.ClientHeight()), back, gradient, style,
                                               showGrid, gridX, gridY, gridColor, placing, picture);
    // A zero or negative client size yields a null image, and the design picture is cleared rather
    // than left holding an old background.
    if (image.isNull()) {
        design.Picture().Clear();
    } else {
        TBitmap bitmap;
        bitmap.SetImage(image);
        design.Picture().SetGraphic(&bitmap);
    }
    design.update();
    // The objects sit over the design picture, so each mover and its control is repainted after
    // the new background is set.
    for (TMover* mover : form.Resizer1->Movers()) {
        mover->update();
        if (mover->Control())
            mover->Control()->update();
    }
}
