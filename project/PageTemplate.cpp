/*
 * Builds page and object template texts and reads page templates back into new pages. A page
 * template is the page block, made from the record's settings with the design form's caption, size
 * and colours laid over them, followed by one entry per stored control of the form. On reading,
 * NextPageBlock finds the key lines between the marker lines, and ApplyTemplateKeys sets them on a
 * new record. AddPageFromTemplate then names that record and copies the template file into the
 * session's work folder as its working copy. Finally it appends the record to the session's page
 * list and opens a tab sheet for it.
 */
#include "project/PageTemplate.h"

#include "classlib/ComponentText.h"
#include "classlib/Forms.h"
#include "classlib/StdImage.h"
#include "classlib/SysUtils.h"
#include "objects/MyFlash.h"
#include "objects/MyHtml.h"
#include "objects/MyImage.h"
#include "objects/ObjectKinds.h"
#include "platform/Files.h"
#include "project/Compress.h"
#include "project/DesignerState.h"
#include "project/FileHelpers.h"
#include "project/PageLimits.h"
#include "project/ProjectFile.h"
#include "project/SaveProject.h"
#include "project/TemplateFiles.h"
#include "project/WorkingCopies.h"

bool IsPagePictureName(const AnsiString& name)
{
    return name == "BackImage" || name == "PageIconImage" || name == "ShapeImage";
}

AnsiString PageTemplateObjectEntry(TControl& control, const AnsiString& pageName)
{
    // The back, icon and shape pictures travel with a template; the shape's working bitmap is made
    // again from the shape picture and the grid picture belongs to the design form.
    if (IsPagePictureName(control.Name()) && UpperCase(control.ClassName()) == "TMYIMAGEG")
        return ComponentToText(control);
    if (control.Name() == "ShapeImageBmp")
        return {};
    if (ObjectKindOf(&control) == okImage) {
        // Stored playing, so that a page made from the template runs its GIF.
        auto& image = dynamic_cast<TMyImage&>(control);
        // PlayGif is restored on both the normal and the throwing path, so the live design form
        // keeps the state it had.
        const bool playing = image.PlayGif;
        image.PlayGif = true;
        AnsiString entry;
        try {
            entry = PageObjectEntry(control, pageName);
        } catch (...) {
            image.PlayGif = playing;
            throw;
        }
        image.PlayGif = playing;
        return entry;
    }
    return PageObjectEntry(control, pageName);
}

AnsiString PageTemplateText(A_CForm& page)
{
    TPageSettings settings;
    // Without a design form, the record's own settings stand unchanged.
    CopyPageSettings(settings, page);
    if (page.Form) {
        const TForm& form = *page.Form;
        settings.Caption = form.Caption();
        settings.Width = form.Width();
        settings.Height = form.Height();
        settings.BackColor = form.Color();
        settings.TransparentColor = form.TransparentColor();
        settings.TransparentColorValue = form.TransparentColorValue();
    }
    AnsiString text = PageBlockText(settings);
    // A page without a design form gives a template of the page block alone.
    if (!page.Form)
        return text;
    TForm& form = *page.Form;
    for (int i = 0; i < form.ControlCount(); ++i)
        text += PageTemplateObjectEntry(*form.Controls(i), page.PageName);
    return text;
}

AnsiString ObjectTemplateText(TControl& object)
{
    switch (ObjectKindOf(&object)) {
    case okNone: return {};
    case okBrowser: return WriteHtmlRecord(dynamic_cast<TMPHtml&>(object), "");
    case okFlash: return WriteFlashRecord(dynamic_cast<TMPFlash&>(object), "");
    case okPageImage: {
        // The page picture is stored as a plain TImage block. The temporary copy has no owner and
        // is freed by the unique_ptr once its text is taken.
        const std::unique_ptr<TImage> plain(NewPlainPicture(dynamic_cast<TImage&>(object), nullptr));
        return ComponentToText(*plain);
    }
    default: return ComponentToText(object);
    }
}

TImage* NewPlainPicture(const TImage& pagePicture, TComponent* owner)
{
    auto* plain = new TImage(owner);
    plain->SetName(pagePicture.Name());
    plain->SetBounds(pagePicture.Left(), pagePicture.Top(), pagePicture.Width(), pagePicture.Height());
    plain->SetAutoSize(pagePicture.AutoSize());
    plain->SetStretch(pagePicture.Stretch());
    plain->SetTransparent(pagePicture.Transparent());
    plain->Picture().Assign(pagePicture.Picture());
    return plain;
}

void WriteCompressedText(const AnsiString& path, const AnsiString& text)
{
    TMemoryStream in(text);
    TMemoryStream out;
    // Level 1 is the fastest compression, the same level the project file uses.
    CompressStream(in, out, 1);
    platform::ReplaceFileBytes(path, out.Bytes());
}

