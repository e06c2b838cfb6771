/*
 * Converts the stored codes of enumerated settings to their texts and back, through one TEnumTexts
 * table per enumeration. ToText indexes the table's list by code, and ToCode walks the list for an
 * exact match. Each public function only binds one table to one of these two helpers, so a table's
 * text order is its code order. Inserting or reordering a text shifts the code of every text after
 * it.
 */
#include "objects/ValueConverters.h"

#include <initializer_list>

namespace {

// One enumeration's texts, indexed by code, and the code that any other text gives.
struct TEnumTexts {
    // A text's position in the list is its code: the first text is code 0.
    std::initializer_list<const char*> texts;
    int fallback;
};

AnsiString ToText(const TEnumTexts& table, int code)
{
    // Codes below 0, or at or past the list's size, give the empty text instead of reading outside
    // the list; kBorderStyle has two texts, so code 2 gives an empty text.
    if (code < 0 || code >= static_cast<int>(table.texts.size()))
        return AnsiString();
    // initializer_list has no subscript, so the code indexes the array that begin() points into.
    return table.texts.begin()[code];
}

int ToCode(const TEnumTexts& table, const AnsiString& text)
{
    int code = 0;
    // The scan stops at the first match, and code then equals that text's position.
    for (const char* item : table.texts) {
        if (text == item)
            return code;
        ++code;
    }
    // Reached only when no text matched, which includes the empty text.
    return table.fallback;
}

// TextToAlignment("Center") gives 2, while "center" matches nothing and gives the fallback 0,
// Left.
const TEnumTexts kAlignment{{"Left", "Right", "Center"}, 0};
// The pick list offers "top" in lower case; as an unknown text it still gives code 0, the top.
const TEnumTexts kTextLayout{{"Top", "Center", "Bottom"}, 0};
const TEnumTexts kCharCase{{"Normal", "UpperCase", "LowerCase"}, 0};
// Unlike most tables here, an unknown text gives 1, Single, not the first text.
const TEnumTexts kBorderStyle{{"None", "Single"}, 1};
const TEnumTexts kScrollBars{{"None", "Horizontal", "Vertical", "Both"}, 0};
const TEnumTexts kImageLayout{{"ImageLeft", "ImageRight", "ImageTop", "ImageBottom", "ImageMiddle", "ImageStretch"}, 0};
const TEnumTexts kButtonStyle{{"Default", "Flat", "BorderNone"}, 0};
// Same texts as kTextureMode but a different fallback: an unknown background mode gives 2, Center,
// while an unknown texture mode gives 0, Tiled.
const TEnumTexts kBackGroundMode{{"Tiled", "Stretched", "Center", "Normal"}, 2};
const TEnumTexts kQuality{{"High", "Normal", "Low", "None"}, 3};
const TEnumTexts kTextGradualStyle{{"LeftToRight", "RightToLeft", "TopToBottom", "BottomToTop", "CenterToLR", "CenterToTB"}, 0};
const TEnumTexts kTextureMode{{"Tiled", "Stretched", "Center", "Normal"}, 0};
const TEnumTexts kBevelShape{{"Box", "Frame", "TopLine", "BottomLine", "LeftLine", "RightLine", "Spacer", "Circle", "RoundRect"}, 0};
const TEnumTexts kBevelStyle{{"Lowered", "Raised"}, 0};
const TEnumTexts kFillStyle{{"Solid", "Clear", "BDiagonal", "Cross", "DiagCross", "FDiagonal", "Horizontal", "Vertical",
                             "GradientTopBottom", "GradientBottomTop", "GradientRightLeft", "GradientLeftRight",
                             "GradientTopBottomMiddle", "GradientMiddleTopBottom", "GradientMiddleLeftRight",
                             "GradientLeftRightMiddle"},
                            0};
// Read only by TextToSlideBackImageStyle; an unknown text gives 3, Center.
const TEnumTexts kSlideBackImageStyle{{"None", "Tiled", "Stretched", "Center"}, 3};

}  // namespace

AnsiString AlignmentToText(int code) { return ToText(kAlignment, code); }
int TextToAlignment(const AnsiString& text) { return ToCode(kAlignment, text); }
AnsiString TextLayoutToText(int code) { return ToText(kTextLayout, code); }
int TextToTextLayout(const AnsiString& text) { return ToCode(kTextLayout, text); }
AnsiString CharCaseToText(int code) { return ToText(kCharCase, code); }
int TextToCharCase(const AnsiString& text) { return ToCode(kCharCase, text); }
AnsiString BorderStyleToText(int code) { return ToText(kBorderStyle, code); }
// Reads through the same table that BorderStyleToText writes with, despite the differing name.
int TextToObjectBorderStyle(const AnsiString& text) { return ToCode(kBorderStyle, text); }
AnsiString ScrollBarsToText(int code) { return ToText(kScrollBars, code); }
int TextToScrollBars(const AnsiString& text) { return ToCode(kScrollBars, text); }
AnsiString ImageLayoutToText(int code) { return ToText(kImageLayout, code); }
int TextToImageLayout(const AnsiString& text) { return ToCode(kImageLayout, text); }
AnsiString ButtonStyleToText(int code) { return ToText(kButtonStyle, code); }
int TextToButtonStyle(const AnsiString& text) { return ToCode(kButtonStyle, text); }
AnsiString BackGroundModeToText(int code) { return ToText(kBackGroundMode, code); }
int TextToBackGroundMode(const AnsiString& text) { return ToCode(kBackGroundMode, text); }
AnsiString QualityToText(int code) { return ToText(kQuality, code); }
int TextToQuality(const AnsiString& text) { return ToCode(kQuality, text); }
AnsiString TextGradualStyleToText(int code) { return ToText(kTextGradualStyle, code); }
int TextToTextGradualStyle(const AnsiString& text) { return ToCode(kTextGradualStyle, text); }
AnsiString TextureModeToText(int code) { return ToText(kTextureMode, code); }
int TextToTextureMode(const AnsiString& text) { return ToCode(kTextureMode, text); }
AnsiString BevelShapeToText(int code) { return ToText(kBevelShape, code); }
int TextToBevelShape(const AnsiString& text) { return ToCode(kBevelShape, text); }
AnsiString BevelStyleToText(int code) { return ToText(kBevelStyle, code); }
int TextToBevelStyle(const AnsiString& text) { return ToCode(kBevelStyle, text); }
AnsiString FillStyleToText(int code) { return ToText(kFillStyle, code); }
int TextToFillStyle(const AnsiString& text) { return ToCode(kFillStyle, text); }
int TextToSlideBackImageStyle(const AnsiString& text) { return ToCode(kSlideBackImageStyle, text); }
