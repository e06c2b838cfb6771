/*
 * Builds player windows that preview a page, and the session they run in. A page window comes
 * either from the live design form, by copying the page record and cloning each object into the
 * window, or from a page template file, through the player's own page builder. Both builders use
 * NewPreviewWindow for the window's look and size, and both set LastWidth to -1 before returning.
 * The window is built on a reference to the session, and ShowPreviewModal shows it and frees it.
 */
#include "designer/PagePreview.h"

#include "classlib/Application.h"
#include "classlib/Screen.h"
#include "classlib/SysUtils.h"
#include "objects/Converters.h"
#include "objects/MyImageG.h"
#include "objects/ObjectBehaviour.h"
#include "objects/ObjectClones.h"
#include "objects/ObjectKinds.h"
#include "player/AutoRunForm.h"
#include "player/PageObjects.h"
#include "player/PagePictures.h"
#include "platform/Files.h"
#include "project/PageLimits.h"
#include "project/PageTemplate.h"
#include "project/TemplateFiles.h"

namespace {

bool HoldsPicture(const TMyImageG& image)
{
    const TGraphic* graphic = image.Picture().Graphic();
    // A holder counts only when it has a graphic and that graphic is not empty.
    return graphic && !graphic->Empty();
}

// The copy's text as the preview shows it: trimmed for the one-line kinds, emptied when blank for
// the text kinds.
void TrimCopiedText(TObjectKind kind, TControl& copy)
{
    const TObjectKindInfo* info = KindInfo(kind);
    // Kinds with no registry entry or no text getter are left untouched.
    if (!info || !info->GetText)
        return;
    const AnsiString text = info->GetText(copy);
    switch (kind) {
    case okLabel:
    case okALabel:
    case okALinkLabel:
    case okEdit:
    case okRadioButton:
    case okCheckBox:
    case okButton:
        // The setter runs only when trimming changes the text, so " OK " becomes "OK" and "OK" is
        // not rewritten.
        if (Trim(text) != text)
            info->SetText(copy, Trim(text));
        break;
    case okRichText:
    case okMemo:
    case okText:
    case okScrollText:
        // Text made only of blanks, such as "   ", becomes ""; text that is already empty gets no
        // setter call.
        if (Trim(text).empty() && !text.empty())
            info->SetText(copy, "");
        break;
    default: break;
    }
}

void CopyObject(TDesignSite& site, TControl& object, TAutoRunForm& window)
{
    const TObjectKind kind = ObjectKindOf(&object);
    // Objects of an unregistered kind are not cloned, so they are missing from the preview.
    if (!KindInfo(kind))
        return;
    if (kind == okButton) {
        // The design object itself loses the blanks around its caption, as the preview trims it.
        if (Trim(object.Caption()) != object.Caption())
            object.SetCaption(Trim(object.Caption()));
    }
    auto* behaviour = dynamic_cast<TObjectBehaviour*>(&object);
    // DDesign is held true only while the clone is made, and it is reset on both the success and
    // the exception path. A failing clone therefore does not leave the design object flagged.
    const bool scrolling = kind == okScrollText && behaviour;
    if (scrolling)
        behaviour->DDesign = true;
    TControl* copy = nullptr;
    try {
        copy = CloneObjectOfKind(site, object.Left(), object.Top(), &object, false, window, kind);
    } catch (...) {
        if (scrolling)
            behaviour->DDesign = false;
        throw;
    }
    if (scrolling)
        behaviour->DDesign = false;
    // A clone that returns null places nothing.
    if (!copy)
        return;
    copy->SetParent(&window);
    TrimCopiedText(kind, *copy);
}

}  // namespace

std::unique_ptr<TPlayerSession> PreviewSession(const AnsiString& projectFolder)
{
    auto session = std::make_unique<TPlayerSession>();
    session->Mode = TPageWindowMode::DesignerPreview;
    AnsiString program = ExeName();
    // The path is split at its last slash or backslash: "C:\Tools\app.exe" gives the name
    // "app.exe" and the folder "C:\Tools". A path with no separator becomes the whole name, with
    // an empty folder.
    const size_t slash = program.find_last_of("\\/");
    session->ExeFileName = slash == AnsiString::npos ? program : program.substr(slash + 1);
    session->ExeFolder = slash == AnsiString::npos ? AnsiString() : program.substr(0, slash);
    session->StartSequenceDone = true;  // a preview shows one page, never the special pages first
    // The lambda captures the folder by value, so paths resolve against the folder given here even
    // if the caller's string changes later.
    session->PreviewBaseFolder = [projectFolder] { return projectFolder; };
    return session;
}

