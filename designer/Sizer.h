#pragma once
// TSizer: one of the eight grab handles that a selected object shows round its edges. A handle is
// no window of its own: the page's overlay (DesignOverlay.h) draws the handles of every selected
// object in front of everything on the page and takes the presses on them, so a press anywhere on
// a handle resizes, whatever lies beneath it. A handle is its place (5 x 5), its colour and its
// cursor; its Tag is its index (0 top left ... 7 bottom right, DesignGeometry.h), and dragging it
// resizes the selection.
#include "classlib/Colors.h"
#include "designer/DesignGeometry.h"

class TMover;

class TSizer {
public:
    int Tag = 0;

    TMover* Mover() const { return mover_; }
    // The cursor of the handle table: shown while the pointer is over the handle.
    TCursor Cursor() const { return HandleCursor(Tag); }
    TColor Color() const { return color_; }
    // Shown while its object is selected (within one handle refresh).
    bool isVisible() const { return visible_; }
    int Left() const { return rect_.Left; }
    int Top() const { return rect_.Top; }
    int Width() const { return rect_.Width(); }
    int Height() const { return rect_.Height(); }
    // Its place on the page, in the page's client coordinates.
    const TRect& BoundsRect() const { return rect_; }

private:
    friend class TMover;
    TMover* mover_ = nullptr;
    TRect rect_ = ::BoundsRect(0, 0, 5, 5);
    TColor color_ = clBlack;
    bool visible_ = false;
};
