#pragma once
// The class library's look of a disabled control's caption.
#include <QRect>
#include <QString>

class QPainter;
class QTextOption;

// Draws the text engraved, as the class library draws a disabled caption: a white copy one pixel
// down and right, under the text in the button shadow's grey. The font is the painter's.
void DrawDisabledText(QPainter& painter, const QRect& rect, int flags, const QString& text);
// The same, laid out by a text option (its alignment and wrapping).
void DrawDisabledText(QPainter& painter, const QRectF& rect, const QTextOption& option, const QString& text);