namespace {

// A page window for the record: its caption, colour, frame, transparent colour, hint and fade from
// the record, at that outer size; the record becomes the window's.
TAutoRunForm* NewPreviewWindow(TPlayerSession& session, const player::A_CForm& record, int width, int height)
{
    auto* window = new TAutoRunForm(&Application(), session);
    window->PageRecord = record;
    window->SetCaption(record.Caption);
    window->SetColor(record.BackColor);
    window->SetBorderStyle(TextToBorderStyle(record.BorderStyle));
    // The border icons are also derived from the border style text.
    window->SetBorderIcons(TextToBorderIcons(record.BorderStyle));
    window->SetTransparentColor(record.TransparentColor);
    window->SetTransparentColorValue(record.TransparentColorValue);
    window->SetHint(record.CursorHint);
    window->SetAlphaBlend(record.FadeIn);
    window->SetShowHint(record.CursorShowHint);
    window->LastWidth = width;
    window->LastHeight = height;
    // The window keeps its position; only its outer size is set.
    window->SetBounds(window->Left(), window->Top(), width, height);
    return window;
}

}  // namespace

TAutoRunForm* BuildPreviewWindow(TPlayerSession& session, TDesignSite& site, A_CForm& page, TForm& designForm)
{
    player::A_CForm record;
    // The caption and colour come from the design form rather than the page record, so unsaved
    // edits on the form show in the preview.
    CopyPageSettings(record, page);
    record.ObjectLoadFile.Assign(page.ObjectLoadFile);
    record.Caption = designForm.Caption();
    record.BackColor = designForm.Color();
    TAutoRunForm* window = NewPreviewWindow(session, record, designForm.Width(), designForm.Height());

    for (int i = 0; i < designForm.ControlCount(); ++i) {
        TControl* child = designForm.Controls(i);
        const AnsiString name = child->Name();
        auto* picture = dynamic_cast<TMyImageG*>(child);
        // These two children are skipped and never cloned.
        if (SameText(name, "ImageDesign") || SameText(name, "ShapeImageBmp"))
            continue;
        // BackImage and ShapeImage are matched in any case, PageIconImage only exactly. An empty
        // picture leaves the window's own picture in place.
        if (picture && SameText(name, "BackImage")) {
            if (HoldsPicture(*picture))
                CopyPagePicture(*window->BackImage, *picture);
            continue;
        }
        if (picture && name == "PageIconImage") {
            if (HoldsPicture(*picture)) {
                try {
                    // If the graphic cannot be decoded into an icon, the exception is caught and
                    // the window keeps its default icon.
                    window->setWindowIcon(QIcon(QPixmap::fromImage(picture->Picture().Graphic()->Image())));
                } catch (const Exception&) {
                    // an icon that cannot be decoded leaves the window's own
                }
            }
            continue;
        }
        if (picture && name == "ShapeImage") {
            if (HoldsPicture(*picture))
                CopyPagePicture(*window->ShapeImage, *picture);
            continue;
        }
        CopyObject(site, *child, *window);
    }

    // A ScreenPage covers the whole screen from 0, 0 with no border, and poDesigned keeps those
    // bounds. Every other page is centred on the desktop.
    if (SameText(record.TabName, "ScreenPage")) {
        window->SetBorderStyle(bsNone);
        window->SetPosition(poDesigned);
        window->SetBounds(0, 0, Screen().Width(), Screen().Height());
    } else {
        window->SetPosition(poDesktopCenter);
    }
    window->LastWidth = -1;
    return window;
}

TAutoRunForm* BuildTemplatePreviewWindow(TPlayerSession& session, const AnsiString& path)
{
    if (!platform::FileExists(path))
        return nullptr;
    const TStrings lines = LoadCompressedText(path);
    int from = 0;
    const auto keys = NextPageBlock(lines, from);
    if (!keys)
        return nullptr;
    const AnsiString text = lines.Text();
    player::A_CForm record;
    ApplyTemplateKeys(record, *keys);
    AnsiString pageName;  // named by errors only: the preview keeps no page name
    // Caption and PageName are read after ApplyTemplateKeys; when a key repeats, its last line
    // wins.
    for (const TTemplateKeyLine& line : *keys) {
        if (line.Key == "Caption")
            record.Caption = line.Value;
        if (line.Key == "PageName")
            pageName = line.Value;
    }
    // The object count is checked before any window exists, so a page with too many objects raises
    // its error with nothing to free.
    CheckPageObjectCount(text, pageName, path);
    TAutoRunForm* window = NewPreviewWindow(session, record, record.Width, record.Height);
    try {
        // The player's own builder: page pictures onto the window's, objects shown as they play,
        // the blank placeholder of an empty caption emptied again.
        BuildPageObjects(*window, text, false);
    } catch (...) {
        // If the builder fails, the half-built window is deleted before the error is passed on.
        delete window;
        throw;
    }
    window->SetPosition(poDesktopCenter);
    window->LastWidth = -1;
    return window;
}

void ShowPreviewModal(TAutoRunForm* window)
{
    // The QPointer becomes null if the window deletes itself during ShowModal, and deleting null
    // does nothing, so both paths can delete safely.
    QPointer<TAutoRunForm> shown = window;
    try {
        shown->ShowModal();
    } catch (...) {
        delete shown.data();
        throw;
    }
    delete shown.data();
}
