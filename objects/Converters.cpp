#include "objects/Converters.h"

#include <cstdint>

bool TextToBool(const AnsiString& text) { return text == "True"; }

AnsiString BoolToText(bool value) { return value ? "True" : "False"; }

TFormBorderStyle TextToBorderStyle(const AnsiString& text)
{
    if (text == "None")
        return bsNone;
    if (text == "Single" || text == "SingleNoneIcon" || text == "SingleMinimizeIcon")
        return bsSingle;
    if (text == "Sizeable" || text == "SizeableMinimizeIcon" || text == "SizeableNoneIcon")
        return bsSizeable;
    if (text == "ToolWindow" || text == "ToolWindowNoneIcon")
        return bsToolWindow;
    if (text == "SizeToolWin" || text == "SizeToolWinNoneIcon")
        return bsSizeToolWin;
    return bsDialog;
}

TBorderIcons TextToBorderIcons(const AnsiString& text)
{
    const TBorderIcons menu = BorderIconBit(biSystemMenu);
    if (text == "Single" || text == "Sizeable" || text == "SizeToolWin" || text == "ToolWindow")
        return menu;
    if (text == "SingleMinimizeIcon" || text == "SizeableMinimizeIcon")
        return menu | BorderIconBit(biMinimize);
    return 0;
}

int StrToInt(const AnsiString& text)
{
    auto fail = [&]() -> int { throw EConvertError(Format("'%s' is not a valid integer value", {text})); };
    size_t p = 0;
    while (p < text.size() && text[p] == ' ')
        ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '-' || text[p] == '+'))
        negative = text[p++] == '-';
    int base = 10;
    if (p < text.size() && text[p] == '$') {
        base = 16;
        ++p;
    } else if (p + 1 < text.size() && text[p] == '0' && (text[p + 1] == 'x' || text[p + 1] == 'X')) {
        base = 16;
        p += 2;
    }
    if (p == text.size())
        return fail();
    uint64_t value = 0;
    for (; p < text.size(); ++p) {
        const char c = text[p];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return fail();
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        // Hexadecimal takes the full 32 bits ("$FFFFFFFF" is -1), decimal the signed range.
        const uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
        if (value > limit)
            return fail();
    }
    int64_t result = base == 16 ? static_cast<int32_t>(static_cast<uint32_t>(value)) : static_cast<int64_t>(value);
    if (negative)
        result = -result;
    return static_cast<int32_t>(static_cast<uint32_t>(result));
}

AnsiString Trim(const AnsiString& text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ')
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ')
        --last;
    return text.substr(first, last - first);
}

bool IsValidIdent(const AnsiString& text)
{
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (text.empty() || !letter(text[0]))
        return false;
    for (char c : text)
        if (!letter(c) && !(c >= '0' && c <= '9'))
            return false;
    return true;
}
