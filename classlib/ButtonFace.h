#pragma once
// The face of a push button as the class library paints its speed buttons and the media player's
// buttons: button-face colour, a raised edge (a lowered one while down), and a glyph centred on it
// with its transparent colour left out, greyed when the button is disabled.
#include <QPainter>
#include <QRect>

class TBitmap;

void DrawButtonFace(QPainter& painter, const QRect& rect, bool down);
// The glyph centred in the rectangle, moved one pixel right and down while the button is down.
void DrawButtonGlyph(QPainter& painter, const QRect& rect, const TBitmap& glyph, bool enabled, bool down);
