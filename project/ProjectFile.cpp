#include "project/ProjectFile.h"

#include "classlib/ComponentText.h"
#include "objects/CustomHintLabel.h"
#include "project/BoundedInflate.h"
#include "project/Compress.h"
#include "objects/Converters.h"
#include "project/DesignerState.h"

namespace {

enum class TKeyKind { Text, Integer, Colour, HintColour, Boolean, NameList };

// One key of a page block and the record field it carries.
struct TPageKey {
    const char* Name;
    TKeyKind Kind;
    AnsiString A_CForm::*Text = nullptr;
    int A_CForm::*Integer = nullptr;
    TColor A_CForm::*Colour = nullptr;
    bool A_CForm::*Flag = nullptr;
};

using K = TKeyKind;
const TPageKey kKeys[] = {
    {.Name = "PageName", .Kind = K::Text, .Text = &A_CForm::PageName},
    {.Name = "TabName", .Kind = K::Text, .Text = &A_CForm::TabName},
    {.Name = "Caption", .Kind = K::Text, .Text = &A_CForm::Caption},
    {.Name = "Width", .Kind = K::Integer, .Integer = &A_CForm::Width},
    {.Name = "Height", .Kind = K::Integer, .Integer = &A_CForm::Height},
    {.Name = "BackImageStyle", .Kind = K::Text, .Text = &A_CForm::BackImageStyle},
    {.Name = "BorderStyle", .Kind = K::Text, .Text = &A_CForm::BorderStyle},
    {.Name = "Staytime", .Kind = K::Integer, .Integer = &A_CForm::Staytime},
    {.Name = "ClickContinue", .Kind = K::Boolean, .Flag = &A_CForm::ClickContinue},
    {.Name = "BackColor", .Kind = K::Colour, .Colour = &A_CForm::BackColor},
    {.Name = "GradualColor", .Kind = K::Colour, .Colour = &A_CForm::GradualColor},
    {.Name = "GradualStyle", .Kind = K::Text, .Text = &A_CForm::GradualStyle},
    {.Name = "TransparentColor", .Kind = K::Boolean, .Flag = &A_CForm::TransparentColor},
    {.Name = "TransparentColorValue", .Kind = K::Colour, .Colour = &A_CForm::TransparentColorValue},
    {.Name = "StartAction", .Kind = K::Text, .Text = &A_CForm::StartAction},
    {.Name = "Files", .Kind = K::Text, .Text = &A_CForm::Files},
    {.Name = "Parameter", .Kind = K::Text, .Text = &A_CForm::Parameter},
    {.Name = "Closeb", .Kind = K::Text, .Text = &A_CForm::Closeb},
    {.Name = "HintC", .Kind = K::HintColour, .Integer = &A_CForm::HintC},
    {.Name = "HintP", .Kind = K::Integer, .Integer = &A_CForm::HintP},
    {.Name = "Selected", .Kind = K::Boolean, .Flag = &A_CForm::Selected},
    {.Name = "Shadow", .Kind = K::Boolean, .Flag = &A_CForm::Shadow},
    {.Name = "ShadowColor", .Kind = K::Colour, .Colour = &A_CForm::ShadowColor},
    {.Name = "ShadowXoff", .Kind = K::Integer, .Integer = &A_CForm::ShadowXoff},
    {.Name = "ShadowYoff", .Kind = K::Integer, .Integer = &A_CForm::ShadowYoff},
    {.Name = "ShadowAlpha", .Kind = K::Integer, .Integer = &A_CForm::ShadowAlpha},
    {.Name = "FadeIn", .Kind = K::Boolean, .Flag = &A_CForm::FadeIn},
    {.Name = "FadeInDelay", .Kind = K::Integer, .Integer = &A_CForm::FadeInDelay},
    {.Name = "FadeInStep", .Kind = K::Integer, .Integer = &A_CForm::FadeInStep},
    {.Name = "FadeOut", .Kind = K::Boolean, .Flag = &A_CForm::FadeOut},
    {.Name = "FadeOutDelay", .Kind = K::Integer, .Integer = &A_CForm::FadeOutDelay},
    {.Name = "FadeOutStep", .Kind = K::Integer, .Integer = &A_CForm::FadeOutStep},
    {.Name = "PageShape", .Kind = K::Text, .Text = &A_CForm::PageShape},
    {.Name = "CursorFile", .Kind = K::Text, .Text = &A_CForm::CursorFile},
    {.Name = "CursorHint", .Kind = K::Text, .Text = &A_CForm::CursorHint},
    {.Name = "CursorShowHint", .Kind = K::Boolean, .Flag = &A_CForm::CursorShowHint},
    {.Name = "ObjectLoadFile", .Kind = K::NameList},
};
static_assert(std::size(kKeys) == 37);

// The class library's colour text: the colour's name where it has one, else "$" and eight hex digits.
AnsiString ColourText(TColor colour)
{
    if (auto name = ColorToIdent(colour))
        return *name;
    return ColorToHex(colour);
}

AnsiString ValueText(const A_CForm& page, const TPageKey& key)
{
    switch (key.Kind) {
    case K::Text: return page.*key.Text;
    case K::Integer:
    case K::HintColour: return std::to_string(page.*key.Integer);
    case K::Colour: return ColourText(page.*key.Colour);
    case K::Boolean: return BoolToText(page.*key.Flag);
    case K::NameList: return Trim(page.ObjectLoadFile.CommaText());
    }
    return {};
}

void ApplyValue(A_CForm& page, const TPageKey& key, const AnsiString& value)
{
    switch (key.Kind) {
    case K::Text: page.*key.Text = value; break;
    case K::Integer: page.*key.Integer = StrToInt(value); break;
    case K::HintColour: page.*key.Integer = static_cast<int>(StringToColor(value)); break;
    case K::Colour: page.*key.Colour = StringToColor(value); break;
    case K::Boolean: page.*key.Flag = TextToBool(value); break;
    case K::NameList: page.ObjectLoadFile.SetCommaText(Trim(value)); break;
    }
}

const TPageKey* FindKey(const AnsiString& name)
{
    for (const TPageKey& key : kKeys)
        if (name == key.Name)
            return &key;
    return nullptr;
}

// Applies the key lines of one block (its marker lines included, which hold no "=") to a record.
void ReadPageBlock(const std::vector<AnsiString>& lines, size_t first, size_t last, A_CForm& page)
{
    for (size_t i = first + 1; i <= last; ++i) {
        const AnsiString line = Trim(lines[i]);
        const size_t equals = line.find('=');
        if (equals == AnsiString::npos)
            continue;
        if (const TPageKey* key = FindKey(Trim(line.substr(0, equals))))
            ApplyValue(page, *key, Trim(line.substr(equals + 1)));
    }
    if (Trim(page.StartAction).empty()) {
        page.StartAction = "None";
        page.Files.clear();
        page.Parameter.clear();
        page.Closeb = "False";
    }
}

AnsiString InFile(const AnsiString& fileName) { return Format(" in \"%s\"", {fileName}); }

}  // namespace

