#include "objects/Converters.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(Converters, TextToBoolIsTrueOnlyForExactTrue)
{
    EXPECT_TRUE(TextToBool("True"));
    for (const char* text : {"true", "TRUE", "", " True", "True ", "1", "False", "Yes"})
        EXPECT_FALSE(TextToBool(text)) << text;
    EXPECT_EQ(BoolToText(true), "True");
    EXPECT_EQ(BoolToText(false), "False");
}

TEST(Converters, BorderStyleAndIconsOfEveryName)
{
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
        EXPECT_FALSE(TextToBorderIcons(c.Name) & BorderIconBit(biMaximize)) << c.Name;
    }
}

TEST(Converters, StrToIntParsesAsTheClassLibrary)
{
    const struct {
        const char* Text;
        std::optional<int> Value;
    } cases[] = {
        {"0", 0},
        {"628", 628},
        {"-5", -5},
        {"+7", 7},
        {"  12", 12},
        {"$FF", 255},
        {"0x10", 16},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"$100000000", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"12 ", std::nullopt},
        {"clRed", std::nullopt},
    };
    for (const auto& c : cases) {
        if (c.Value) {
            EXPECT_EQ(StrToInt(c.Text), *c.Value) << c.Text;
        } else {
            try {
                StrToInt(c.Text);
                ADD_FAILURE() << "accepted " << c.Text;
            } catch (const EConvertError& e) {
                EXPECT_EQ(e.Message, "'" + AnsiString(c.Text) + "' is not a valid integer value");
            }
        }
    }
}

TEST(Converters, TrimAndIdentifiers)
{
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(Trim("\x01x\x1f"), "x");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("\xA0x"), "\xA0x");  // a non-breaking space is text

    for (const char* name : {"MainPage", "SubPage0", "_x", "a1_B2"})
        EXPECT_TRUE(IsValidIdent(name)) << name;
    for (const char* name : {"", "1Page", "Sub Page", "..", "a/b", "a\\b", "C:x", "Page.txt", "\xC4pfel", "a-b"})
        EXPECT_FALSE(IsValidIdent(name)) << name;
}

}  // namespace
