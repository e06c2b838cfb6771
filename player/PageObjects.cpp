#include "player/PageObjects.h"

#include <memory>

#include "classlib/ComponentText.h"
#include "classlib/SysUtils.h"
#include "objects/MyALabel.h"
#include "objects/MyALinkLabel.h"
#include "objects/MyAScrollText.h"
#include "objects/MyAText.h"
#include "objects/MyAvi.h"
#include "objects/MyButton.h"
#include "objects/MyCheckBox.h"
#include "objects/MyDropDownList.h"
#include "objects/MyEdit.h"
#include "objects/MyFlash.h"
#include "objects/MyHtml.h"
#include "objects/MyImageButton.h"
#include "objects/MyImageG.h"
#include "objects/MyLabel.h"
#include "objects/MyListBox.h"
#include "objects/MyMemo.h"
#include "objects/MyRadioButton.h"
#include "objects/MyRichTextBox.h"
#include "player/AutoRunForm.h"
#include "project/BoundedInflate.h"
#include "project/FileHelpers.h"

namespace {

// Copies the stored picture holder into the window's holder of that name.
void CopyPicture(TMyImageG& target, const TMyImageG& read)
{
    target.SetPicture(read.Picture());
    target.SetAutoSize(read.AutoSize());
    target.SetStretch(read.Stretch());
    target.SetCenter(read.Center());
    target.SetBounds(target.Left(), target.Top(), read.Width(), read.Height());
    target.SetPageName(read.PageName());
}

// Keeps the texts an object was loaded with, for the hover handlers to restore, and drops texts
// that are only blanks.
void PrepareObject(TControl* object)
{
    auto trimmedEmpty = [](const AnsiString& text) { return Trim(text).empty(); };
    if (auto* label = dynamic_cast<TMyLabel*>(object)) {
        label->SetCaption(Trim(label->Caption()));
        label->CaptionBack = label->Caption();
    } else if (auto* aLabel = dynamic_cast<TMyALabel*>(object)) {
        aLabel->SetCaption(Trim(aLabel->Caption()));
        aLabel->CaptionBack = aLabel->Caption();
    } else if (auto* link = dynamic_cast<TMyALinkLabel*>(object)) {
        if (trimmedEmpty(link->Caption()))
            link->SetCaption("");
        link->CaptionBack = link->Caption();
    } else if (dynamic_cast<TMyButton*>(object) || dynamic_cast<TMyEdit*>(object) || dynamic_cast<TMyCheckBox*>(object) ||
               dynamic_cast<TMyRadioButton*>(object)) {
        object->SetText(Trim(object->Text()));
    } else if (auto* imageButton = dynamic_cast<TMyImageButton*>(object)) {
        if (trimmedEmpty(imageButton->Caption()))
            imageButton->SetCaption("");
    } else if (auto* text = dynamic_cast<TMyAText*>(object)) {
        if (trimmedEmpty(text->Text().Lines.Text()))
            text->Text().Lines.Clear();
        text->TextBack = text->Text().Lines.Text();
        text->update();
    } else if (auto* scroll = dynamic_cast<TMyAScrollText*>(object)) {
        if (trimmedEmpty(scroll->Text().Lines.Text()))
            scroll->Text().Lines.Clear();
        scroll->TextBack = scroll->Text().Lines.Text();
        scroll->update();
    } else if (auto* memo = dynamic_cast<TMyMemo*>(object)) {
        if (trimmedEmpty(memo->Lines().Text()))
            memo->SetLines(TStrings());
        memo->TextBack = memo->Lines().Text();
        memo->SetVisible(true);
    } else if (auto* rich = dynamic_cast<TMyRichTextBox*>(object)) {
        if (trimmedEmpty(rich->Lines().Text()))
            rich->SetLines(TStrings());
        rich->SetVisible(true);
    } else if (dynamic_cast<TMyListBox*>(object) || dynamic_cast<TMyDropDownList*>(object)) {
        object->SetVisible(true);
    }
}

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
        ReadHtmlRecord(text, window, true, build)->SetVisible(true);
        return;
    }
    if (className == "TMHtml")
        return;

    std::unique_ptr<TComponent> read(TextToComponent(text.Text()));
    const AnsiString name = read->Name();
    auto* picture = dynamic_cast<TMyImageG*>(read.get());
    const bool holderClass = SameText(className, "TMyImageG");
    if (holderClass && picture && name == "BackImage") {
        CopyPicture(*window.BackImage, *picture);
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
        CopyPicture(*window.ShapeImage, *picture);
        return;
    }
    if (SameText(name, "ShapeImageBmp") && (SameText(className, "TImage") || (holderClass && picture))) {
        // The working bitmap of the shape is made afresh from ShapeImage at every resize. The main
        // page keeps a stored one; on other pages it would only be a hidden object without use.
        if (mainPage && picture)
            CopyPicture(*window.ShapeImageBmp, *picture);
        return;
    }
    auto* object = dynamic_cast<TControl*>(read.get());
    if (!object)
        return;  // a component that is no control has no place on a page
    read.release();
    object->SetParent(&window);
    PrepareObject(object);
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
    TStrings lines;
    lines.SetText(objectText);
    int start = -1, end = -1;
    for (int i = 0; i < lines.Count(); ++i) {
        const AnsiString& line = lines.Lines[size_t(i)];
        if (line.compare(0, 6, "object") == 0)
            start = i;
        else if (line.compare(0, 3, "end") == 0)
            end = i;
        if (start < 0 || end < 0 || start >= end)
            continue;
        PlaceBlock(window, std::vector<AnsiString>(lines.Lines.begin() + start, lines.Lines.begin() + end + 1), mainPage);
        start = end = -1;
        window.repaint();
    }
}

AnsiString PageNameOf(const TControl* control)
{
    if (auto* holder = dynamic_cast<const TMyImageG*>(control))
        return holder->PageName();
    if (auto* object = dynamic_cast<const TObjectBehaviour*>(control))
        return object->PageName;
    return {};
}
