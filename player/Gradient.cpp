/*
 * Paints page backgrounds into a QImage through a TCanvas. TextToGradualStyle turns a style name
 * into 1 to 16 by its place in the name table. GradientBands derives the highest band index n from
 * the style and the image size. PaintGradientBands then draws bands 0 to n, each in a colour mixed
 * linearly between the two ends. StyleOf supplies the pen width and whether the mix starts from
 * the second colour.
 */
#include "player/Gradient.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "classlib/Canvas.h"

namespace {

// std::nearbyint follows the current rounding mode; under the default mode halves go to the even
// neighbour, so 1.5 gives 2 and 2.5 also gives 2.
int Nearest(double x) { return static_cast<int>(std::nearbyint(x)); }

struct Style {
    int Pen = 1;
    bool Reversed = false;
};

// Every style not listed, including any number outside 1 to 16, draws with a one-pixel pen
// starting from the first colour.
Style StyleOf(int style)
{
    switch (style) {
    case 2: case 3: case 6: case 8: case 10: case 12: return {1, true};
    case 13: return {2, false};
    case 14: return {2, true};
    case 15: return {16, false};
    case 16: return {16, true};
    default: return {1, false};
    }
}

}  // namespace

int TextToGradualStyle(const AnsiString& text)
{
    static constexpr std::string_view kNames[] = {
        "TopBottom", "BottomTop", "RightLeft", "LeftRight", "TopBottomMiddle", "MiddleTopBottom",
        "MiddleLeftRight", "LeftRightMiddle", "TopLeftBottomRight", "BottomRightTopLeft", "BottomLeftTopRight",
        "TopRightBottomLeft", "RectangleOut", "RectangleIn", "CircleOut", "CircleIn"};
    for (int i = 0; i < 16; ++i)
        if (text == kNames[i])
            return i + 1;
    return 0;
}

// For style 1 on a 200 x 100 area n is 99, one band per row. Style 5 on the same area gives
// Nearest(49) = 49, each band painting a top row and a bottom row. Style 15 gives 199 / 8 = 24. A
// side of zero can make n -1, and then no band is drawn.
int GradientBands(int style, int w, int h)
{
    const int m = std::max(w, h);
    switch (style) {
    case 1: case 2: return h - 1;
    case 3: case 4: return w - 1;
    case 5: case 6: return Nearest(h / 2.0 - 1);
    case 7: case 8: return Nearest(w / 2.0 - 1);
    case 9: case 10: case 11: case 12: return 2 * m - 2;
    case 13: case 14: return (m - 1) / 3;
    case 15: case 16: return (m - 1) / 8;
    default: return 0;
    }
}

void PaintGradient(QImage& image, TColor first, TColor second, int style)
{
    PaintGradientBands(image, first, second, style, GradientBands(style, image.width(), image.height()));
}

void PaintGradientBands(QImage& image, TColor first, TColor second, int style, int bands)
{
    const int w = image.width(), h = image.height();
    TCanvas canvas(image);
    canvas.Brush.Style = bsClear;
    // Style 0 and any number outside 1 to 16 fill the area flat in the first colour, leaving the
    // pen as it was.
    if (style < 1 || style > 16) {
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = first;
        canvas.FillRect(QRect(0, 0, w, h));
        return;
    }
    const int32_t c1 = ColorToRGB(first), c2 = ColorToRGB(second);
    // Red is taken from the low byte and blue from the third; the mixed colour is packed back the
    // same way below.
    const int r1 = c1 & 0xFF, g1 = c1 >> 8 & 0xFF, b1 = c1 >> 16 & 0xFF;
    const int r2 = c2 & 0xFF, g2 = c2 >> 8 & 0xFF, b2 = c2 >> 16 & 0xFF;
    const Style s = StyleOf(style);
    canvas.Pen.Width = s.Pen;
    if (style <= 8)
        canvas.Brush.Style = bsSolid;  // the straight bands are filled; the others stay outlines
    const int n = bands;
    // f runs from 0 to 1 across the bands and g from 1 to 0: with n = 4, band 1 takes 0.25 of the
    // far end and 0.75 of the near one. A negative n draws nothing and leaves the image untouched.
    for (int i = 0; i <= n; ++i) {
        // A single band has no second end: it keeps the colour the gradient starts with.
        const double f = n > 0 ? double(i) / n : 0.0;
        const double g = n > 0 ? double(n - i) / n : 1.0;
        // Not reversed, band 0 gets the first colour's component and band n the second's;
        // reversed, the two ends swap.
        auto mix = [&](int a, int b) { return s.Reversed ? Nearest(f * a + g * b) : Nearest(f * b + g * a); };
        const auto colour = TColor(mix(r1, r2) | mix(g1, g2) << 8 | mix(b1, b2) << 16);
        canvas.Pen.Color = colour;
        canvas.Brush.Color = colour;
        // A straight band is a line one pixel wide across the whole area, the last pixel included:
        // filled as a rectangle of one row or column, which costs far less than stroking a line.
        switch (style) {
        case 1: case 2:
            canvas.FillRect(QRect(0, i, w, 1));
            break;
        case 3: case 4:
            canvas.FillRect(QRect(i, 0, 1, h));
            break;
        case 5: case 6:
            canvas.FillRect(QRect(0, i, w, 1));
            canvas.FillRect(QRect(0, h - i - 1, w, 1));
            break;
        case 7: case 8:
            canvas.FillRect(QRect(i, 0, 1, h));
            canvas.FillRect(QRect(w - i - 1, 0, 1, h));
            break;
        case 9: case 10: {
            // t reaches 2 at the last band, so the diagonals sweep to twice the width and height
            // and end past the far corner. Each line starts one column left of the image.
            const double t = 2 * f;
            canvas.MoveTo(Nearest(t * (w - 1)) - 1, 0);
            canvas.LineTo(-1, Nearest(t * (h - 1)));
            break;
        }
        case 11: case 12: {
            const double t = 2 * f;
            canvas.MoveTo(0, (h - 1) - Nearest(t * (h - 1)));
            canvas.LineTo(Nearest(t * (w - 1)), h - 1);
            break;
        }
        case 13: case 14:
            // Each rectangle is centred on the area and grows with f, from a point at band 0 to
            // the whole area at the last band.
            canvas.Rectangle(Nearest(w / 2.0 - f * w / 2.0), Nearest(h / 2.0 - f * h / 2.0), Nearest(w / 2.0 + f * w / 2.0),
                             Nearest(h / 2.0 + f * h / 2.0));
            break;
        default: {
            // Each ellipse is centred on the area; at the last band its radii are 1.414 times the
            // half width and half height.
            const double e = 1.414 * f, cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
            canvas.Ellipse(Nearest(cx - e * cx), Nearest(cy - e * cy), Nearest(cx + e * cx), Nearest(cy + e * cy));
        }
        }
    }
}
