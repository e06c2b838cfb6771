/*
 * Tests the pairs of converters between stored texts and integer codes. A table lists each pair
 * with its number of codes and the code that any unknown text reads as. One loop sends every code
 * to its text and back, and checks that changed letter case, a trailing blank, the empty string
 * and out-of-range codes give the fallback or an empty text. Separate tests pin single values and
 * the slide background style, which has no code-to-text partner here.
 */
#include <gtest/gtest.h>

#include "classlib/SysUtils.h"
#include "objects/ValueConverters.h"

namespace {

// Holding both directions of a conversion side by side lets one loop test every pair.
struct ConverterPair {
    const char* name;
    AnsiString (*toText)(int);
    int (*toCode)(const AnsiString&);
    int codes;     // codes 0 .. codes - 1 have a text
    int fallback;  // the code of any other text
};

// A fallback can itself be a valid code: for ObjectBorderStyle any unknown text reads as 1, the
// second of its two codes.
const ConverterPair kPairs[] = {
    {"Alignment", AlignmentToText, TextToAlignment, 3, 0},
    {"TextLayout", TextLayoutToText, TextToTextLayout, 3, 0},
    {"CharCase", CharCaseToText, TextToCharCase, 3, 0},
    {"ObjectBorderStyle", BorderStyleToText, TextToObjectBorderStyle, 2, 1},
    {"ScrollBars", ScrollBarsToText, TextToScrollBars, 4, 0},
    {"ImageLayout", ImageLayoutToText, TextToImageLayout, 6, 0},
    {"ButtonStyle", ButtonStyleToText, TextToButtonStyle, 3, 0},
    {"BackGroundMode", BackGroundModeToText, TextToBackGroundMode, 4, 2},
    {"Quality", QualityToText, TextToQuality, 4, 3},
    {"TextGradualStyle", TextGradualStyleToText, TextToTextGradualStyle, 6, 0},
    {"TextureMode", TextureModeToText, TextToTextureMode, 4, 0},
    {"BevelShape", BevelShapeToText, TextToBevelShape, 9, 0},
    {"BevelStyle", BevelStyleToText, TextToBevelStyle, 2, 0},
    {"FillStyle", FillStyleToText, TextToFillStyle, 16, 0},
};

TEST(ValueConverters, EveryCodeGoesToItsTextAndBackAndOtherTextsGiveTheFallback)
{
    for (const ConverterPair& pair : kPairs) {
        SCOPED_TRACE(pair.name);
        for (int code = 0; code < pair.codes; ++code) {
            const AnsiString text = pair.toText(code);
            EXPECT_FALSE(text.empty()) << code;
            EXPECT_EQ(pair.toCode(text), code) << text;
            // Exact comparison: another letter case or a trailing blank is some other text.
            EXPECT_EQ(pair.toCode(UpperCase(text) == text ? LowerCase(text) : UpperCase(text)), pair.fallback) << text;
            EXPECT_EQ(pair.toCode(text + " "), pair.fallback) << text;
        }
        EXPECT_EQ(pair.toCode(""), pair.fallback);
        // One past the last code, and -1, both have no text.
        EXPECT_EQ(pair.toText(pair.codes), "");
        EXPECT_EQ(pair.toText(-1), "");
    }
}

TEST(ValueConverters, TheNamedEdgeCases)
{
    // "top" reads as 0 only because 0 is also TextLayout's fallback, not through a case-blind
    // match.
    EXPECT_EQ(TextToTextLayout("top"), 0);
    EXPECT_EQ(TextToTextLayout("Top"), 0);
    EXPECT_EQ(TextLayoutToText(0), "Top");
    EXPECT_EQ(TextToQuality("None"), 3);
    EXPECT_EQ(TextToQuality("Best"), 3);
    EXPECT_EQ(TextToBackGroundMode(""), 2);
    EXPECT_EQ(FillStyleToText(8), "GradientTopBottom");
    EXPECT_EQ(FillStyleToText(9), "GradientBottomTop");
    EXPECT_EQ(ImageLayoutToText(0), "ImageLeft");
    EXPECT_EQ(ScrollBarsToText(3), "Both");
    EXPECT_EQ(CharCaseToText(1), "UpperCase");
    // Lowercase "none" reads as 1 because 1 is the fallback for unknown text.
    EXPECT_EQ(TextToObjectBorderStyle("none"), 1);
}

TEST(ValueConverters, SlideBackImageStyleReadsItsFourNamesElseCenter)
{
    // Code 3 is both "Center" and the fallback, so "Tile", the empty string and lowercase "none"
    // all read as 3.
    const struct { const char* text; int code; } cases[] = {
        {"None", 0}, {"Tiled", 1}, {"Stretched", 2}, {"Center", 3}, {"Tile", 3}, {"", 3}, {"none", 3}};
    for (const auto& c : cases)
        EXPECT_EQ(TextToSlideBackImageStyle(c.text), c.code) << c.text;
}

}  // namespace