const std::array<const char*, 37> kPageKeys = [] {
    std::array<const char*, 37> names{};
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = kKeys[i].Name;
    return names;
}();

// ---------------------------------------------------------------- writing

AnsiString ProjectText(const TCustomHintLabel& settings, const TPageList& pages)
{
    // The object block ends with CR LF itself; as one more line it leaves an empty line after "end".
    AnsiString text = kApplicationBlockStart + "\r\n" + ComponentToText(settings) + "\r\n" + kApplicationBlockEnd + "\r\n";
    for (const auto& page : pages) {
        text += kPageBlockStart + "\r\n";
        for (const TPageKey& key : kKeys)
            text += " " + AnsiString(key.Name) + " = " + ValueText(*page, key) + "\r\n";
        text += kPageBlockEnd + "\r\n";
    }
    return text;
}

AnsiString CompressedProjectText(IDesignerState& state)
{
    TMemoryStream in(ProjectText(state.ProjectSettings(), state.PageList()));
    TMemoryStream out;
    CompressStream(in, out, 1);
    return std::move(out.Bytes());
}

// ---------------------------------------------------------------- reading

TStrings ReadProjectLines(const AnsiString& compressed, const AnsiString& fileName)
{
    TStrings lines;
    try {
        lines.SetText(InflateBounded(compressed, kMaxProjectTextSize));
    } catch (Exception& e) {
        e.Message += InFile(fileName);
        throw;
    }
    return lines;
}

