/*
 * Turns a style number into one drawing call, choosing the effect function and the fixed arguments
 * that make that style, and passing the canvas and the progress p through unchanged. The numbers
 * here must stay in step with the names in TransitionPickList, since a stored name is turned back
 * into its number through that list. The aliases and constants in the unnamed namespace only
 * shorten the table. Numbers outside 1 to 171, including 0 for Custom, draw nothing.
 */
#include "packs/TransitionStyles.h"

#include <algorithm>

#include "packs/TransitionEffects.h"

namespace {

using S = TSide;
using K = TCorner;
using P = TPlace;
using R = TRest;
using B = TBarStart;

// Anchors of a growing rectangle: at an edge (one side grows), at a corner or a point of an edge
// (both grow), or in the middle.
constexpr TGrowth kLeft{0, 0, true, false}, kRight{1, 0, true, false};
// The vertical counterparts of kLeft and kRight: the anchor sits at the top or bottom and only the
// second flag is set.
constexpr TGrowth kTop{0, 0, false, true}, kBottom{0, 1, false, true};
// Anchored halfway along one axis, so the one growing side spreads both ways from the middle line.
constexpr TGrowth kMiddleAcross{0.5f, 0, true, false}, kMiddleDown{0, 0.5f, false, true};
// Corner anchors set both flags, so width and height grow together toward the opposite corner.
constexpr TGrowth kTopLeft{0, 0, true, true}, kTopRight{1, 0, true, true};
constexpr TGrowth kBottomLeft{0, 1, true, true}, kBottomRight{1, 1, true, true};
// Used both by the growths of styles 52 and 53 and by the contractions of styles 51 and 54.
constexpr TGrowth kCentre{0.5f, 0.5f, true, true};
// Set at the middle of the top or bottom edge with both flags, so the shape spreads sideways both
// ways while it grows down or up.
constexpr TGrowth kTopMiddle{0.5f, 0, true, true}, kBottomMiddle{0.5f, 1, true, true};

// The bool is the only difference between the two helpers: true for rows, false for columns.
// Styles 100 to 109 pass one of each to the two-set overload of DrawShreds.
constexpr TShredSet Rows(TShred way) { return {true, way}; }
constexpr TShredSet Columns(TShred way) { return {false, way}; }
// Shorter names for the four shred orders used in the table.
constexpr TShred kNear = TShred::FromNear, kFar = TShred::FromFar;
constexpr TShred kOut = TShred::OutFromMiddle, kIn = TShred::InToMiddle;

}  // namespace

