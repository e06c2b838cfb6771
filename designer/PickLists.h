#pragma once
// The fixed lists of texts that the property grid, the action editor and the item editor offer
// for enumerated settings. They are built once and never change; a grid row copies the items it
// offers when it is filled.
#include "classlib/Strings.h"

struct TPickLists {
    TStringList BoolPickList;
    TStringList SoundTypePickList;
    TStringList AlignmentPickList;
    TStringList LayoutPickList;
    TStringList ImageLayoutPickList;
    TStringList ButtonStylePickList;
    TStringList ButtonTypePickList;
    TStringList DisplayStylePickList;
    TStringList BorderStylePickList;
    TStringList ScrollBarsPickList;
    TStringList CharCasePickList;
    TStringList BackGroundModePickList;
    TStringList QualityPickList;
    TStringList TextGradualStylePickList;
    TStringList TextureModePickList;
    TStringList BrowserStylePickList;
    TStringList SlideImageStylePickList;
    TStringList ShowModePickList;
    TStringList TransitionPickList;
    TStringList BevelShapePickList;
    TStringList BevelStylePickList;
    TStringList FillStylePickList;
    TStringList ActionNames;
    TStringList PageShapePickList;
    TStringList PageBorderStylePickList;
    TStringList BackImageStylePickList;
    TStringList GradualStylePickList;
};

// The lists, built on first use.
const TPickLists& PickLists();
// Builds the lists now (the main window calls it while it is created, so the first use is cheap).
void BuildPickLists();
