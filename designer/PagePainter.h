#pragma once
// The design-time background of a page: painted once into the page form's design picture, beneath
// the objects, from the page's colour or gradient, its back picture and the designer's grid dots.
// The gradient bands are drawn as the player draws them; only the band count of the mirrored
// styles differs (the designer's own rule).
#include <QImage>

#include "classlib/Colors.h"
#include "classlib/Strings.h"

class TEditForm;
class TGraphic;

// The highest band index of a gradient style on a w x h picture: bands 0 to n are drawn. Styles 5
// and 6 count near(h / 2 + 1), 7 and 8 near(w / 2 + 1); the others count as the player does.
int DesignGradientBands(int style, int w, int h);

// A background of `size`: the gradient of `style` (TextToGradualStyle's code) from `back` to
// `gradient`, or the flat `back` colour for style 0 or a gradient with fewer than one band; then
// `picture` placed as `placing` says; then, with `showGrid`, a dot of `gridColor` at every
// multiple of the grid steps (held to 2..99). An empty size gives a null image.
QImage PaintDesignBackground(QSize size, TColor back, TColor gradient, int style, bool showGrid, int gridX, int gridY,
                             TColor gridColor, const AnsiString& placing, const TGraphic* picture);

// Paints `form`'s design picture from its BackImage and the arguments, gives BackImage the flags of
// the placing, and repaints every object and its selection handle over the new background.
void PaintFormBackground(TEditForm& form, TColor back, TColor gradient, int style, bool showGrid, int gridX,
                         int gridY, TColor gridColor, const AnsiString& placing);