std::optional<std::vector<TTemplateKeyLine>> NextPageBlock(const TStrings& lines, int& from)
{
    int start = -1;
    int end = -1;
    // A negative `from` starts at the first line.
    for (int i = std::max(from, 0); i < lines.Count(); ++i) {
        if (lines[i] == kPageBlockStart)
            start = i;
        if (lines[i] == kPageBlockEnd)
            end = i;
        if (start < 0 || end < 1 || start >= end)
            continue;
        std::vector<TTemplateKeyLine> keys;
        for (int k = start + 1; k < end; ++k) {
            const AnsiString line = Trim(lines[k]);
            const size_t equals = line.find('=');
            if (equals != AnsiString::npos)
                keys.push_back({Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))});
        }
        // When nothing is found, `from` is set to Count below, so repeated calls keep returning
        // nullopt.
        from = end + 1;
        return keys;
    }
    from = lines.Count();
    return std::nullopt;
}

void ForEachObjectBlock(const TStrings& lines, const std::function<void(TStrings& block, const AnsiString& className)>& block)
{
    int open = -1;
    for (int i = 0; i < lines.Count(); ++i) {
        const AnsiString& line = lines[i];
        // Only lines beginning in the first column count, so indented inner object and end lines
        // stay inside the enclosing block.
        if (line.compare(0, 6, "object") == 0) {
            open = i;
            continue;
        }
        if (open < 0 || line.compare(0, 3, "end") != 0)
            continue;
        TStrings text;
        text.Lines.assign(lines.Lines.begin() + open, lines.Lines.begin() + i + 1);
        open = -1;
        // Event lines are dropped before the header is read; a block left with no lines is
        // skipped.
        RemoveEventLines(text);
        if (text.Count() == 0)
            continue;
        AnsiString header;
        StripLineBreaks(text[0], header);
        const size_t colon = header.find(':');
        // A header without ":" gives an empty class name.
        block(text, colon == AnsiString::npos ? AnsiString() : Trim(header.substr(colon + 1)));
    }
}

void ApplyTemplateKeys(TPageSettings& page, const std::vector<TTemplateKeyLine>& keys)
{
    // This holds the table index after the last matched key, handed to FindPageKey as the position
    // where the next key is expected.
    size_t expected = 0;
    for (const TTemplateKeyLine& line : keys) {
        // These three are set by AddPageFromTemplate from its own arguments.
        if (line.Key == "PageName" || line.Key == "TabName" || line.Key == "Caption")
            continue;
        if (line.Key == "FormBorderStyle") {
            page.BorderStyle = line.Value;
            continue;
        }
        if (const TPageKey* key = FindPageKey(line.Key, expected)) {
            SetPageKeyText(page, *key, line.Value);
            expected = size_t(key - kPageKeyTable.data()) + 1;
        }
    }
}

A_CForm* AddPageFromTemplate(IDesignerSession& session, const AnsiString& path, const AnsiString& caption,
                             const AnsiString& tabName)
{
    // The name is checked before the file is read, so a bad name fails without touching the disc.
    if (!IsValidIdent(tabName))
        throw EProjectFileError(Format("The page name \"%s\" cannot name a page file", {tabName}));
    const TStrings lines = LoadCompressedText(path);
    int from = 0;
    const auto keys = NextPageBlock(lines, from);
    // A file without a page block adds nothing and returns null.
    if (!keys)
        return nullptr;
    CheckPageObjectCount(lines.Text(), caption, path);
    auto page = std::make_unique<A_CForm>();
    ApplyTemplateKeys(*page, *keys);
    // The given names hold whatever the template says, also when it has no TabName line.
    page->PageName = tabName;
    page->TabName = tabName;
    page->Caption = caption;
    page->TextViewerNames = std::make_unique<TStrings>();
    page->PictureNames = std::make_unique<TStrings>();
    page->MediaNames = std::make_unique<TStrings>();
    page->LoadTargetNames = std::make_unique<TStrings>();

    // The template file itself is the page's working copy: the page loader reads its object blocks.
    const AnsiString temp = session.WorkFolder();
    ForceFolder(temp);
    const AnsiString bytes = platform::ReadFileBytes(path);
    // The working copy takes the tab name as its file name in the work folder.
    platform::WriteFileBytes(temp + "\\" + tabName, bytes);
    NoteWorkingCopy(*page, bytes);

    // The raw pointer is taken before the move, which empties `page`; the session's page list owns
    // the record from then on.
    A_CForm* added = page.get();
    session.PageList().push_back(std::move(page));
    session.AddTabSheet(*added);
    return added;
}
