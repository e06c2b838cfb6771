#include "player/PageObjects.h"

#include <memory>

#include "classlib/ComponentText.h"
#include "classlib/StdImage.h"
#include "classlib/SysUtils.h"
#include "objects/MyFlash.h"
#include "objects/MyHtml.h"
#include "objects/MyImageG.h"
#include "objects/MyMediaPlayerG.h"
#include "objects/ObjectKinds.h"
#include "player/AutoRunForm.h"
#include "player/PagePictures.h"
#include "project/BoundedInflate.h"
#include "project/FileHelpers.h"
#include "project/ProjectText.h"

namespace {

// The class name in a block's header line: the text after its first ":", trimmed.
AnsiString BlockClassName(const AnsiString& header)
{
    AnsiString line;
    StripLineBreaks(header, line);
    const size_t colon = line.find(':');
    return colon == AnsiString::npos ? AnsiString() : Trim(line.substr(colon + 1));
}

void PlaceBlock(TAutoRunForm& window, std::vector<AnsiString> block, bool mainPage)
{
    RemoveEventLines(block);
    if (block.empty())
        return;
    const AnsiString className = BlockClassName(block.front());
    TStrings text;
    text.Lines = std::move(block);
    // Web views and Flash movies are stored as records of their own and become the real controls
    // here, or their placeholders with an install notice; a stored run-time web view is skipped.
    const TProgramBuild build =
        window.Session().Mode == TPageWindowMode::Player ? TProgramBuild::Player : TProgramBuild::Designer;
    if (className == "TMPFlash") {
        ReadFlashRecord(text, window, true, window.GetBaseFolder(), build)->SetVisible(true);
        return;
    }
    if (className == "TMPHtml") {
        // The engine loads once the page is on the screen.
        ReadHtmlRecord(text, window, true, build, TWebEngineStart::Later)->SetVisible(true);
        return;
    }
    if (className == "TMHtml")
        return;

    // A picture past the bounds leaves its object empty and is named once the page shows; the
    // rest of the page does not depend on it.
    std::unique_ptr<TComponent> read(TextToComponent(text.Text(), nullptr, [](const TComponent& c, const AnsiString& reason) {
        SayPictureNotShown(c.Name(), reason);
    }));
    const AnsiString name = read->Name();
    auto* picture = dynamic_cast<TMyImageG*>(read.get());
    const bool holderClass = SameText(className, "TMyImageG");
    if (holderClass && picture && name == "BackImage") {
        CopyPagePicture(*window.BackImage, *picture);
        return;
    }
    if (holderClass && picture && name == "PageIconImage") {
        if (TGraphic* icon = picture->Picture().Graphic(); icon && !icon->Empty()) {
            window.PageIconImage->SetPicture(picture->Picture());
            window.PageIconImage->SetPageName(picture->PageName());
            try {
                window.setWindowIcon(QIcon(QPixmap::fromImage(icon->Image())));
            } catch (const Exception&) {
                // A page icon that cannot be decoded leaves the window's icon as it is.
            }
        } else if (!mainPage && window.Session().MainWindow) {
            window.setWindowIcon(window.Session().MainWindow->windowIcon());
        }
        return;
    }
    if (holderClass && picture && SameText(name, "ShapeImage")) {
        CopyPagePicture(*window.ShapeImage, *picture);
        return;
    }
    if (SameText(name, "ShapeImageBmp") && (SameText(className, "TImage") || (holderClass && picture))) {
        // The working bitmap of the shape is made afresh from ShapeImage at every resize. The main
        // page keeps a stored one; on other pages it would only be a hidden object without use.
        if (mainPage && picture)
            CopyPagePicture(*window.ShapeImageBmp, *picture);
        return;
    }
    auto* object = dynamic_cast<TControl*>(read.get());
    if (!object)
        return;  // a component that is no control has no place on a page
    read.release();
    object->SetParent(&window);
    // Keeps the texts an object was loaded with, for the hover handlers to restore, and drops
    // texts that are only blanks.
    PrepareKindForPlay(*object);
}

}  // namespace

AnsiString InflatePageData(const TMemoryStream& data, const AnsiString& pageName)
{
    try {
        return InflateBounded(data.Bytes(), kMaxPageTextSize);
    } catch (Exception& e) {
        e.Message += Format(" in the objects of the page \"%s\"", {pageName});
        throw;
    }
}

void BuildPageObjects(TAutoRunForm& window, const AnsiString& objectText, bool mainPage)
{
    // The lines are walked in place, up to the first NUL as a line list reads them: only the lines
    // of a block are ever copied, so a text of many empty lines costs no more than its bytes.
    const std::string_view text(objectText.data(), std::min(objectText.find('\0'), objectText.size()));
    TLineReader lines(text);
    bool open = false;
    size_t start = 0;  // where the last "object" line begins
    for (std::string_view line; lines.Next(line);) {
        const size_t at = size_t(line.data() - text.data());
        if (line.substr(0, 6) == "object") {
            open = true;
            start = at;
            continue;
        }
        if (line.substr(0, 3) != "end" || !open)
            continue;
        open = false;
        std::vector<AnsiString> block;
        TLineReader blockLines(text.substr(start, at + line.size() - start));
        for (std::string_view blockLine; blockLines.Next(blockLine);)
            block.emplace_back(blockLine);
        PlaceBlock(window, block, mainPage);
        window.repaint();
    }
}

AnsiString PageNameOf(const TControl* control)
{
    if (auto* holder = dynamic_cast<const TMyImageG*>(control))
        return holder->PageName();
    if (auto* sound = dynamic_cast<const TMyMediaPlayerG*>(control))
        return sound->PageName;
    if (auto* object = dynamic_cast<const TObjectBehaviour*>(control))
        return object->PageName;
    return {};
}
