#pragma once
// The arithmetic of selection handles and drags on a design page, kept apart from the widgets so
// each rule can be checked on its own: where the eight grab handles sit, how a drag offset snaps to
// the grid, how a moved rectangle is kept inside the page, where a dropped or resized object lands,
// and which objects a rubber band meets.
#include "classlib/Colors.h"

// A rectangle as the window system passes it: Right and Bottom are the first column and row
// outside. A drag may leave it empty or inverted until the button is released.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const;
    int Height() const;
    bool operator==(const TRect&) const = default;
};
TRect BoundsRect(int left, int top, int width, int height);

// Grab handle `index` (0 top left ... 7 bottom right) of an object at (left, top) of width x height:
// the 5 x 5 box centred on the object's left or top edge and on its last column or row.
TRect HandleRect(int index, int left, int top, int width, int height);
// The cursor a handle shows; it also tells which handles may resize an entry box or list.
TCursor HandleCursor(int index);

// A drag offset snapped to the grid: a whole number of steps, rounding toward zero, so an object
// that stood off the grid keeps its distance from it. A step below 2 or above 99 (a damaged
// settings file) counts as the nearer of those.
int SnapOffset(int offset, int step);

// The rectangle `start` moved by (dx, dy), snapped when `snap` is on, and with `keepInParent` shifted
// inside a client area of clientWidth x clientHeight: first right by a negative left, down by a
// negative top, then left by what passes the right edge, up by what passes the bottom edge.
TRect MoveDragRect(const TRect& start, int dx, int dy, bool snap, int gridX, int gridY, bool keepInParent,
                   int clientWidth, int clientHeight);

// The rectangle `start` with the edges that handle `index` drags moved by (dx, dy), snapped when
// `snap` is on; no smallest size applies.
TRect ResizeDragRect(int index, const TRect& start, int dx, int dy, bool snap, int gridX, int gridY);

// Where a moved object lands when the button is released: the drag rectangle's top-left corner
// (left, top), with the object's own size, brought back to 0 when it lies wholly before the left
// or top edge and to the client width or height when it starts past the right or bottom edge.
TRect PlaceMovedRect(int left, int top, int width, int height, int clientWidth, int clientHeight);

// A resize drag's rectangle at release: inverted edges exchanged, then a rectangle wholly before
// the left or top edge moved to 0 with its size kept.
TRect NormalizeSizedRect(const TRect& drag);

// True when a control's edges (left, top, right, bottom) and a rubber band meet by one of the nine
// corner and edge conditions; all comparisons are strict, so edges that only touch do not count.
bool IntersectsMarquee(const TRect& control, const TRect& band);
