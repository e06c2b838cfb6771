// The arithmetic of selection handles and drags: where the grab handles sit, how offsets snap, how
// a moved or resized rectangle lands, and which objects a rubber band meets.
#include <gtest/gtest.h>

#include "designer/DesignGeometry.h"

namespace {

TEST(HandleTable, BoxesSitOnTheEdgesAndOnTheLastColumnAndRow)
{
    // An object at (10, 20) of 101 x 31: W div 2 = 50, H div 2 = 15.
    struct Case {
        int Index;
        int Left, Top;
        TCursor Cursor;
    };
    const Case cases[] = {
        {0, 8, 18, crSizeNWSE},  {1, 58, 18, crSizeNS},  {2, 108, 18, crSizeNESW}, {3, 8, 33, crSizeWE},
        {4, 108, 33, crSizeWE},  {5, 8, 48, crSizeNESW}, {6, 58, 48, crSizeNS},    {7, 108, 48, crSizeNWSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Index);
        EXPECT_EQ(HandleRect(c.Index, 10, 20, 101, 31), BoundsRect(c.Left, c.Top, 5, 5));
        EXPECT_EQ(HandleCursor(c.Index), c.Cursor);
    }
    // Odd halves of negative-free sizes round toward zero; a 1 x 1 object keeps its handles on it.
    EXPECT_EQ(HandleRect(7, 0, 0, 1, 1), BoundsRect(-2, -2, 5, 5));
}

TEST(DragOffsets, SnapTheOffsetTowardZeroNotThePosition)
{
    struct Case {
        int Offset, Step, Snapped;
    };
    const Case cases[] = {
        {13, 8, 8}, {-5, 8, 0}, {-13, 8, -8}, {16, 8, 16}, {7, 8, 0},
        // A step out of the grid dialog's range counts as the nearest of 2 and 99.
        {13, 0, 12}, {13, -4, 12}, {250, 1000, 198},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Offset << " by " << c.Step);
        EXPECT_EQ(SnapOffset(c.Offset, c.Step), c.Snapped);
    }
    // An object off the grid stays off it by the same amount.
    EXPECT_EQ(MoveDragRect(BoundsRect(3, 5, 20, 10), 13, -5, true, 8, 8, false, 800, 600), BoundsRect(11, 5, 20, 10));
    EXPECT_EQ(MoveDragRect(BoundsRect(3, 5, 20, 10), 13, -5, false, 8, 8, false, 800, 600), BoundsRect(16, 0, 20, 10));
}

