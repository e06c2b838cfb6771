#pragma once
// What a page shows of its own, as routines of their own that the designer's page editor uses as
// well: the page pictures carried from a stored holder into a window's holder, the page's
// background painted into an image, and the page window shaped by its shape picture.
#include <QImage>
#include <QRegion>
#include <optional>

#include "classlib/Colors.h"

class TForm;
class TGraphic;
class TMyImageG;

// The stored holder's picture, auto-size, stretch and centre flags, width, height and PageName
// into the window's holder of that name; the window's holder keeps its place.
void CopyPagePicture(TMyImageG& target, const TMyImageG& read);

// A page background of `size`: white, then the flat colour or the gradient of `gradientStyle` (the
// code of TextToGradualStyle) from `first` to `second`, then `picture` placed as `placing` says
// ("Normal" at the top-left corner, "Center", "Stretch" over the whole, "Tile" from the top-left
// corner; compared exactly, any other text draws no picture). A null or empty picture, or one that
// cannot be decoded, leaves the colours alone. An empty size gives a null image.
// `picture` drawn over `image` as `placing` says (the rules above); a picture that cannot be
// decoded draws nothing.
void DrawPagePicture(QImage& image, const AnsiString& placing, const TGraphic* picture);

QImage PaintPageBackground(QSize size, TColor first, TColor second, int gradientStyle, const AnsiString& placing,
                           const TGraphic* picture);

struct TPageShape {
    QImage Bitmap;   // the shape picture stretched over white, as the shape holder keeps it
    QRegion Region;  // the window pixels of the bitmap
    // The part of Region over the window's widget, in its coordinates: what the widget shows.
    QRegion WidgetRegion;
    // The region would be cut into more pieces than the display keeps responsive with
    // (platform::ImageToRegion): the window keeps its rectangle and Region is empty.
    bool TooManyPieces = false;
};

// The shape of a page window by the picture of `shapeImage`: with "ShapeImageNormal" the window
// takes the picture's size first, a window no larger than the screen when it has no parent (noted
// in `lastWidth` and `lastHeight`, so that the resize paints nothing), and the region lies over
// the whole window, frame and title bar included, which a window then draws itself; with
// "ShapeImageStretch" the picture is stretched over the window's client area. The bitmap goes into
// `shapeBitmap`; the region returned lies in the bitmap's coordinates. The window is not cut: the
// caller cuts it. None for any other shape, without a picture, for an empty window, or for a
// picture that cannot be decoded.
std::optional<TPageShape> MakePageShape(TForm& window, const AnsiString& shape, const TMyImageG& shapeImage,
                                        TMyImageG& shapeBitmap, int& lastWidth, int& lastHeight);
// The same, and the window takes its region unless the region is empty (a window nobody could
// click or close). A region of too many pieces is not given: the window loses any region it had,
// and the caller says so (ShapeRefusal).
std::optional<TPageShape> ShapePageWindow(TForm& window, const AnsiString& shape, const TMyImageG& shapeImage,
                                          TMyImageG& shapeBitmap, int& lastWidth, int& lastHeight);
// What a page of that caption says, once, when its shape has too many pieces.
AnsiString ShapeRefusal(const AnsiString& caption);
// What a page of that caption says, once, when its transparent colour `key` cuts it into too many
// pieces.
AnsiString ColourKeyRefusal(const AnsiString& caption, TColor key);