void ReadApplicationBlock(const TStrings& lines, TCustomHintLabel& settings, TCustomhint& hintStyle,
                          const AnsiString& fileName)
{
    int open = -1, close = -1;
    for (int i = 0; i < lines.Count(); ++i) {
        if (lines.Lines[size_t(i)] == kApplicationBlockStart)
            open = i;
        else if (lines.Lines[size_t(i)] == kApplicationBlockEnd)
            close = i;
        if (open >= 0 && close >= 0 && open < close)
            break;
    }
    if (open < 0 || close < 0 || open > close)
        return;

    std::vector<AnsiString> block(lines.Lines.begin() + open + 1, lines.Lines.begin() + close);
    RemoveEventLines(block);
    TStrings text;
    text.Lines = std::move(block);
    std::unique_ptr<TComponent> component;
    try {
        component.reset(TextToComponent(text.Text()));
    } catch (Exception& e) {
        e.Message += InFile(fileName);
        throw;
    }
    const auto* read = dynamic_cast<const TCustomHintLabel*>(component.get());
    if (!read)
        return;
    settings.SetEnabled(read->Enabled());
    settings.SetCaption(read->Caption());
    settings.SetHintDirection(read->HintDirection());
    settings.SetHintColor(read->HintColor());
    settings.SetHintBorderColor(read->HintBorderColor());
    settings.SetHintShadowColor(read->HintShadowColor());
    settings.SetHintFont(read->HintFont());
    settings.SetHintPauseTime(read->HintPauseTime());
    settings.SetHintHidePauseTime(read->HintHidePauseTime());
    settings.SetHintShortPauseTime(read->HintShortPauseTime());
    settings.FileDescription = read->FileDescription;
    settings.CompanyName = read->CompanyName;
    settings.LegalCopyright = read->LegalCopyright;
    settings.SetFicon(read->Ficon());

    hintStyle.SetHintDirection(read->HintDirection());
    hintStyle.SetHintColor(read->HintColor());
    hintStyle.SetHintBorderColor(read->HintBorderColor());
    hintStyle.SetHintShadowColor(read->HintShadowColor());
    hintStyle.SetHintFont(read->HintFont());
    hintStyle.SetHintPauseTime(read->HintPauseTime());
    hintStyle.SetHintHidePauseTime(read->HintHidePauseTime());
    hintStyle.SetHintShortPauseTime(read->HintShortPauseTime());
}

std::unique_ptr<A_CForm> NewPageRecord(TPageDefaults defaults)
{
    auto page = std::make_unique<A_CForm>();
    if (defaults == TPageDefaults::Folder) {
        page->Shadow = true;
        page->ShadowColor = clBlack;
        page->ShadowXoff = 10;
        page->ShadowYoff = 10;
        page->ShadowAlpha = 40;
    }
    return page;
}

void ReadPageBlocks(const TStrings& lines, TPageDefaults defaults, const AnsiString& fileName,
                    const std::function<void(std::unique_ptr<A_CForm>)>& add)
{
    int open = -1, close = -1, pageNumber = 0;
    for (int i = 0; i < lines.Count(); ++i) {
        if (lines.Lines[size_t(i)] == kPageBlockStart)
            open = i;
        else if (lines.Lines[size_t(i)] == kPageBlockEnd)
            close = i;
        if (open < 0 || close < 0 || open >= close)
            continue;
        ++pageNumber;
        auto page = NewPageRecord(defaults);
        try {
            ReadPageBlock(lines.Lines, size_t(open), size_t(close), *page);
        } catch (Exception& e) {
            e.Message += Format(" (page %d%s)", {std::to_string(pageNumber), InFile(fileName)});
            throw;
        }
        // The TabName becomes the name of the page's files; only a plain identifier stays inside
        // the folders it is joined to.
        if (!IsValidIdent(page->TabName))
            throw EProjectFileError(Format("The page %d%s has the TabName '%s', which is not a valid page name",
                                           {std::to_string(pageNumber), InFile(fileName), page->TabName}));
        add(std::move(page));
        open = close = -1;
    }
}
