// The plain rules of the design commands: enabling by selection, paste and grid positions, nudge
// limits, and the bounds the alignments and sizes give.
#include <gtest/gtest.h>

#include "designer/DesignRules.h"

namespace {

// Read each row against the column names in the comment above it. With nothing selected, only
// start and clear are on, plus paste when the clipboard holds something. Click and stack are on
// only for exactly one object, alignAll and sizeAll only for two or more, and lockChecked follows
// the locked flag.
TEST(EditCommandStates, FollowTheSelectionCount)
{
    // expected is filled positionally by aggregate initialisation, so the twelve values in each
    // row must stay in TEditCommandState's field order.
    struct Case {
        int selected;
        bool locked;
        bool clipboardEmpty;
        TEditCommandState expected;
    } cases[] = {
        // start click align alignAll copy clear stack size sizeAll lock lockChecked paste
        {0, false, true, {true, false, false, false, false, true, false, false, false, false, false, false}},
        {0, false, false, {true, false, false, false, false, true, false, false, false, false, false, true}},
        {1, false, true, {false, true, true, false, true, true, true, true, false, true, false, false}},
        {1, true, true, {false, true, true, false, true, true, true, true, false, true, true, false}},
        {2, false, false, {false, false, true, true, true, true, false, true, true, true, false, true}},
        {5, true, true, {false, false, true, true, true, true, false, true, true, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        EXPECT_EQ(EditCommandState(c.selected, c.locked, c.clipboardEmpty), c.expected);
    }
}

// The pairs fit both functions truncating toward zero, with paste adding one step first. 13 by 8
// pastes at 21 truncated to 16 and sits on the grid at 8, while -3 pastes at 5 truncated to 0, and
// -13 goes to -8 on the grid but to 0 when pasted.
TEST(GridPositions, PasteGoesOneStepFurtherOntoTheGridAndGridTruncatesTowardZero)
{
    struct Case {
        int value, grid, paste, onGrid;
    } cases[] = {
        {13, 8, 16, 8}, {16, 8, 24, 16}, {0, 8, 8, 0}, {-3, 8, 0, 0}, {-13, 8, 0, -8}, {7, 2, 8, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(PasteCoordinate(c.value, c.grid), c.paste);
        EXPECT_EQ(GridCoordinate(c.value, c.grid), c.onGrid);
    }
    // A grid step of 0 from a damaged settings file divides nothing.
    EXPECT_EQ(PasteCoordinate(13, 0), 13);
    EXPECT_EQ(GridCoordinate(13, 0), 13);
}

// Codes 1 to 4 move and 5 to 8 resize by one pixel. Moves stop once the object is wholly off a
// side (x at -50 for width 50, x at 400, y at 300), yet Up still goes from -19 to -20. A shrink
// stops when the size already equals the grid step passed last.
TEST(Nudges, MoveOrSizeByOnePixelWithinTheirLimits)
{
    const QSize client(400, 300);
    struct Case {
        const char* name;
        int code;
        QRect bounds;
        // std::nullopt marks a nudge the function refuses, an unknown code included.
        std::optional<QRect> expected;
    } cases[] = {
        {"Ctrl+Left", 1, {10, 10, 50, 20}, QRect(9, 10, 50, 20)},
        {"Ctrl+Right", 2, {10, 10, 50, 20}, QRect(11, 10, 50, 20)},
        {"Ctrl+Down", 3, {10, 10, 50, 20}, QRect(10, 11, 50, 20)},
        {"Ctrl+Up", 4, {10, 10, 50, 20}, QRect(10, 9, 50, 20)},
        {"left edge: minus the width", 1, {-50, 10, 50, 20}, std::nullopt},
        {"right edge: the client width", 2, {400, 10, 50, 20}, std::nullopt},
        {"up to minus the height", 4, {10, -19, 50, 20}, QRect(10, -20, 50, 20)},
        {"below the client height", 3, {10, 300, 50, 20}, std::nullopt},
        {"Shift+Left", 5, {10, 10, 50, 20}, QRect(10, 10, 49, 20)},
        {"Shift+Left at the grid width", 5, {10, 10, 8, 20}, std::nullopt},
        {"Shift+Right", 6, {10, 10, 8, 20}, QRect(10, 10, 9, 20)},
        {"Shift+Down", 7, {10, 10, 50, 20}, QRect(10, 10, 50, 21)},
        {"Shift+Up at the grid height", 8, {10, 10, 50, 8}, std::nullopt},
        {"no such code", 9, {10, 10, 50, 20}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NudgedBounds(c.code, c.bounds, client, 8, 8), c.expected);
    }
    // In these cases a move code never skips, a width code (6) skips by the first flag, and a
    // height code (8) skips by the second.
    EXPECT_FALSE(NudgeSkipsAutoSize(1, true, true));
    EXPECT_TRUE(NudgeSkipsAutoSize(6, true, false));
    EXPECT_FALSE(NudgeSkipsAutoSize(6, false, true));
    EXPECT_TRUE(NudgeSkipsAutoSize(8, false, true));
}

// References span the whole selection, locked objects included. Left and Top take the smallest
// edge and Right and Bottom the largest, so right 100 puts a 30-wide object at 70. Center uses the
// first widest object's centre, and Middle centres both ways, here at (50, 130).
TEST(Alignments, TakeTheirReferenceOverTheSelectionAndMoveOnlyUnlockedObjects)
{
    using C = TAlignCommand;
    struct Case {
        const char* name;
        C command;
        // A true after the rectangle marks the object that the case names as locked; it keeps its
        // bounds while the others move to it.
        std::vector<TSelectedHandle> selected;
        std::vector<QRect> expected;
    } cases[] = {
        {"left", C::Left, {{{40, 0, 10, 10}}, {{100, 5, 10, 10}}}, {{40, 0, 10, 10}, {40, 5, 10, 10}}},
        {"left with a locked object at 10", C::Left,
         {{{40, 0, 10, 10}}, {{100, 5, 10, 10}}, {{10, 9, 10, 10}, true}},
         {{10, 0, 10, 10}, {10, 5, 10, 10}, {10, 9, 10, 10}}},
        {"middle", C::Middle, {{{0, 0, 100, 20}}, {{200, 100, 40, 60}}}, {{0, 120, 100, 20}, {30, 100, 40, 60}}},
        {"center on the first widest", C::Center, {{{0, 0, 100, 20}}, {{50, 0, 100, 20}}, {{7, 0, 20, 20}}},
         {{0, 0, 100, 20}, {0, 0, 100, 20}, {40, 0, 20, 20}}},
        {"right", C::Right, {{{0, 0, 100, 20}}, {{50, 0, 30, 20}}}, {{0, 0, 100, 20}, {70, 0, 30, 20}}},
        {"bottom", C::Bottom, {{{0, 0, 10, 100}}, {{0, 50, 10, 30}}}, {{0, 0, 10, 100}, {0, 70, 10, 30}}},
        // A page larger than the window: the references come from the objects, not the window.
        {"left far right", C::Left, {{{2500, 0, 10, 10}}, {{2000, 0, 10, 10}}}, {{2000, 0, 10, 10}, {2000, 0, 10, 10}}},
        {"top far down", C::Top, {{{0, 1900, 10, 10}}, {{0, 1700, 10, 10}}}, {{0, 1700, 10, 10}, {0, 1700, 10, 10}}},
        {"width to smallest, wide objects", C::WidthToSmallest, {{{0, 0, 1500, 10}}, {{0, 0, 1200, 10}}},
         {{0, 0, 1200, 10}, {0, 0, 1200, 10}}},
        {"height to smallest, tall objects", C::HeightToSmallest, {{{0, 0, 10, 1500}}, {{0, 0, 10, 1300}}},
         {{0, 0, 10, 1300}, {0, 0, 10, 1300}}},
        {"width to largest", C::WidthToLargest, {{{0, 0, 15, 10}}, {{0, 0, 40, 10}, true}, {{0, 0, 20, 10}}},
         {{0, 0, 40, 10}, {0, 0, 40, 10}, {0, 0, 40, 10}}},
        {"height to largest", C::HeightToLargest, {{{0, 0, 10, 15}}, {{0, 0, 10, 30}}}, {{0, 0, 10, 30}, {0, 0, 10, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AlignedBounds(c.command, c.selected), c.expected);
    }
    // An empty selection yields no bounds at all.
    EXPECT_TRUE(AlignedBounds(C::Left, {}).empty());
}

}  // namespace
