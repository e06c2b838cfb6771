#include "project/ProjectFile.h"

#include "classlib/CaptionLimit.h"
#include "classlib/ComponentText.h"
#include "objects/Converters.h"
#include "objects/CustomHintLabel.h"
#include "platform/ShownPath.h"
#include "project/Compress.h"
#include "project/DesignerState.h"

namespace {

AnsiString InFile(const AnsiString& fileName) { return Format(" in \"%s\"", {platform::ShownPath(fileName)}); }

// The offset of a line view within the text it was read from.
size_t OffsetIn(std::string_view text, std::string_view line) { return size_t(line.data() - text.data()); }

// Applies the key lines of one block to a page: each line trimmed, split at its first "=", the
// trimmed key compared exactly; lines without "=" and unknown keys are skipped. A page text longer
// than a caption may be is refused: a page's caption becomes its window's title, which the window
// server refuses beyond 16 MB, and no page text needs more.
void ReadPageBlock(std::string_view block, TPageSettings& page)
{
    TLineReader lines(block);
    size_t next = 0;  // the key a block written by this system has on this line
    for (std::string_view line; lines.Next(line);) {
        line = TrimView(line);
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        if (const TPageKey* key = FindPageKey(TrimView(line.substr(0, equals)), next)) {
            SetPageKeyText(page, *key, AnsiString(TrimView(line.substr(equals + 1))));
            if (key->Kind == TPageKeyKind::Text)
                CheckCaptionSize(key->Name, (page.*key->Text).size());
            next = size_t(key - kPageKeyTable.data()) + 1;
        }
    }
    if (TrimView(page.StartAction).empty()) {
        page.StartAction = "None";
        page.Files.clear();
        page.Parameter.clear();
        page.Closeb = "False";
    }
}

}  // namespace

// ---------------------------------------------------------------- writing

namespace {

// Appended piece by piece: a project of many pages has thousands of key lines, and a string made
// for each line, then for the block, costs more than the text's compression.
void AppendPageBlock(AnsiString& text, const TPageSettings& page)
{
    text.append(kPageBlockStart).append("\r\n");
    for (const TPageKey& key : kPageKeyTable)
        text.append(" ").append(key.Name).append(" = ").append(PageKeyText(page, key)).append("\r\n");
    text.append(kPageBlockEnd).append("\r\n");
}

}  // namespace

AnsiString PageBlockText(const TPageSettings& page)
{
    AnsiString text;
    AppendPageBlock(text, page);
    return text;
}

AnsiString ProjectText(const TCustomHintLabel& settings, const TPageList& pages)
{
    // The object block ends with CR LF itself; as one more line it leaves an empty line after "end".
    AnsiString text = kApplicationBlockStart + "\r\n" + ComponentToText(settings) + "\r\n" + kApplicationBlockEnd + "\r\n";
    for (const auto& page : pages)
        AppendPageBlock(text, *page);
    return text;
}

AnsiString CompressedProjectText(IDesignerState& state)
{
    return CompressBytes(ProjectText(state.ProjectSettings(), state.PageList()), 1);
}

// ---------------------------------------------------------------- reading

std::unique_ptr<TCustomHintLabel> ReadApplicationBlock(const TProjectText& project)
{
    const std::string_view text = project.Text;
    // The lines strictly between the last opening line seen and the first closing line after it.
    std::string_view block;
    bool open = false, found = false;
    size_t begin = 0;
    TLineReader lines(text);
    for (std::string_view line; !found && lines.Next(line);) {
        if (line == kApplicationBlockStart) {
            open = true;
            begin = OffsetIn(text, line) + line.size();
        } else if (line == kApplicationBlockEnd && open) {
            block = text.substr(begin, OffsetIn(text, line) - begin);
            found = true;
        }
    }
    if (!found)
        return nullptr;

    AnsiString objectText;
    objectText.reserve(block.size());
    TLineReader blockLines(block);
    std::string_view line;
    blockLines.Next(line);  // the rest of the opening line: its line break
    while (blockLines.Next(line))
        if (!IsEventLine(line))
            objectText.append(line).append("\r\n");
    std::unique_ptr<TComponent> component;
    try {
        component.reset(TextToComponent(objectText));
    } catch (Exception& e) {
        e.Message += InFile(project.FileName);
        throw;
    }
    if (!dynamic_cast<TCustomHintLabel*>(component.get()))
        return nullptr;
    return std::unique_ptr<TCustomHintLabel>(static_cast<TCustomHintLabel*>(component.release()));
}

void ApplyProjectSettings(const TCustomHintLabel& read, TCustomHintLabel& settings, TCustomhint& hintStyle)
{
    settings.SetEnabled(read.Enabled());
    settings.SetCaption(read.Caption());
    settings.SetLook(read.Look());
    settings.FileDescription = read.FileDescription;
    settings.CompanyName = read.CompanyName;
    settings.LegalCopyright = read.LegalCopyright;
    settings.SetFicon(read.Ficon());
    hintStyle.SetLook(read.Look());
}

TPageSettings NewPageSettings(TPageDefaults defaults)
{
    TPageSettings page;
    if (defaults == TPageDefaults::Folder) {
        page.Shadow = true;
        page.ShadowColor = clBlack;
        page.ShadowXoff = 10;
        page.ShadowYoff = 10;
        page.ShadowAlpha = 40;
    }
    return page;
}

std::unique_ptr<A_CForm> NewPageRecord(TPageDefaults defaults)
{
    return std::make_unique<A_CForm>(NewPageSettings(defaults));
}

void ReadPageBlocks(const TProjectText& project, TPageDefaults defaults, const std::function<void(TPageSettings&&)>& add)
{
    const std::string_view text = project.Text;
    bool open = false;
    size_t begin = 0;  // where the lines after the last opening line start
    int pageNumber = 0;
    TLineReader lines(text);
    for (std::string_view line; lines.Next(line);) {
        if (line == kPageBlockStart) {
            open = true;
            begin = OffsetIn(text, line) + line.size();
            continue;
        }
        if (line != kPageBlockEnd || !open)
            continue;
        open = false;
        const AnsiString where = Format("page %d%s", {std::to_string(++pageNumber), InFile(project.FileName)});
        if (pageNumber > kMaxProjectPages)
            throw EProjectFileError(Format("The %s is one page too many: a project holds at most %d pages",
                                           {where, std::to_string(kMaxProjectPages)}));
        TPageSettings page = NewPageSettings(defaults);
        try {
            ReadPageBlock(text.substr(begin, OffsetIn(text, line) - begin), page);
        } catch (Exception& e) {
            e.Message += " (" + where + ")";
            throw;
        }
        // The TabName becomes the name of the page's files; only a plain identifier stays inside
        // the folders it is joined to.
        if (!IsValidIdent(page.TabName))
            throw EProjectFileError(Format("The page %d%s has the TabName '%s', which is not a valid page name",
                                           {std::to_string(pageNumber), InFile(project.FileName), page.TabName}));
        add(std::move(page));
    }
}