// Each case returns the callee's result straight away, so only one effect is drawn per call.
void DrawStyle(TFrameCanvas& c, int style, float p)
{
    // Computed once before the switch; all is the whole-picture rectangle given to DrawGrowth and
    // DrawContract, and small is used only by style 127.
    const QRect all = c.All();
    const int small = std::min(c.w, c.h);
    switch (style) {
    // Styles 1 to 17 move across the picture, using kLeft, kRight and kMiddleAcross and passing
    // true to DrawHalves; styles 18 to 32 use the same kinds of call down the picture with kTop,
    // kBottom, kMiddleDown and false.
    case 1: return DrawGrowth(c, all, kRight, P::Expand, R::Stay, p);
    case 2: return DrawGrowth(c, all, kLeft, P::Expand, R::Stay, p);
    case 3: return DrawGrowth(c, all, kRight, P::Slide, R::Stay, p);
    case 4: return DrawGrowth(c, all, kLeft, P::Slide, R::Stay, p);
    case 5: return DrawGrowth(c, all, kLeft, P::Reveal, R::Stay, p);
    case 6: return DrawGrowth(c, all, kRight, P::Reveal, R::Stay, p);
    // Squeeze is the only difference from style 1: the same anchor and placement, with a different
    // treatment of the rest of the picture.
    case 7: return DrawGrowth(c, all, kRight, P::Expand, R::Squeeze, p);
    case 8: return DrawGrowth(c, all, kLeft, P::Expand, R::Squeeze, p);
    case 9: return DrawHalves(c, true, P::Expand, R::Stay, p);
    case 10: return DrawGrowth(c, all, kMiddleAcross, P::Expand, R::Stay, p);
    case 11: return DrawGrowth(c, all, kMiddleAcross, P::Reveal, R::Stay, p);
    case 12: return DrawHalves(c, true, P::Reveal, R::Stay, p);
    case 13: return DrawHalves(c, true, P::Expand, R::Squeeze, p);
    case 14: return DrawUnroll(c, S::Left, p);
    case 15: return DrawUnroll(c, S::Right, p);
    case 16: return DrawBuildUp(c, S::Right, p);
    case 17: return DrawBuildUp(c, S::Left, p);
    // Style 18 takes kBottom in the same slot where style 1 takes kRight.
    case 18: return DrawGrowth(c, all, kBottom, P::Expand, R::Stay, p);
    case 19: return DrawGrowth(c, all, kTop, P::Expand, R::Stay, p);
    case 20: return DrawGrowth(c, all, kBottom, P::Slide, R::Stay, p);
    case 21: return DrawGrowth(c, all, kTop, P::Slide, R::Stay, p);
    case 22: return DrawGrowth(c, all, kTop, P::Reveal, R::Stay, p);
    case 23: return DrawGrowth(c, all, kBottom, P::Reveal, R::Stay, p);
    case 24: return DrawGrowth(c, all, kBottom, P::Expand, R::Squeeze, p);
    case 25: return DrawGrowth(c, all, kTop, P::Expand, R::Squeeze, p);
    case 26: return DrawHalves(c, false, P::Expand, R::Stay, p);
    case 27: return DrawGrowth(c, all, kMiddleDown, P::Expand, R::Stay, p);
    case 28: return DrawGrowth(c, all, kMiddleDown, P::Reveal, R::Stay, p);
    case 29: return DrawHalves(c, false, P::Slide, R::Stay, p);
    case 30: return DrawHalves(c, false, P::Expand, R::Squeeze, p);
    case 31: return DrawUnroll(c, S::Top, p);
    case 32: return DrawUnroll(c, S::Bottom, p);
    case 33: return DrawGrowth(c, all, kBottomMiddle, P::Expand, R::Stay, p);
    case 34: return DrawGrowth(c, all, kTopMiddle, P::Expand, R::Stay, p);
    // Styles 35 to 46 are the four corners with the three placements Expand, Slide and Reveal,
    // though the corners do not come in the same order in each group of four.
    case 35: return DrawGrowth(c, all, kBottomRight, P::Expand, R::Stay, p);
    case 36: return DrawGrowth(c, all, kTopRight, P::Expand, R::Stay, p);
    case 37: return DrawGrowth(c, all, kTopLeft, P::Expand, R::Stay, p);
    case 38: return DrawGrowth(c, all, kBottomLeft, P::Expand, R::Stay, p);
    case 39: return DrawGrowth(c, all, kBottomRight, P::Slide, R::Stay, p);
    case 40: return DrawGrowth(c, all, kTopRight, P::Slide, R::Stay, p);
    case 41: return DrawGrowth(c, all, kTopLeft, P::Slide, R::Stay, p);
    case 42: return DrawGrowth(c, all, kBottomLeft, P::Slide, R::Stay, p);
    case 43: return DrawGrowth(c, all, kTopLeft, P::Reveal, R::Stay, p);
    case 44: return DrawGrowth(c, all, kBottomLeft, P::Reveal, R::Stay, p);
    case 45: return DrawGrowth(c, all, kBottomRight, P::Reveal, R::Stay, p);
    case 46: return DrawGrowth(c, all, kTopRight, P::Reveal, R::Stay, p);
    // The contractions take no TRest argument, unlike DrawGrowth.
    case 47: return DrawContract(c, all, kTopLeft, P::Expand, p);
    case 48: return DrawContract(c, all, kBottomLeft, P::Expand, p);
    case 49: return DrawContract(c, all, kBottomRight, P::Expand, p);
    case 50: return DrawContract(c, all, kTopRight, P::Expand, p);
    case 51: return DrawContract(c, all, kCentre, P::Expand, p);
    case 52: return DrawGrowth(c, all, kCentre, P::Expand, R::Stay, p);
    case 53: return DrawGrowth(c, all, kCentre, P::Reveal, R::Stay, p);
    case 54: return DrawContract(c, all, kCentre, P::Reveal, p);
    case 55: return DrawQuarters(c, P::Reveal, p);
    case 56: return DrawQuarters(c, P::Expand, p);
    case 57: return DrawQuarters(c, P::Slide, p);
    case 58: return DrawCurvedWipe(c, S::Left, p);
    case 59: return DrawCurvedWipe(c, S::Right, p);
    // The bool picks the axis: true for styles 60 to 68, false for the matching styles 71 to 79.
    case 60: return DrawBars(c, true, TBars::FromFar, p);
    case 61: return DrawBars(c, true, TBars::FromNear, p);
    case 62: return DrawBars(c, true, TBars::NearThenFar, p);
    case 63: return DrawBars(c, true, TBars::FarThenNear, p);
    case 64: return DrawBars(c, true, TBars::BothSides, p);
    case 65: return DrawShreds(c, Rows(kFar), p);
    case 66: return DrawShreds(c, Rows(kNear), p);
    case 67: return DrawShreds(c, Rows(kOut), p);
    case 68: return DrawShreds(c, Rows(kIn), p);
    case 69: return DrawCurvedWipe(c, S::Top, p);
    case 70: return DrawCurvedWipe(c, S::Bottom, p);
    case 71: return DrawBars(c, false, TBars::FromFar, p);
    case 72: return DrawBars(c, false, TBars::FromNear, p);
    case 73: return DrawBars(c, false, TBars::NearThenFar, p);
    case 74: return DrawBars(c, false, TBars::FarThenNear, p);
    case 75: return DrawBars(c, false, TBars::BothSides, p);
    case 76: return DrawShreds(c, Columns(kFar), p);
    case 77: return DrawShreds(c, Columns(kNear), p);
    case 78: return DrawShreds(c, Columns(kOut), p);
    case 79: return DrawShreds(c, Columns(kIn), p);
    case 80: return DrawCornerCurve(c, K::TopLeft, p);
    case 81: return DrawCornerCurve(c, K::TopRight, p);
    case 82: return DrawCornerCurve(c, K::BottomLeft, p);
    case 83: return DrawCornerCurve(c, K::BottomRight, p);
    case 84: return DrawCircle(c, true, p);
    case 85: return DrawCircle(c, false, p);
    // Each TBarStart pair gives the starts of the bars in one direction, where None leaves a
    // single start. The last flag is true only for styles 90 to 93.
    case 86: return DrawCrissCross(c, {B::Far, B::None}, {B::Far, B::None}, false, p);
    case 87: return DrawCrissCross(c, {B::Far, B::None}, {B::Near, B::None}, false, p);
    case 88: return DrawCrissCross(c, {B::Near, B::None}, {B::Far, B::None}, false, p);
    case 89: return DrawCrissCross(c, {B::Near, B::None}, {B::Near, B::None}, false, p);
    case 90: return DrawCrissCross(c, {B::Near, B::Far}, {B::Near, B::Far}, true, p);
    case 91: return DrawCrissCross(c, {B::Near, B::Far}, {B::Far, B::Near}, true, p);
    case 92: return DrawCrissCross(c, {B::Far, B::Near}, {B::Near, B::Far}, true, p);
    case 93: return DrawCrissCross(c, {B::Far, B::Near}, {B::Far, B::Near}, true, p);
    case 94: return DrawCrissCross(c, {B::Far, B::None}, {B::Near, B::Far}, false, p);
    case 95: return DrawCrissCross(c, {B::Near, B::None}, {B::Near, B::Far}, false, p);
    case 96: return DrawCrissCross(c, {B::Near, B::Far}, {B::Far, B::None}, false, p);
    case 97: return DrawCrissCross(c, {B::Near, B::Far}, {B::Near, B::None}, false, p);
    case 98: return DrawCrissCross(c, {B::Near, B::Far}, {B::Near, B::Far}, false, p);
    case 99: return DrawCrissCross(c, {B::Near, B::Far}, {B::Far, B::Near}, false, p);
    // The two-set overload of DrawShreds combines columns and rows. Styles 108 and 109 give the
    // rows first and the columns second.
    case 100: return DrawShreds(c, Columns(kFar), Rows(kFar), p);
    case 101: return DrawShreds(c, Columns(kNear), Rows(kFar), p);
    case 102: return DrawShreds(c, Columns(kFar), Rows(kNear), p);
    case 103: return DrawShreds(c, Columns(kNear), Rows(kNear), p);
    case 104: return DrawShreds(c, Columns(kOut), Rows(kFar), p);
    case 105: return DrawShreds(c, Columns(kOut), Rows(kNear), p);
    case 106: return DrawShreds(c, Columns(kFar), Rows(kOut), p);
    case 107: return DrawShreds(c, Columns(kNear), Rows(kOut), p);
    case 108: return DrawShreds(c, Rows(kOut), Columns(kOut), p);
    case 109: return DrawShreds(c, Rows(kIn), Columns(kIn), p);
    case 110: return DrawDiagonal(c, K::TopLeft, p);
    case 111: return DrawDiagonal(c, K::TopRight, p);
    case 112: return DrawDiagonal(c, K::BottomLeft, p);
    case 113: return DrawDiagonal(c, K::BottomRight, p);
    // The flag only flips the order: with true each pixel's angular share t is its threshold, with
    // false 0.9999 − t is used, so the sweep runs the other way.
    case 114: return DrawDiagonalSweep(c, false, p);
    case 115: return DrawDiagonalSweep(c, true, p);
    // The starburst is split across the list: the clockwise form is style 116 and the
    // counter-clockwise form is style 161.
    case 116: return DrawStarburst(c, true, p);
    case 117: return DrawTriangleShred(c, p);
    case 118: return DrawFade(c, p);
    case 119: return DrawPivot(c, K::TopLeft, p);
    case 120: return DrawPivot(c, K::BottomLeft, p);
    case 121: return DrawPivot(c, K::TopRight, p);
    case 122: return DrawPivot(c, K::BottomRight, p);
    // Each threshold is half order from this side and half per-pixel chance, so the speckles drift
    // in from one side rather than land evenly.
    case 123: return DrawSpeckle(c, S::Right, p);
    case 124: return DrawSpeckle(c, S::Left, p);
    case 125: return DrawSpeckle(c, S::Bottom, p);
    case 126: return DrawSpeckle(c, S::Top, p);
    // Square cells a 24th of the smaller side, at least 4 pixels: a 640×480 picture gives 480/24 =
    // 20-pixel cells, while a 60×40 one gives 40/24 = 1, raised to 4.
    case 127: return DrawRandomCells(c, std::max(4, small / 24), std::max(4, small / 24), p);
    // Styles 128 to 135 are slides paired with Push or Squeeze, across for 128 to 131 and down for
    // 132 to 135.
    case 128: return DrawGrowth(c, all, kLeft, P::Slide, R::Push, p);
    case 129: return DrawGrowth(c, all, kRight, P::Slide, R::Push, p);
    case 130: return DrawGrowth(c, all, kLeft, P::Slide, R::Squeeze, p);
    case 131: return DrawGrowth(c, all, kRight, P::Slide, R::Squeeze, p);
    case 132: return DrawGrowth(c, all, kTop, P::Slide, R::Push, p);
    case 133: return DrawGrowth(c, all, kBottom, P::Slide, R::Push, p);
    case 134: return DrawGrowth(c, all, kTop, P::Slide, R::Squeeze, p);
    case 135: return DrawGrowth(c, all, kBottom, P::Slide, R::Squeeze, p);
    case 136: return DrawBlinds(c, true, p);
    case 137: return DrawBlinds(c, false, p);
    case 138: return DrawUnevenBlinds(c, S::Left, p);
    case 139: return DrawUnevenBlinds(c, S::Right, p);
    case 140: return DrawUnevenBlinds(c, S::Top, p);
    case 141: return DrawUnevenBlinds(c, S::Bottom, p);
    // Random order draws each cell's start from Random01 per cell; the other orders used by styles
    // 145 to 148 and 167 rank cells by column, row or diagonal instead.
    case 142: return DrawGrowingCells(c, TCellOrder::Random, p);
    case 143: return DrawSweep(c, true, p);
    case 144: return DrawSweep(c, false, p);
    case 145: return DrawGrowingCells(c, TCellOrder::FromLeft, p);
    case 146: return DrawGrowingCells(c, TCellOrder::FromRight, p);
    case 147: return DrawGrowingCells(c, TCellOrder::FromTop, p);
    case 148: return DrawGrowingCells(c, TCellOrder::FromBottom, p);
    case 149: return DrawRotatingRectangle(c, p);
    case 150: return DrawRotatingStar(c, p);
    case 151: return DrawSpiral(c, p);
    case 152: return DrawCircularShred(c, p);
    case 153: return DrawVee(c, S::Left, p);
    case 154: return DrawVee(c, S::Right, p);
    case 155: return DrawVee(c, S::Top, p);
    case 156: return DrawVee(c, S::Bottom, p);
    case 157: return DrawBowTie(c, true, p);
    case 158: return DrawBowTie(c, false, p);
    case 159: return DrawDiagonalCross(c, false, p);
    case 160: return DrawDiagonalCross(c, true, p);
    case 161: return DrawStarburst(c, false, p);
    case 162: return DrawZigzag(c, true, p);
    case 163: return DrawZigzag(c, false, p);
    case 164: return DrawDiamondShred(c, p);
    case 165: return DrawDiamond(c, true, p);
    case 166: return DrawDiamond(c, false, p);
    case 167: return DrawGrowingCells(c, TCellOrder::Diagonal, p);
    case 168: return DrawPixelate(c, p);
    case 169: return DrawDissolve(c, p);
    // A cell as wide as the picture makes DrawRandomCells compute exactly one cell across, so each
    // band of rows turns at a random moment; for a 480-pixel height the bands are 480/120 = 4 rows
    // tall, and at least 1.
    case 170: return DrawRandomCells(c, c.w, std::max(1, c.h / 120), p);
    // The upright counterpart of style 170: full-height cells a 160th of the width, so 640 pixels
    // give strips 4 columns wide, and at least 1.
    case 171: return DrawRandomCells(c, std::max(1, c.w / 160), c.h, p);
    // 0 and any number outside the list reach here and leave the canvas untouched.
    default: return;
    }
}
