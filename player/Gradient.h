#pragma once
// Page backgrounds: a flat colour or a gradient between two colours in one of 16 styles, drawn
// band by band as the page window has always drawn them.
#include <QImage>

#include "classlib/Colors.h"

// "TopBottom" 1 ... "CircleIn" 16, compared exactly; any other text 0 (flat).
int TextToGradualStyle(const AnsiString& text);

// The highest band index of a style on a client area of w x h: the gradient has bands 0 to n.
int GradientBands(int style, int w, int h);

// Paints the whole image: style 0 fills it with `first`; the others draw the bands from `first`
// to `second` (reversed styles from `second` to `first`). A gradient with a single band (n = 0)
// paints that band in the colour it starts with.
void PaintGradient(QImage& image, TColor first, TColor second, int style);
// The same with the band count given: the designer counts some styles' bands in its own way.
void PaintGradientBands(QImage& image, TColor first, TColor second, int style, int bands);
