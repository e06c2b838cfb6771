/*
 * Builds the fixed text lists offered for enumerated settings once, on first request, and hands
 * out one shared read-only instance. MakePickLists fills each TStringList in the order written,
 * which is the order the choices appear in. Two lists, the transitions and the action names, come
 * from name tables of other modules rather than from literals here. BuildPickLists only makes that
 * first call early.
 */
#include "designer/PickLists.h"

#include <initializer_list>

#include "packs/TransitionNames.h"
#include "player/ActionNames.h"

namespace {

// Appends the literal texts one by one in the order written, so list index follows position in the
// braces.
void Fill(TStringList& list, std::initializer_list<const char*> items)
{
    for (const char* item : items)
        list.Add(item);
}

// Same, for name lists that other modules produce at run time.
void Fill(TStringList& list, const std::vector<AnsiString>& items)
{
    for (const AnsiString& item : items)
        list.Add(item);
}

// Returns the filled lists by value; it runs only once, from the static in PickLists.
TPickLists MakePickLists()
{
    TPickLists p;
    Fill(p.BoolPickList, {"True", "False"});
    // "None" comes first and Sound1 to Sound19 follow, so the list holds 20 entries and index n
    // names Sound n, e.g. index 3 is "Sound3".
    p.SoundTypePickList.Add("None");
    for (int n = 1; n <= 19; ++n)
        p.SoundTypePickList.Add("Sound" + std::to_string(n));
    Fill(p.AlignmentPickList, {"Left", "Right", "Center"});
    Fill(p.LayoutPickList, {"top", "Bottom", "Center"});
    Fill(p.ImageLayoutPickList, {"ImageBottom", "ImageLeft", "ImageRight", "ImageTop", "ImageMiddle", "ImageStretch"});
    Fill(p.ButtonStylePickList, {"Default", "Flat", "BorderNone"});
    Fill(p.ButtonTypePickList, {"Normal", "Ok", "Cancel", "Submit"});
    Fill(p.DisplayStylePickList, {"Normal", "AutoSize", "Center", "Stretch", "StretchNomarlProportional",
                                  "StretchCenterProportional"});
    Fill(p.BorderStylePickList, {"None", "Single"});
    Fill(p.ScrollBarsPickList, {"None", "Both", "Horizontal", "Vertical"});
    Fill(p.CharCasePickList, {"Normal", "LowerCase", "UpperCase"});
    Fill(p.BackGroundModePickList, {"Center", "Normal", "Stretched", "Tiled"});
    Fill(p.QualityPickList, {"None", "Normal", "High", "Low"});
    Fill(p.TextGradualStylePickList, {"LeftToRight", "RightToLeft", "TopToBottom", "BottomToTop", "CenterToLR", "CenterToTB"});
    Fill(p.TextureModePickList, {"Center", "Normal", "Stretched", "Tiled"});
    Fill(p.BrowserStylePickList, {"WebSite", "File", "Folder"});
    Fill(p.SlideImageStylePickList, {"Normal", "AutoSize", "Center", "Stretch"});
    Fill(p.ShowModePickList, {"Random", "Turn"});
    // The transition names are taken at the first build only, since the lists never change
    // afterwards.
    Fill(p.TransitionPickList, TransitionPickList());
    Fill(p.BevelShapePickList, {"Box", "Frame", "TopLine", "BottomLine", "LeftLine", "RightLine", "Spacer", "Circle", "RoundRect"});
    Fill(p.BevelStylePickList, {"Lowered", "Raised"});
    Fill(p.FillStylePickList, {"Solid", "Clear", "BDiagonal", "Cross", "DiagCross", "FDiagonal", "Horizontal", "Vertical",
                               "GradientTopBottom", "GradientBottomTop", "GradientRightLeft", "GradientLeftRight",
                               "GradientTopBottomMiddle", "GradientMiddleTopBottom", "GradientMiddleLeftRight",
                               "GradientLeftRightMiddle"});
    Fill(p.ActionNames, ActionNameList());
    Fill(p.PageShapePickList, {"Normal", "ShapeImageNormal", "ShapeImageStretch"});
    Fill(p.PageBorderStylePickList, {"None", "Single", "Sizeable", "SizeToolWin", "ToolWindow", "SingleNoneIcon",
                                     "SingleMinimizeIcon", "SizeableMinimizeIcon", "SizeableNoneIcon", "ToolWindowNoneIcon",
                                     "SizeToolWinNoneIcon"});
    Fill(p.BackImageStylePickList, {"Normal", "Center", "Stretch", "Tile"});
    Fill(p.GradualStylePickList, {"None", "TopBottom", "BottomTop", "RightLeft", "LeftRight", "TopBottomMiddle",
                                  "MiddleTopBottom", "MiddleLeftRight", "LeftRightMiddle", "TopLeftBottomRight",
                                  "BottomRightTopLeft", "BottomLeftTopRight", "TopRightBottomLeft", "RectangleOut",
                                  "RectangleIn", "CircleOut", "CircleIn"});
    return p;
}

}  // namespace

const TPickLists& PickLists()
{
    // A function-local static: C++ initializes it on the first call only, and concurrent first
    // calls wait for that single initialization.
    static const TPickLists lists = MakePickLists();
    return lists;
}

// The result is discarded; the call only forces the static to be built.
void BuildPickLists() { PickLists(); }
