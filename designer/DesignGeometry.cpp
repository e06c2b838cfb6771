/*
 * Integer geometry for the designer's handles: the eight grab squares around a control and their
 * cursors, drag offsets snapped to a grid, the rectangles that move and resize drags produce, and
 * a hit test against a rubber-band marquee. Sums are formed in int64_t and brought back through
 * ClampInt, so extreme coordinates do not wrap. Handle indexes run row by row: 0 to 2 along the
 * top, 3 and 4 on the middle left and right, 5 to 7 along the bottom. Lookups clamp an index into
 * 0..7, while ResizeDragRect leaves the rectangle unchanged for any other index.
 */
#include "designer/DesignGeometry.h"

#include <algorithm>
#include <utility>

#include "classlib/Geometry.h"

int TRect::Width() const { return ClampInt(int64_t(Right) - Left); }
int TRect::Height() const { return ClampInt(int64_t(Bottom) - Top); }

TRect BoundsRect(int left, int top, int width, int height)
{
    return {left, top, ClampInt(int64_t(left) + width), ClampInt(int64_t(top) + height)};
}

TRect HandleRect(int index, int left, int top, int width, int height)
{
    // Left column: L - 2; middle: L + W div 2 - 2; right: L + W - 3 (the same for rows).
    const int64_t lx = int64_t(left) - 2, mx = int64_t(left) + width / 2 - 2, rx = int64_t(left) + width - 3;
    const int64_t ty = int64_t(top) - 2, my = int64_t(top) + height / 2 - 2, by = int64_t(top) + height - 3;
    static constexpr int kColumn[8] = {0, 1, 2, 0, 2, 0, 1, 2};
    static constexpr int kRow[8] = {0, 0, 0, 1, 1, 2, 2, 2};
    const int i = std::clamp(index, 0, 7);
    const int64_t x = kColumn[i] == 0 ? lx : kColumn[i] == 1 ? mx : rx;
    const int64_t y = kRow[i] == 0 ? ty : kRow[i] == 1 ? my : by;
    return BoundsRect(ClampInt(x), ClampInt(y), 5, 5);
}

TCursor HandleCursor(int index)
{
    static constexpr TCursor kCursors[8] = {crSizeNWSE, crSizeNS, crSizeNESW, crSizeWE,
                                            crSizeWE,   crSizeNESW, crSizeNS, crSizeNWSE};
    return kCursors[std::clamp(index, 0, 7)];
}

int SnapOffset(int offset, int step)
{
    step = std::clamp(step, 2, 99);
    // For example, offset 13 with step 5 gives 10, and offset -7 gives -5 rather than -10. A step
    // of 0 or 1 becomes 2.
    return offset / step * step;  // C++ division truncates toward zero
}

TRect MoveDragRect(const TRect& start, int dx, int dy, bool snap, int gridX, int gridY, bool keepInParent,
                   int clientWidth, int clientHeight)
{
    if (snap) {
        dx = SnapOffset(dx, gridX);
        dy = SnapOffset(dy, gridY);
    }
    int64_t l = int64_t(start.Left) + dx, t = int64_t(start.Top) + dy;
    int64_t r = int64_t(start.Right) + dx, b = int64_t(start.Bottom) + dy;
    // The rectangle is shifted without being resized; for example, left -3 and right 47 become 0
    // and 50. The right edge is checked after the left, so a rectangle wider than the client ends
    // with its right edge at clientWidth and its left edge negative.
    if (keepInParent) {
        if (l < 0) {
            r -= l;
            l = 0;
        }
        if (t < 0) {
            b -= t;
            t = 0;
        }
        if (r > clientWidth) {
            l -= r - clientWidth;
            r = clientWidth;
        }
        if (b > clientHeight) {
            t -= b - clientHeight;
            b = clientHeight;
        }
    }
    return {ClampInt(l), ClampInt(t), ClampInt(r), ClampInt(b)};
}

TRect ResizeDragRect(int index, const TRect& start, int dx, int dy, bool snap, int gridX, int gridY)
{
    if (snap) {
        dx = SnapOffset(dx, gridX);
        dy = SnapOffset(dy, gridY);
    }
    // Only the edges the handle owns move: corners move two edges, handles 1 and 6 only
    // vertically, and 3 and 4 only horizontally. The result may be inverted; NormalizeSizedRect
    // straightens it.
    TRect r = start;
    if (index == 0 || index == 1 || index == 2)
        r.Top = ClampInt(int64_t(start.Top) + dy);
    if (index == 5 || index == 6 || index == 7)
        r.Bottom = ClampInt(int64_t(start.Bottom) + dy);
    if (index == 0 || index == 3 || index == 5)
        r.Left = ClampInt(int64_t(start.Left) + dx);
    if (index == 2 || index == 4 || index == 7)
        r.Right = ClampInt(int64_t(start.Right) + dx);
    return r;
}

TRect PlaceMovedRect(int left, int top, int width, int height, int clientWidth, int clientHeight)
{
    // Only a rectangle wholly left of the origin is reset. With width 50, left -60 becomes 0,
    // while left -40 stays partly visible.
    if (int64_t(left) < -int64_t(width))
        left = 0;
    if (left > clientWidth)
        left = clientWidth;  // just past the right edge, not pulled back inside
    if (int64_t(top) < -int64_t(height))
        top = 0;
    if (top > clientHeight)
        top = clientHeight;
    return BoundsRect(left, top, width, height);
}

TRect NormalizeSizedRect(const TRect& drag)
{
    // Swapping straightens a drag that crossed over. A rectangle then lying wholly left of or
    // above 0 moves to 0 and keeps its size; for example, left -30 and right -10 become 0 and 20.
    TRect r = drag;
    if (r.Right < r.Left)
        std::swap(r.Left, r.Right);
    if (r.Bottom < r.Top)
        std::swap(r.Top, r.Bottom);
    if (r.Right < 0) {
        r.Right = ClampInt(int64_t(r.Right) - r.Left);
        r.Left = 0;
    }
    if (r.Bottom < 0) {
        r.Bottom = ClampInt(int64_t(r.Bottom) - r.Top);
        r.Top = 0;
    }
    return r;
}

bool IntersectsMarquee(const TRect& c, const TRect& band)
{
    const int L = c.Left, T = c.Top, R = c.Right, B = c.Bottom;
    const int BL = band.Left, BT = band.Top, BR = band.Right, BB = band.Bottom;
    // The tests are strict, so edges that only touch the band do not count as inside.
    auto between = [](int lo, int v, int hi) { return lo < v && v < hi; };
    const bool spansBand = T < BT && B > BB;  // the control reaches above and below the band
    return (between(BL, L, BR) && between(BT, T, BB))     // top-left corner inside
           || (between(BL, L, BR) && between(BT, B, BB))  // bottom-left corner inside
           || (between(BL, R, BR) && between(BT, T, BB))  // top-right corner inside
           || (between(BL, R, BR) && between(BT, B, BB))  // bottom-right corner inside
           || (between(L, BL, R) && between(BT, T, BB))   // the top edge crosses the band's left side
           || (between(L, BL, R) && spansBand)            // the control covers the band's left side
           || (between(BL, L, BR) && spansBand)           // the left edge crosses the band
           || (between(BL, R, BR) && spansBand)           // the right edge crosses the band
           || (between(L, BL, R) && between(BT, B, BB));  // the bottom edge crosses the band's left side
}