TEST(DragOffsets, KeepInParentShiftsTheRectangleInside)
{
    struct Case {
        const char* Name;
        TRect Start;
        int Dx, Dy;
        TRect Expected;
    };
    const Case cases[] = {
        {"past the right edge stops on it", BoundsRect(700, 10, 50, 20), 100, 0, BoundsRect(750, 10, 50, 20)},
        {"past the left edge stops at 0", BoundsRect(10, 10, 50, 20), -40, 0, BoundsRect(0, 10, 50, 20)},
        {"past the bottom edge", BoundsRect(10, 580, 50, 20), 0, 50, BoundsRect(10, 580, 50, 20)},
        {"above the top", BoundsRect(10, 10, 50, 20), 0, -30, BoundsRect(10, 0, 50, 20)},
        // Larger than the page: the left shift comes first, then the right edge wins.
        {"wider than the page", BoundsRect(0, 0, 900, 20), -10, 0, TRect{-100, 0, 800, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(MoveDragRect(c.Start, c.Dx, c.Dy, false, 8, 8, true, 800, 600), c.Expected);
    }
}

TEST(HandleDrags, MoveOnlyTheEdgesOfTheirHandle)
{
    const TRect start = BoundsRect(100, 100, 50, 40);  // right 150, bottom 140
    struct Case {
        int Index;
        TRect Expected;
    };
    // Dragged by (+13, -5) with grid 8 and snapping: (+8, 0).
    const Case cases[] = {
        {0, {108, 100, 150, 140}}, {1, {100, 100, 150, 140}}, {2, {100, 100, 158, 140}}, {3, {108, 100, 150, 140}},
        {4, {100, 100, 158, 140}}, {5, {108, 100, 150, 140}}, {6, {100, 100, 150, 140}}, {7, {100, 100, 158, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Index);
        EXPECT_EQ(ResizeDragRect(c.Index, start, 13, -5, true, 8, 8), c.Expected);
    }
    // No smallest size: the top-left handle dragged past the opposite corner inverts the rectangle.
    EXPECT_EQ(ResizeDragRect(0, start, 80, 60, false, 8, 8), (TRect{180, 160, 150, 140}));
}

TEST(Release, PlacesMovedAndResizedRectangles)
{
    struct Case {
        const char* Name;
        TRect Result;
        TRect Expected;
    };
    const Case cases[] = {
        {"inside stays", PlaceMovedRect(30, 40, 50, 20, 800, 600), BoundsRect(30, 40, 50, 20)},
        {"partly left of the page stays", PlaceMovedRect(-30, 40, 50, 20, 800, 600), BoundsRect(-30, 40, 50, 20)},
        {"wholly left lands at 0", PlaceMovedRect(-51, 40, 50, 20, 800, 600), BoundsRect(0, 40, 50, 20)},
        {"wholly right lands on the client width", PlaceMovedRect(900, 40, 50, 20, 800, 600), BoundsRect(800, 40, 50, 20)},
        {"wholly above lands at 0", PlaceMovedRect(30, -21, 50, 20, 800, 600), BoundsRect(30, 0, 50, 20)},
        {"wholly below lands on the client height", PlaceMovedRect(30, 601, 50, 20, 800, 600), BoundsRect(30, 600, 50, 20)},
        {"inverted corners are exchanged", NormalizeSizedRect({180, 160, 150, 140}), TRect{150, 140, 180, 160}},
        {"wholly left keeps its width at 0", NormalizeSizedRect({-90, 10, -40, 30}), TRect{0, 10, 50, 30}},
        {"wholly above keeps its height at 0", NormalizeSizedRect({10, -90, 30, -40}), TRect{10, 0, 30, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Result, c.Expected);
    }
}

TEST(Marquee, MeetsByEachOfTheNineConditionsAndNotByTouchingEdges)
{
    const TRect band{100, 100, 200, 200};
    struct Case {
        const char* Name;
        TRect Control;
        bool Meets;
    };
    const Case cases[] = {
        {"1 top-left corner inside", {150, 150, 300, 300}, true},
        {"2 bottom-left corner inside", {150, 50, 300, 150}, true},
        {"3 top-right corner inside", {50, 150, 150, 300}, true},
        {"4 bottom-right corner inside", {50, 50, 150, 150}, true},
        {"5 top edge crosses the band's left side", {50, 150, 150, 300}, true},
        {"6 control covers the band's left side", {50, 50, 300, 300}, true},
        {"7 left edge crosses the band top to bottom", {150, 50, 300, 300}, true},
        {"8 right edge crosses the band top to bottom", {50, 50, 150, 300}, true},
        {"9 bottom edge crosses the band's left side", {50, 50, 300, 150}, true},
        {"wholly inside", {120, 120, 180, 180}, true},
        {"touching the left side", {50, 120, 100, 180}, false},
        {"touching the right side", {200, 120, 250, 180}, false},
        {"touching the top", {120, 50, 180, 100}, false},
        {"touching the bottom", {120, 200, 180, 250}, false},
        {"corner on the band's corner", {50, 50, 100, 100}, false},
        {"beside it", {300, 300, 400, 400}, false},
        {"spanning the band from side to side", {50, 120, 300, 180}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IntersectsMarquee(c.Control, band), c.Meets);
    }
    // An empty band from a click without a drag meets nothing.
    EXPECT_FALSE(IntersectsMarquee({150, 150, 300, 300}, {150, 150, 150, 150}));
}

}  // namespace
