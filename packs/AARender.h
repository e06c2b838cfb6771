#pragma once
// The text engine of the anti-aliased pack: a block of lines becomes one glyph outline that is
// smoothed, blurred, sprayed, filled (colour, gradient or texture), outlined, noised, faded, rotated,
// mirrored and shadowed, then drawn in one piece. Drawing is deterministic: the same settings give
// the same pixels. Work images are bounded, whatever sizes and offsets the settings hold.
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

#include "packs/AAEffects.h"

class QPainter;

struct TAALine {
    QString Text;
    TAlignment Alignment = taLeftJustify;
};

struct TAATextBlock {
    std::vector<TAALine> Lines;
    QFont Font;
    QColor Color;           // the glyphs' colour; the outline's when a gradient or texture fills them
    bool UnderLine = false;
    int RowGap = 0;         // pixels added between rows
    int Width = -1;         // width the lines align in; -1 for the widest line's
    TAAFontEffect Effect;
    TAAQuality Quality = aqNormal;
};

// Where a block lies relative to its origin: the box of its glyph rows after rotation and mirroring,
// and the extent its effects (blur, spray, outline, shadow) reach.
struct TAAMetrics {
    QRect Box;
    QRect Extent;
};
TAAMetrics MeasureTextBlock(const TAATextBlock& block);

// The origin that puts the extent into `area` by alignment and layout.
QPoint PlaceExtent(const TAAMetrics& metrics, const QRect& area, TAlignment alignment, TTextLayout layout);

// Draws the block at `origin`; nothing outside `clip` is touched, and only the part of it that the
// painter's device holds is worked on. Spray and noise are keyed to each pixel's place in the block,
// so that they do not change with how much of the block is drawn.
void DrawTextBlock(QPainter& painter, const TAATextBlock& block, QPoint origin, const QRect& clip);

struct TAABackground {
    bool Transparent = false;
    TColor Color = clBtnFace;
    const TPicture* Picture = nullptr;
    TAABackGroundMode Mode = bmCenter;
};
// Colour and picture, unless transparent. A picture that cannot be decoded is left out.
void DrawBackground(QPainter& painter, const QRect& rect, const TAABackground& background);

// The lines of a caption, split at CR LF, CR or LF.
std::vector<TAALine> CaptionLines(const AnsiString& caption, TAlignment alignment);
