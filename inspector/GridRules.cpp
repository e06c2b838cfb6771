/*
 * Rules over keys, class names and row values that need no widget. Each function matches its input
 * against fixed lists of exact strings through OneOf and returns a flag, an icon index or a cell
 * look. ValueLook also reads the values one and two rows above its row, because which action rows
 * are used depends on the action those rows name. No state is kept beyond the static tables.
 */
#include "inspector/GridRules.h"

#include <algorithm>
#include <initializer_list>

#include "classlib/SysUtils.h"
#include "designer/ActionNames.h"

namespace {

// Equality as AnsiString's == defines it, so a key matches only when spelled exactly as listed; an
// empty list matches nothing.
bool OneOf(const AnsiString& text, std::initializer_list<const char*> items)
{
    return std::any_of(items.begin(), items.end(), [&](const char* item) { return text == item; });
}

}  // namespace

bool IsNumericRow(const AnsiString& key)
{
    // Only the plain effect keys are listed, so a "Hot_" form such as "Hot_Shadow OffsetX" is not
    // a numeric row.
    return OneOf(key, {"Left", "Top", "Width", "Height", "Margin", "Spacing", "TextX", "TextY", "Step(%)",
                       "Interval(ms)", "Delay", "Shadow OffsetX", "Shadow OffsetY", "Shadow Alpha(%)",
                       "FadeInDelay(ms)", "FadeInStep(%)", "FadeOutDelay(ms)", "FadeOutStep(%)"});
}

bool IsAppliedOnEnter(const AnsiString& key)
{
    return IsNumericRow(key) || OneOf(key, {"ItemHeight", "ImageHeight", "ImageWidth", "ItemIndex"});
}

bool KeyPasses(const AnsiString& key, int ch)
{
    if (!IsNumericRow(key))
        return true;
    // The position of a character is not checked, so "-" and "." pass anywhere and more than once.
    return ch == 8 || ch == '-' || ch == '.' || (ch >= '0' && ch <= '9');
}

int KeyIconIndex(int gridRow, const AnsiString& key)
{
    // The first data row is checked before the table below, so row 1 gets the page icon 0 for
    // "Page name" and icon 19 for any other key.
    if (gridRow == 1)
        return key == "Page name" ? 0 : 19;
    struct Rule {
        std::initializer_list<const char*> Keys;
        int Icon;
    };
    // Matching is exact and the first rule that holds wins. For example "Hot_Angle" gives 25,
    // "Shadow" gives 27, and "Top" matches no rule and gives -1.
    static const Rule rules[] = {
        {{"BackColor"}, 20},
        {{"AccurateText", "NeedCheck"}, 30},
        {{"Hot_BackColor"}, 20},
        {{"Shadow"}, 27},
        {{"FadeIn"}, 21},
        {{"Cursor"}, 1},
        {{"MouseEnterSoundType"}, 2},
        {{"Angle", "Hot_Angle"}, 25},
        {{"Gradual Enabled", "Hot_Gradual Enabled"}, 26},
        {{"Shadow Enabled", "Hot_Shadow Enabled"}, 27},
        {{"Texture Enabled", "Hot_Texture Enabled"}, 28},
        {{"Left"}, 23},
        {{"Start Action", "Click Action"}, 24},
    };
    for (const Rule& rule : rules)
        if (OneOf(key, rule.Keys))
            return rule.Icon;
    return -1;
}

int SelectorIconIndex(const AnsiString& className)
{
    // An unknown class gives -1, for which InspectorIcon returns a null pixmap.
    static const std::pair<const char*, int> icons[] = {
        {"TForm", 0},          {"TMLabel", 3},        {"TMButton", 4},       {"TMImageButton", 5},
        {"TMImage", 6},        {"TMALabel", 7},       {"TMALinkLabel", 8},   {"TMText", 9},
        {"TMScrollText", 10},  {"TMMemo", 11},        {"TMRichTextBox", 12}, {"TMPHtml", 13},
        {"TMAvi", 14},         {"TMMediaPlayer", 15}, {"TMEdit", 16},        {"TMRadioButton", 17},
        {"TMCheckBox", 18},    {"TMSlideShow", 32},   {"TMPFlash", 33},      {"TMBevel", 34},
        {"TMListBox", 35},     {"TMDropDownList", 36},
    };
    for (const auto& [name, icon] : icons)
        if (className == name)
            return icon;
    return -1;
}

