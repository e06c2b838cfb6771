/*
 * Converts colours, cursors and charsets between numbers and identifiers by walking fixed name
 * tables, and turns colours into text, RGB and QColor. TColor keeps red in the low byte; values
 * with all the system bits set are looked up by index in a fixed RGB table instead of read
 * directly. The text forms parse back: StringToColor reads ColorToString's names and decimal
 * numbers and ColorToHex's "$" form.
 */
#include "classlib/Colors.h"

#include <cstdio>
#include <cstdlib>

#include "classlib/SysUtils.h"

namespace {

// The classic Windows scheme, so drawing is the same on every machine.
constexpr uint32_t kSystemRGB[31] = {
    0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000,
    0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4,
    0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000,
    0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0xC56A31, 0xD8E9EC,
};  // BGR as TColor stores it

}  // namespace

// Order counts: the colour box lists its entries in this order, and the first match wins in
// ColorToIdent.
const std::vector<std::pair<AnsiString, TColor>>& ColorNames()
{
    static const std::vector<std::pair<AnsiString, TColor>> names = {
        {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive},
        {"clNavy", clNavy}, {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray},
        {"clSilver", clSilver}, {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
        {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua}, {"clWhite", clWhite},
        {"clMoneyGreen", clMoneyGreen}, {"clSkyBlue", clSkyBlue}, {"clCream", clCream}, {"clMedGray", clMedGray},
        {"clActiveBorder", clActiveBorder}, {"clActiveCaption", clActiveCaption}, {"clAppWorkSpace", clAppWorkSpace},
        {"clBackground", clBackground}, {"clBtnFace", clBtnFace}, {"clBtnHighlight", clBtnHighlight},
        {"clBtnShadow", clBtnShadow}, {"clBtnText", clBtnText}, {"clCaptionText", clCaptionText},
        {"clDefault", clDefault}, {"clGradientActiveCaption", clGradientActiveCaption},
        {"clGradientInactiveCaption", clGradientInactiveCaption}, {"clGrayText", clGrayText},
        {"clHighlight", clHighlight}, {"clHighlightText", clHighlightText}, {"clHotLight", clHotLight},
        {"clInactiveBorder", clInactiveBorder}, {"clInactiveCaption", clInactiveCaption},
        {"clInactiveCaptionText", clInactiveCaptionText}, {"clInfoBk", clInfoBk}, {"clInfoText", clInfoText},
        {"clMenu", clMenu}, {"clMenuBar", clMenuBar}, {"clMenuHighlight", clMenuHighlight},
        {"clMenuText", clMenuText}, {"clNone", clNone}, {"clScrollBar", clScrollBar},
        {"cl3DDkShadow", cl3DDkShadow}, {"cl3DLight", cl3DLight}, {"clWindow", clWindow},
        {"clWindowFrame", clWindowFrame}, {"clWindowText", clWindowText},
    };
    return names;
}

std::optional<AnsiString> ColorToIdent(TColor color)
{
    // Linear search; the first name whose value matches is returned.
    for (const auto& [name, value] : ColorNames())
        if (value == color)
            return name;
    return std::nullopt;
}

std::optional<TColor> IdentToColor(const AnsiString& ident)
{
    for (const auto& [name, value] : ColorNames())
        if (SameText(name, ident))
            return value;
    return std::nullopt;
}

AnsiString ColorToString(TColor color)
{
    if (auto name = ColorToIdent(color))
        return *name;
    // Unnamed colours print as signed decimal: 0x12345678 gives 305419896, and a system colour
    // with an unlisted index, such as SystemColor(25), gives -16777191.
    return std::to_string(static_cast<int32_t>(color));
}

TColor StringToColor(const AnsiString& text)
{
    if (auto c = IdentToColor(text))
        return *c;
    if (!text.empty()) {
        char* end = nullptr;
        long long v = 0;
        // A leading "$" reads hex ("$FF" is 255), "-$" reads negated hex ("-$10" is -16), and
        // anything else reads as decimal.
        if (text[0] == '$')
            v = std::strtoll(text.c_str() + 1, &end, 16);
        else if (text.size() > 1 && text[0] == '-' && text[1] == '$')
            v = -std::strtoll(text.c_str() + 2, &end, 16);
        else
            v = std::strtoll(text.c_str(), &end, 10);
        // The whole text must be consumed and the value must fit in signed or unsigned 32 bits;
        // the unsigned cast wraps values above INT32_MAX, so "$FF00000F" becomes clBtnFace.
        if (end && *end == '\0' && end != text.c_str() && v >= INT32_MIN && v <= UINT32_MAX)
            return TColor(static_cast<int32_t>(static_cast<uint32_t>(v)));
    }
    throw EConvertError(Format("'%s' is not a valid integer value", {text}));
}

AnsiString ColorToHex(TColor color)
{
    char buf[16];
    // Prints the bit pattern unsigned, so clRed is "$000000FF" and clBtnFace is "$FF00000F".
    std::snprintf(buf, sizeof buf, "$%08X", static_cast<uint32_t>(color));
    return buf;
}

int32_t ColorToRGB(TColor color)
{
    int32_t v = static_cast<int32_t>(color);
    // All high-byte bits set marks a system colour whose low byte indexes the 31-entry table; an
    // index past it gives 0.
    if ((v & clSystemColor) == clSystemColor) {
        int index = v & 0xFF;
        return index < 31 ? static_cast<int32_t>(kSystemRGB[index]) : 0;
    }
    // clNone and clDefault carry bits above the low 24 that are not a colour, so they yield 0
    // instead of their low bytes.
    if (color == clNone || color == clDefault)
        return 0;
    return v & 0xFFFFFF;
}

QColor ToQColor(TColor color)
{
    int32_t rgb = ColorToRGB(color);
    // Red sits in the low byte: clRed, 0x0000FF, becomes QColor(255, 0, 0).
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// Drops alpha; the result has no bits above the low 24, so it is never a system colour, clNone or
// clDefault.
TColor FromQColor(const QColor& c) { return TColor(c.red() | (c.green() << 8) | (c.blue() << 16)); }

const std::vector<std::pair<AnsiString, int>>& CursorNames()
{
    static const std::vector<std::pair<AnsiString, int>> names = {
        {"crDefault", crDefault}, {"crArrow", crArrow}, {"crCross", crCross}, {"crIBeam", crIBeam},
        {"crSize", crSizeAll}, {"crSizeNESW", crSizeNESW}, {"crSizeNS", crSizeNS}, {"crSizeNWSE", crSizeNWSE},
        {"crSizeWE", crSizeWE}, {"crUpArrow", crUpArrow}, {"crHourGlass", crHourGlass}, {"crDrag", crDrag},
        {"crNoDrop", crNoDrop}, {"crHSplit", crHSplit}, {"crVSplit", crVSplit}, {"crMultiDrag", crMultiDrag},
        {"crSQLWait", crSQLWait}, {"crNo", crNo}, {"crAppStart", crAppStart}, {"crHelp", crHelp},
        {"crHandPoint", crHandPoint}, {"crSizeAll", crSizeAll}, {"crNone", crNone},
    };
    return names;
}

std::optional<AnsiString> CursorToIdent(int cursor)
{
    // crSizeAll is listed under both "crSize" and "crSizeAll", and the search would find "crSize"
    // first; this makes the full name the one written.
    if (cursor == crSizeAll)
        return AnsiString("crSizeAll");
    for (const auto& [name, value] : CursorNames())
        if (value == cursor)
            return name;
    return std::nullopt;
}

std::optional<int> IdentToCursor(const AnsiString& ident)
{
    // Both names read back, so "crSize" still gives crSizeAll.
    for (const auto& [name, value] : CursorNames())
        if (SameText(name, ident))
            return value;
    return std::nullopt;
}

namespace {
const std::vector<std::pair<AnsiString, int>>& CharsetNames()
{
    static const std::vector<std::pair<AnsiString, int>> names = {
        {"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}, {"SYMBOL_CHARSET", 2}, {"MAC_CHARSET", 77},
        {"SHIFTJIS_CHARSET", 128}, {"HANGEUL_CHARSET", 129}, {"JOHAB_CHARSET", 130}, {"GB2312_CHARSET", 134},
        {"CHINESEBIG5_CHARSET", 136}, {"GREEK_CHARSET", 161}, {"TURKISH_CHARSET", 162},
        {"VIETNAMESE_CHARSET", 163}, {"HEBREW_CHARSET", 177}, {"ARABIC_CHARSET", 178},
        {"BALTIC_CHARSET", 186}, {"RUSSIAN_CHARSET", 204}, {"THAI_CHARSET", 222},
        {"EASTEUROPE_CHARSET", 238}, {"OEM_CHARSET", 255},
    };
    return names;
}
}  // namespace

std::optional<AnsiString> CharsetToIdent(int charset)
{
    // Matches on exact value; a charset absent from the table, such as 3, gives nullopt.
    for (const auto& [name, value] : CharsetNames())
        if (value == charset)
            return name;
    return std::nullopt;
}

std::optional<int> IdentToCharset(const AnsiString& ident)
{
    for (const auto& [name, value] : CharsetNames())
        if (SameText(name, ident))
            return value;
    return std::nullopt;
}
