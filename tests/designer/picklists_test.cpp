#include <gtest/gtest.h>

#include "designer/PickLists.h"
#include "objects/ValueConverters.h"

namespace {

// A list whose items the grid turns into codes: every item must be a text its converter knows,
// or a typo in one of the two would store the fallback for a choice the user made.
struct ListWithConverter {
    const char* name;
    const TStringList TPickLists::*list;
    AnsiString (*toText)(int);
    int (*toCode)(const AnsiString&);
};

TEST(PickLists, EveryItemOfAConvertedListReadsBackAsItself)
{
    const ListWithConverter lists[] = {
        {"Alignment", &TPickLists::AlignmentPickList, AlignmentToText, TextToAlignment},
        {"CharCase", &TPickLists::CharCasePickList, CharCaseToText, TextToCharCase},
        {"BorderStyle", &TPickLists::BorderStylePickList, BorderStyleToText, TextToObjectBorderStyle},
        {"ScrollBars", &TPickLists::ScrollBarsPickList, ScrollBarsToText, TextToScrollBars},
        {"ImageLayout", &TPickLists::ImageLayoutPickList, ImageLayoutToText, TextToImageLayout},
        {"ButtonStyle", &TPickLists::ButtonStylePickList, ButtonStyleToText, TextToButtonStyle},
        {"BackGroundMode", &TPickLists::BackGroundModePickList, BackGroundModeToText, TextToBackGroundMode},
        {"Quality", &TPickLists::QualityPickList, QualityToText, TextToQuality},
        {"TextGradualStyle", &TPickLists::TextGradualStylePickList, TextGradualStyleToText, TextToTextGradualStyle},
        {"TextureMode", &TPickLists::TextureModePickList, TextureModeToText, TextToTextureMode},
        {"BevelShape", &TPickLists::BevelShapePickList, BevelShapeToText, TextToBevelShape},
        {"BevelStyle", &TPickLists::BevelStylePickList, BevelStyleToText, TextToBevelStyle},
        {"FillStyle", &TPickLists::FillStylePickList, FillStyleToText, TextToFillStyle},
    };
    for (const ListWithConverter& l : lists) {
        SCOPED_TRACE(l.name);
        const TStringList& items = PickLists().*l.list;
        ASSERT_GT(items.Count(), 0);
        for (const AnsiString& item : items.Lines)
            EXPECT_EQ(l.toText(l.toCode(item)), item);
    }
    // The layout list's lower-case "top" is the one item that is not a converter text: it reads
    // as the top, which shows as "Top".
    const TStringList& layout = PickLists().LayoutPickList;
    EXPECT_EQ(layout.Lines, (std::vector<AnsiString>{"top", "Bottom", "Center"}));
    EXPECT_EQ(TextLayoutToText(TextToTextLayout(layout[0])), "Top");
}

TEST(PickLists, TheLongListsHoldTheirItemsInOrder)
{
    const TPickLists& p = PickLists();
    ASSERT_EQ(p.SoundTypePickList.Count(), 20);
    EXPECT_EQ(p.SoundTypePickList[0], "None");
    EXPECT_EQ(p.SoundTypePickList[19], "Sound19");
    ASSERT_EQ(p.TransitionPickList.Count(), 171);
    EXPECT_EQ(p.TransitionPickList[0], "001-Expand from right");
    EXPECT_EQ(p.TransitionPickList[117], "118-Fade");
    EXPECT_EQ(p.TransitionPickList[170], "171-Random Bars Vertical");
    ASSERT_EQ(p.ActionNames.Count(), 24);
    EXPECT_EQ(p.ActionNames[0], "None");
    EXPECT_EQ(p.ActionNames[6], "Load File For Objects");
    EXPECT_EQ(p.ActionNames[23], "Exit/Close");
    ASSERT_EQ(p.GradualStylePickList.Count(), 17);
    EXPECT_EQ(p.GradualStylePickList[16], "CircleIn");
    ASSERT_EQ(p.PageBorderStylePickList.Count(), 11);
    EXPECT_EQ(p.DisplayStylePickList[4], "StretchNomarlProportional");
    EXPECT_EQ(p.BoolPickList.Lines, (std::vector<AnsiString>{"True", "False"}));
}

}  // namespace