int SelectorKindTextX(int itemLeft, int iconWidth, int nameWidth)
{
    const int x = itemLeft + iconWidth + 16 + nameWidth;
    // For example, itemLeft 2, icon 16 and name 40 give 74, which is raised to 100; a name 90 wide
    // gives 124.
    return x <= 100 ? 100 : x;
}

TValueLook ValueLook(const TValueListRows& rows, int gridRow, const TLookContext& context)
{
    // The title row 0 and any row past the last one are drawn as plain text.
    if (gridRow < 1 || gridRow > rows.Count())
        return TValueLook::Text;
    const AnsiString& key = rows.Rows()[gridRow - 1].Key;
    const AnsiString& value = rows.Rows()[gridRow - 1].Value;
    const AnsiString above = gridRow >= 2 ? rows.Rows()[gridRow - 2].Value : AnsiString();
    const AnsiString twoAbove = gridRow >= 3 ? rows.Rows()[gridRow - 3].Value : AnsiString();

    // Colour keys return before the disabled rules, so a swatch row is never drawn disabled.
    if (OneOf(key, {"Color", "BackColor", "FontBackColor", "HotFontBackColor", "MouseDownFontBackColor", "GradualColor",
                    "Gradual StartColor", "Gradual EndColor", "Shadow Color", "Hot_Gradual StartColor",
                    "Hot_Gradual EndColor", "Hot_Shadow Color", "Hot_BackColor", "Hot_FontColor", "FillColor",
                    "BorderColor", "TransparentColorValue"}))
        return TValueLook::Swatch;

    // Rows the chosen action or the page kind does not use. The row limit keeps a web view's own
    // target row (its third or fourth) apart from an action's.
    bool disabled = false;
    // Only the first branch whose key matches is tested. For example, "File" under "Minimize" is
    // disabled, and "Website" is disabled under any action other than the two website actions.
    if (key == "File" && gridRow >= 6)
        disabled = OneOf(above, {"None", "Exit/Close", "Stop Sound", "StopAll Sound", "Minimize", "Back MainPage"});
    else if (key == "Website" && gridRow >= 6)
        disabled = !OneOf(above, {"Visit Website", "OpenUrl"});
    else if (key == "Email" && gridRow >= 6)
        disabled = !OneOf(above, {"Send Email", "SendEmail"});
    else if (key == "SubPage")
        disabled = !OneOf(above, {"Show SubPage", "Link Page"});
    else if (key == "Close")
        disabled = OneOf(twoAbove, {"None", "PlaySound", "Play Sound", "Show SubPage", "Link Page", "Play", "Stop",
                                    "Stop Sound", "StopAll Sound", "Next", "Pause", "Previous", "First/Back",
                                    "Last/Step", "Minimize", "Full Screen", "Load File For Objects",
                                    "Back MainPage"}) ||
                   (twoAbove == "Exit/Close" && !IsSubPageTab(context.PageTabName));
    else if (key == "Staytime(s)" || key == "ClickContinue")
        disabled = context.PageTabName != "SplashPage" && context.PageTabName != "ExitPage";
    else if (key == "Left" || key == "Top")
        disabled = !context.ObjectSelected;
    if (disabled)
        return TValueLook::Disabled;

    // Font rows show a sample only while an object is selected; on the page they are drawn as
    // text.
    if (OneOf(key, {"Font", "HotFont", "MouseDownFont"}) && context.ObjectSelected)
        return TValueLook::FontSample;
    // A blank or whitespace-only cursor value is drawn as the default cursor.
    if (key == "Cursor" && Trim(value).empty())
        return TValueLook::DefaultCursor;
    return TValueLook::Text;
}
