/*
 * Reads a compressed page-template file and rebuilds the current page from it. LoadPageTemplate
 * takes the template's first block of key lines and applies it to a copy of the page's settings.
 * That copy is written back only once every key has been applied. The page is then given a new
 * design form, and each object block that follows is passed to PlaceBlock. PlaceBlock sends each
 * block to its own reader by class name, or diverts it into the form's page-picture holders.
 * Otherwise it makes the read control a child of the form, prepares it with PrepareTemplateObject,
 * and hands it to the session for its handle and name lists.
 */
#include "designer/LoadPageTemplate.h"

#include <memory>

#include "classlib/ComponentText.h"
#include "classlib/SysUtils.h"
#include "objects/MyAScrollText.h"
#include "objects/MyFlash.h"
#include "objects/MyHtml.h"
#include "objects/MyImage.h"
#include "objects/MyImageG.h"
#include "objects/ObjectBehaviour.h"
#include "objects/ObjectKinds.h"
#include "platform/Files.h"
#include "player/PagePictures.h"
#include "project/DesignerState.h"
#include "project/PageLimits.h"
#include "project/PageTemplate.h"
#include "project/TemplateFiles.h"

namespace {

// Whitespace alone counts as blank, so a caption of "   " is treated like an empty one.
bool IsBlank(const AnsiString& text) { return Trim(text).empty(); }

// What an object read from a template needs before it gets its handle: its kept texts, its GIF and
// scrolling still, its window shown. Captions stored as the one-blank placeholder stay as read.
void PrepareTemplateObject(TControl& object)
{
    const TObjectKind kind = ObjectKindOf(&object);
    const TObjectKindInfo* info = KindInfo(kind);
    auto* behaviour = dynamic_cast<TObjectBehaviour*>(&object);
    // Kinds without kind info, or without a GetText, yield an empty text.
    const AnsiString text = info && info->GetText ? info->GetText(object) : AnsiString();
    switch (kind) {
    case okLabel:
    case okALabel:
    case okALinkLabel:
        if (behaviour)
            behaviour->CaptionBack = text;
        break;
    case okImage:
        // The reference cast throws std::bad_cast if an object of this kind is not a TMyImage.
        dynamic_cast<TMyImage&>(object).PlayGif = false;
        break;
    case okScrollText:
        dynamic_cast<TMyAScrollText&>(object).DDesign = false;
        // Scroll text also keeps its text, like plain text, so control falls through.
        [[fallthrough]];
    case okText:
        if (behaviour)
            behaviour->TextBack = text;
        break;
    case okMemo:
        object.SetVisible(true);
        if (behaviour)
            behaviour->TextBack = text;
        break;
    case okEdit:
        // A blank edit text is stored as empty, but only when the kind info can set text.
        if (IsBlank(text) && info->SetText)
            info->SetText(object, "");
        break;
    case okRichText:
    case okSlideShow:
    case okMediaPlayer:
        object.SetVisible(true);
        break;
    default:
        break;
    }
}

// The page's own pictures go into the design form's holders; false for any other block.
bool PlacePagePicture(TForm& form, TComponent& read, const AnsiString& className)
{
    auto* picture = dynamic_cast<TMyImageG*>(&read);
    // Only TMyImageG objects read under the class name TImage or TMyImageG can be page pictures.
    if (!picture || !(SameText(className, "TImage") || SameText(className, "TMyImageG")))
        return false;
    const AnsiString name = read.Name();
    if (SameText(name, "ShapeImageBmp"))
        return true;  // made again from the shape picture
    // BackImage and ShapeImage match in any letter case; PageIconImage matches only exactly.
    if (!SameText(name, "BackImage") && name != "PageIconImage" && !SameText(name, "ShapeImage"))
        return false;
    // If the form has no holder of this name, nothing is copied, but the block is still consumed.
    if (auto* target = dynamic_cast<TMyImageG*>(form.FindComponent(name)))
        CopyPagePicture(*target, *picture);
    if (name == "PageIconImage") {
        const TGraphic* icon = picture->Picture().Graphic();
        try {
            if (icon && !icon->Empty())
                form.setWindowIcon(QIcon(QPixmap::fromImage(icon->Image())));
        } catch (const Exception&) {
            // An icon that cannot be decoded leaves the form's icon.
        }
    }
    return true;
}

void PlaceBlock(IDesignerSession& session, A_CForm& page, TForm& form, TStrings& block, const AnsiString& className)
{
    TControl* object = nullptr;
    if (className == "TMPFlash") {
        object = ReadFlashRecord(block, form, false, session.ProjectFolder());
    } else if (className == "TMPHtml") {
        object = ReadHtmlRecord(block, form, false);
    } else if (className == "TMHtml") {
        return;
    } else {
        // The unique_ptr owns the read component until it is known to be a placeable control; page
        // pictures and non-controls are freed on return.
        std::unique_ptr<TComponent> read(TextToComponent(block.Text()));
        if (PlacePagePicture(form, *read, className))
            return;
        object = dynamic_cast<TControl*>(read.get());
        if (!object)
            return;  // a component that is no control has no place on a page
        // Ownership passes to the form through InsertComponent.
        read.release();
        form.InsertComponent(object);
        object->SetParent(&form);
        PrepareTemplateObject(*object);
    }
    if (!object)
        return;
    // Only the Flash and HTML records, which bypass PrepareTemplateObject, are shown here.
    if (className == "TMPFlash" || className == "TMPHtml")
        object->SetVisible(true);
    session.AddPageObject(page, *object);
}

}  // namespace

void LoadPageTemplate(IDesignerSession& session, const AnsiString& path)
{
    A_CForm* page = session.CurrentPage();
    if (!page || !platform::FileExists(path))
        return;
    const TStrings lines = LoadCompressedText(path);
    int from = 0;
    // When the file has no key block, the page settings stay untouched; a new form is still made
    // below, but no objects are placed.
    const auto keys = NextPageBlock(lines, from);
    if (keys)
        CheckPageObjectCount(lines.Text(), page->PageName, path);
    if (keys) {
        // Read into a copy first: a value that cannot be read leaves the page as it was.
        TPageSettings settings;
        CopyPageSettings(settings, *page);
        // Shape and border are fixed whatever the template says, and FormBorderStyle lines are
        // filtered out before the keys are applied.
        settings.PageShape = "Normal";
        settings.BorderStyle = "Single";
        std::vector<TTemplateKeyLine> applied;
        for (const TTemplateKeyLine& line : *keys)
            if (line.Key != "FormBorderStyle")
                applied.push_back(line);
        ApplyTemplateKeys(settings, applied);
        // Caption is set again from the raw keys; if the template has several Caption lines, the
        // last one wins.
        for (const TTemplateKeyLine& line : *keys)
            if (line.Key == "Caption")
                settings.Caption = line.Value;
        // A template with no start action gets "None", with its files, parameter and close flag
        // reset to match.
        if (IsBlank(settings.StartAction)) {
            settings.StartAction = "None";
            settings.Files.clear();
            settings.Parameter.clear();
            settings.Closeb = "False";
        }
        // The page keeps its names.
        settings.PageName = page->PageName;
        settings.TabName = page->TabName;
        CopyPageSettings(*page, settings);
    }
    TForm* form = session.NewDesignForm(*page);
    if (!form || !keys)
        return;
    // The form is repainted after each block, so objects appear as they are placed.
    ForEachObjectBlock(lines, [&](TStrings& block, const AnsiString& className) {
        PlaceBlock(session, *page, *form, block, className);
        form->repaint();
    });
}
