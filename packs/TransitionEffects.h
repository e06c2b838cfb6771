#pragma once
// The families of transition effects. Each draws the whole frame at progress p, strictly between
// 0 and 1 (the ends are the pictures themselves); the style table picks a family and its
// parameters for each of the 171 styles.
#include <vector>

#include "packs/TransitionCanvas.h"

enum class TSide { Left, Right, Top, Bottom };
enum class TCorner { TopLeft, TopRight, BottomLeft, BottomRight };

// ---- moving and scaling pictures (TransitionMotion.cpp)
// How the new picture enters the growing rectangle: squeezed into it, sliding in unscaled, or
// uncovered where it lies.
enum class TPlace { Expand, Slide, Reveal };
// What the old picture does meanwhile: stays, is squeezed into the rest, or is pushed out.
enum class TRest { Stay, Squeeze, Push };
// Where the growing rectangle sits in its area (0 left or top, 0.5 middle, 1 right or bottom)
// and which of its sides grow with the progress.
struct TGrowth {
    float ax;
    float ay;
    bool growX;
    bool growY;
};
void DrawGrowth(TFrameCanvas& c, const QRect& area, TGrowth g, TPlace place, TRest rest, float p);
// The old picture shrinks into the rectangle of the growth at 1 - p, the new one around it.
void DrawContract(TFrameCanvas& c, const QRect& area, TGrowth g, TPlace place, float p);
// The two halves (left and right, or top and bottom) each grow from their outer edge.
void DrawHalves(TFrameCanvas& c, bool leftRight, TPlace place, TRest rest, float p);
// The four quarters each grow from their outer corner.
void DrawQuarters(TFrameCanvas& c, TPlace place, float p);
// The new picture unrolls from a side, its rolled part shown mirrored and shaded.
void DrawUnroll(TFrameCanvas& c, TSide from, float p);
// Eight strips of the new picture slide in one after another and pile up from a side.
void DrawBuildUp(TFrameCanvas& c, TSide from, float p);
// The new picture swings into place around a corner.
void DrawPivot(TFrameCanvas& c, TCorner corner, float p);
// A rectangle of the new picture grows from the middle while it turns.
void DrawRotatingRectangle(TFrameCanvas& c, float p);
// An eight-pointed star of the new picture grows from the middle while it turns.
void DrawRotatingStar(TFrameCanvas& c, float p);
// Each pixel a mix of both pictures.
void DrawFade(TFrameCanvas& c, float p);
// Blocks that grow to their largest size half way, each turning new at its own time.
void DrawPixelate(TFrameCanvas& c, float p);

// ---- wipes with straight, curved or shaped edges (TransitionWipes.cpp)
void DrawCurvedWipe(TFrameCanvas& c, TSide from, float p);
// Where a band of bars starts: its near edge, its far edge, or none (the bar waits for others).
enum class TBarStart { Near, Far, None };
enum class TBars { FromNear, FromFar, NearThenFar, FarThenNear, BothSides };
// Bars across the picture (rows when `rows`, moving sideways; else columns, moving up or down).
void DrawBars(TFrameCanvas& c, bool rows, TBars pattern, float p);
// Uneven shreds: strips each moving at a speed of its own.
enum class TShred { FromNear, FromFar, OutFromMiddle, InToMiddle };
struct TShredSet {
    bool rows;
    TShred way;
};
void DrawShreds(TFrameCanvas& c, TShredSet first, float p);
void DrawShreds(TFrameCanvas& c, TShredSet first, TShredSet second, float p);
void DrawCornerCurve(TFrameCanvas& c, TCorner corner, float p);
void DrawCircle(TFrameCanvas& c, bool outward, float p);
// Criss-cross: alternate rows and columns wipe in from the named edges; with `bounce` the even
// bands come in during the first half and the odd ones during the second.
struct TBandRule {
    TBarStart even;
    TBarStart odd;
};
void DrawCrissCross(TFrameCanvas& c, TBandRule rows, TBandRule columns, bool bounce, float p);
void DrawDiagonal(TFrameCanvas& c, TCorner corner, float p);
void DrawVee(TFrameCanvas& c, TSide from, float p);
void DrawBowTie(TFrameCanvas& c, bool horizontal, float p);
void DrawDiagonalCross(TFrameCanvas& c, bool outward, float p);
void DrawZigzag(TFrameCanvas& c, bool horizontal, float p);
void DrawDiamond(TFrameCanvas& c, bool outward, float p);

// ---- turning, random and cell patterns (TransitionPatterns.cpp)
void DrawDiagonalSweep(TFrameCanvas& c, bool clockwise, float p);
void DrawStarburst(TFrameCanvas& c, bool clockwise, float p);
void DrawSweep(TFrameCanvas& c, bool clockwise, float p);
void DrawSpeckle(TFrameCanvas& c, TSide from, float p);
// Cells of the given size (at least one pixel) each appearing whole at a random time.
void DrawRandomCells(TFrameCanvas& c, int cellWidth, int cellHeight, float p);
void DrawTriangleShred(TFrameCanvas& c, float p);
void DrawBlinds(TFrameCanvas& c, bool vertical, float p);
void DrawUnevenBlinds(TFrameCanvas& c, TSide from, float p);
// Cells of a grid each uncovering a growing rectangle from its middle; they start at random
// times, in waves from a side, or along the diagonal.
enum class TCellOrder { Random, FromLeft, FromRight, FromTop, FromBottom, Diagonal };
void DrawGrowingCells(TFrameCanvas& c, TCellOrder order, float p);
void DrawSpiral(TFrameCanvas& c, float p);
void DrawCircularShred(TFrameCanvas& c, float p);
void DrawDiamondShred(TFrameCanvas& c, float p);
void DrawDissolve(TFrameCanvas& c, float p);

// Pixel centres as shares of the width or height, in (0, 1).
inline std::vector<float> PixelCentres(int n)
{
    std::vector<float> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v[size_t(i)] = (float(i) + 0.5f) / float(n);
    return v;
}

// Distance from a side in (0, 1), measured at pixel centres.
inline float FromSide(TSide side, float fx, float fy)
{
    switch (side) {
    case TSide::Left: return fx;
    case TSide::Right: return 1.0f - fx;
    case TSide::Top: return fy;
    case TSide::Bottom: return 1.0f - fy;
    }
    return fx;
}
