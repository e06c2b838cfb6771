#pragma once
// TCanvas: the class library's drawing surface over a QPainter, drawing as GDI does: no
// anti-aliasing, square line ends and mitred joins, shapes whose right and bottom coordinates are
// exclusive, lines that leave out their end point, hatch brushes without background.
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <optional>

#include "classlib/Colors.h"
#include "classlib/Font.h"

class TGraphic;

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

class TCanvas {
public:
    explicit TCanvas(QImage& image);    // paints on the image until the canvas is gone
    explicit TCanvas(QPainter& painter);  // paints through a painter that the caller owns
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;

    // Rectangles in these calls are QRects: x, y, width, height cover exactly the pixels filled.
    void FillRect(const QRect& rect);  // the brush only
    // Coordinates as the class library passes them: (x1, y1) included, (x2, y2) excluded.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    void RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    void MoveTo(int x, int y) { penPos_ = QPoint(x, y); }
    void LineTo(int x, int y);  // from the pen position, without the end point, which becomes the pen position
    QPoint PenPos() const { return penPos_; }

    // Text with its top-left corner at (x, y); a solid brush fills the text's cell behind it.
    void TextOut(int x, int y, const AnsiString& text);
    int TextWidth(const AnsiString& text) const;
    int TextHeight(const AnsiString& text) const;

    void Draw(int x, int y, const TGraphic& graphic);           // at the graphic's own size
    void StretchDraw(const QRect& rect, const TGraphic& graphic);

    QPainter& Painter() { return *painter_; }

private:
    void Setup();
    void ApplyPen();
    void ApplyBrush();
    std::optional<QPainter> own_;
    QPainter* painter_;
    QPoint penPos_;
};
