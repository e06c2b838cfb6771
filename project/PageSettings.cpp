#include "project/PageSettings.h"

#include <optional>

#include "objects/Converters.h"

namespace {

using K = TPageKeyKind;
using S = TPageSettings;

constexpr TPageKey Text(std::string_view name, AnsiString S::*field) { return {.Name = name, .Kind = K::Text, .Text = field}; }
constexpr TPageKey Integer(std::string_view name, int S::*field) { return {.Name = name, .Kind = K::Integer, .Integer = field}; }
constexpr TPageKey Colour(std::string_view name, TColor S::*field) { return {.Name = name, .Kind = K::Colour, .Colour = field}; }
constexpr TPageKey Flag(std::string_view name, bool S::*field) { return {.Name = name, .Kind = K::Boolean, .Flag = field}; }

// The class library's colour text: the colour's name where it has one, else "$" and eight hex digits.
AnsiString ColourText(TColor colour)
{
    if (auto name = ColorToIdent(colour))
        return *name;
    return ColorToHex(colour);
}

bool IsIdentity(const TPageKey& key) { return key.Text == &S::PageName || key.Text == &S::TabName; }

}  // namespace

const std::array<TPageKey, 37> kPageKeyTable = {{
    Text("PageName", &S::PageName),
    Text("TabName", &S::TabName),
    Text("Caption", &S::Caption),
    Integer("Width", &S::Width),
    Integer("Height", &S::Height),
    Text("BackImageStyle", &S::BackImageStyle),
    Text("BorderStyle", &S::BorderStyle),
    Integer("Staytime", &S::Staytime),
    Flag("ClickContinue", &S::ClickContinue),
    Colour("BackColor", &S::BackColor),
    Colour("GradualColor", &S::GradualColor),
    Text("GradualStyle", &S::GradualStyle),
    Flag("TransparentColor", &S::TransparentColor),
    Colour("TransparentColorValue", &S::TransparentColorValue),
    Text("StartAction", &S::StartAction),
    Text("Files", &S::Files),
    Text("Parameter", &S::Parameter),
    Text("Closeb", &S::Closeb),
    {.Name = "HintC", .Kind = K::HintColour, .Integer = &S::HintC},
    Integer("HintP", &S::HintP),
    Flag("Selected", &S::Selected),
    Flag("Shadow", &S::Shadow),
    Colour("ShadowColor", &S::ShadowColor),
    Integer("ShadowXoff", &S::ShadowXoff),
    Integer("ShadowYoff", &S::ShadowYoff),
    Integer("ShadowAlpha", &S::ShadowAlpha),
    Flag("FadeIn", &S::FadeIn),
    Integer("FadeInDelay", &S::FadeInDelay),
    Integer("FadeInStep", &S::FadeInStep),
    Flag("FadeOut", &S::FadeOut),
    Integer("FadeOutDelay", &S::FadeOutDelay),
    Integer("FadeOutStep", &S::FadeOutStep),
    Text("PageShape", &S::PageShape),
    Text("CursorFile", &S::CursorFile),
    Text("CursorHint", &S::CursorHint),
    Flag("CursorShowHint", &S::CursorShowHint),
    {.Name = "ObjectLoadFile", .Kind = K::NameList, .List = &S::ObjectLoadFile},
}};

const TPageKey* FindPageKey(std::string_view name, size_t expected)
{
    if (expected < kPageKeyTable.size() && kPageKeyTable[expected].Name == name)
        return &kPageKeyTable[expected];
    for (const TPageKey& key : kPageKeyTable)
        if (name == key.Name)
            return &key;
    return nullptr;
}

namespace {

// A value is one line of the file. One that holds a line break, or that would read as the coded
// form below, is written in the component text's string form: printable runs in apostrophes and
// every other character (the line breaks, the apostrophe itself) as "#" and its code, such as
// 'a'#13#10'b'. Any other value is written as it stands, as it always was.
// The hash goes as a code too, so a coded value always holds one and never reads as it stands.
bool IsPrintableRun(unsigned char c) { return c >= ' ' && c != '\'' && c != '#'; }

// The text a value in the coded form stands for; nothing when the value is not wholly in that form
// or holds no "#" code (a caption in apostrophes stays as it is).
std::optional<AnsiString> DecodedValue(std::string_view value)
{
    AnsiString text;
    bool coded = false;
    size_t i = 0;
    while (i < value.size()) {
        if (value[i] == '\'') {
            const size_t close = value.find('\'', i + 1);
            if (close == std::string_view::npos)
                return std::nullopt;
            text.append(value.substr(i + 1, close - i - 1));
            i = close + 1;
        } else if (value[i] == '#') {
            size_t end = i + 1;
            unsigned code = 0;
            while (end < value.size() && end - i <= 3 && value[end] >= '0' && value[end] <= '9')
                code = code * 10 + unsigned(value[end++] - '0');
            if (end == i + 1 || code > 255)
                return std::nullopt;
            text += char(code);
            coded = true;
            i = end;
        } else {
            return std::nullopt;
        }
    }
    if (!coded)
        return std::nullopt;
    return text;
}

AnsiString LineSafeValue(AnsiString value)
{
    if (value.find_first_of("\r\n") == AnsiString::npos && !DecodedValue(value))
        return value;
    AnsiString coded;
    for (size_t i = 0; i < value.size();) {
        if (IsPrintableRun(static_cast<unsigned char>(value[i]))) {
            const size_t start = i;
            while (i < value.size() && IsPrintableRun(static_cast<unsigned char>(value[i])))
                ++i;
            coded.append("'").append(value, start, i - start).append("'");
        } else {
            coded.append("#").append(std::to_string(static_cast<unsigned char>(value[i++])));
        }
    }
    return coded;
}

}  // namespace

AnsiString PageKeyText(const TPageSettings& page, const TPageKey& key)
{
    switch (key.Kind) {
    case K::Text: return LineSafeValue(page.*key.Text);
    case K::Integer:
    case K::HintColour: return std::to_string(page.*key.Integer);
    case K::Colour: return ColourText(page.*key.Colour);
    case K::Boolean: return BoolToText(page.*key.Flag);
    case K::NameList: return LineSafeValue(Trim((page.*key.List).CommaText()));
    }
    return {};
}

void SetPageKeyText(TPageSettings& page, const TPageKey& key, AnsiString value)
{
    if (std::optional<AnsiString> decoded = DecodedValue(value))
        value = std::move(*decoded);
    switch (key.Kind) {
    case K::Text: page.*key.Text = std::move(value); break;
    case K::Integer: page.*key.Integer = StrToInt(value); break;
    case K::HintColour: page.*key.Integer = static_cast<int>(StringToColor(value)); break;
    case K::Colour: page.*key.Colour = StringToColor(value); break;
    case K::Boolean: page.*key.Flag = TextToBool(value); break;
    case K::NameList: (page.*key.List).SetCommaText(Trim(value)); break;
    }
}

void CopyPageSettings(TPageSettings& target, const TPageSettings& source, TPageCopy what)
{
    for (const TPageKey& key : kPageKeyTable) {
        if (what == TPageCopy::SettingsOnly && IsIdentity(key))
            continue;
        switch (key.Kind) {
        case K::Text: target.*key.Text = source.*key.Text; break;
        case K::Integer:
        case K::HintColour: target.*key.Integer = source.*key.Integer; break;
        case K::Colour: target.*key.Colour = source.*key.Colour; break;
        case K::Boolean: target.*key.Flag = source.*key.Flag; break;
        case K::NameList: (target.*key.List).Lines = (source.*key.List).Lines; break;
        }
    }
}
