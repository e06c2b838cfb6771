/*
 * Checks the text converters against fixed tables. TextToBool accepts only the exact word True.
 * Each border name maps to a frame style and an icon set. Any other spelling gives a dialog frame
 * without icons, and no name ever turns on maximise.
 */
#include "objects/Converters.h"

#include <gtest/gtest.h>

namespace {

TEST(Converters, TextToBoolIsTrueOnlyForExactTrue)
{
    EXPECT_TRUE(TextToBool("True"));
    // Case, surrounding spaces and other common true-like words all give false.
    for (const char* text : {"true", "TRUE", "", " True", "True ", "1", "False", "Yes"})
        EXPECT_FALSE(TextToBool(text)) << text;
    EXPECT_EQ(BoolToText(true), "True");
    EXPECT_EQ(BoolToText(false), "False");
}

TEST(Converters, BorderStyleAndIconsOfEveryName)
{
    // Icon sets are built from bits: none, system menu alone, or system menu plus minimise.
    const TBorderIcons none = 0, menu = BorderIconBit(biSystemMenu), minimise = menu | BorderIconBit(biMinimize);
    const struct {
        const char* Name;
        TFormBorderStyle Style;
        TBorderIcons Icons;
    } cases[] = {
        {"None", bsNone, none},
        {"Single", bsSingle, menu},
        {"SingleNoneIcon", bsSingle, none},
        {"SingleMinimizeIcon", bsSingle, minimise},
        {"Sizeable", bsSizeable, menu},
        {"SizeableMinimizeIcon", bsSizeable, minimise},
        {"SizeableNoneIcon", bsSizeable, none},
        {"ToolWindow", bsToolWindow, menu},
        {"ToolWindowNoneIcon", bsToolWindow, none},
        {"SizeToolWin", bsSizeToolWin, menu},
        {"SizeToolWinNoneIcon", bsSizeToolWin, none},
        {"Dialog", bsDialog, none},
        // Names compare exactly: anything else is a dialog frame without icons.
        {"single", bsDialog, none},
        {"Sizeable ", bsDialog, none},
        {"", bsDialog, none},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextToBorderStyle(c.Name), c.Style) << c.Name;
        EXPECT_EQ(TextToBorderIcons(c.Name), c.Icons) << c.Name;
        // Maximise is excluded for every name, including the unknown ones.
        EXPECT_FALSE(TextToBorderIcons(c.Name) & BorderIconBit(biMaximize)) << c.Name;
    }
}

}  // namespace
