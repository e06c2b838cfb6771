#include "objects/ObjectKinds.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "classlib/Application.h"
#include "objects/MyALabel.h"
#include "objects/MyALinkLabel.h"
#include "objects/MyAScrollText.h"
#include "objects/MyAText.h"
#include "objects/MyImageButton.h"
#include "objects/MyMemo.h"
#include "objects/MyRichTextBox.h"
#include "objects/Converters.h"
#include "objects/ObjectBehaviour.h"
#include "objects/ObjectClones.h"
#include "objects/ObjectFactories.h"

namespace {

// The text accessors of the kinds. Each casts to the one class it serves and leaves any other
// control alone, so a row can never act on an object of another kind.

// Labels, buttons and inputs keep their caption or text as the control's own text.
AnsiString ControlText(const TControl& c) { return c.Text(); }
void SetControlText(TControl& c, const AnsiString& text) { c.SetText(text); }

AnsiString ImageButtonCaption(const TControl& c)
{
    auto* button = dynamic_cast<const TMyImageButton*>(&c);
    return button ? button->Caption() : AnsiString();
}
void SetImageButtonCaption(TControl& c, const AnsiString& text)
{
    if (auto* button = dynamic_cast<TMyImageButton*>(&c))
        button->SetCaption(text);
}

// The anti-aliased text kinds keep their lines in their text settings and repaint on demand.
template <class C>
AnsiString PackLines(const TControl& c)
{
    auto* object = dynamic_cast<const C*>(&c);
    return object ? object->Text().Lines.Text() : AnsiString();
}
template <class C>
void SetPackLines(TControl& c, const AnsiString& text)
{
    if (auto* object = dynamic_cast<C*>(&c)) {
        object->Text().Lines.SetText(text);
        object->update();
    }
}

// The memo and the rich text keep their lines in their editor.
template <class C>
AnsiString EditorLines(const TControl& c)
{
    auto* object = dynamic_cast<const C*>(&c);
    return object ? object->Lines().Text() : AnsiString();
}
template <class C>
void SetEditorLines(TControl& c, const AnsiString& text)
{
    if (auto* object = dynamic_cast<C*>(&c)) {
        TStrings lines;
        lines.SetText(text);
        object->SetLines(lines);
    }
}

using T = TPlayTrim;
using B = TBackText;
constexpr unsigned kTextViewer = nlTextViewer, kPicture = nlPicture, kMedia = nlMedia, kLoad = nlLoadTarget;

// In code order. The player's trim keeps what the stored form needs: labels and inputs lose their
// blanks, texts that hold lines keep their layout unless they are nothing but blanks.
const TObjectKindInfo kKinds[] = {
    {okLabel, "Label", "TMLabel", false, kTextViewer, T::Trim, B::CaptionBack, false, ControlText, SetControlText,
     CreateNewLabel, CloneLabel},
    {okButton, "Button", "TMButton", false, 0, T::Trim, B::None, false, ControlText, SetControlText,
     CreateNewButton, CloneButton},
    {okImageButton, "ImageButton", "TMImageButton", false, 0, T::EmptyIfBlank, B::None, false, ImageButtonCaption,
     SetImageButtonCaption, CreateNewImageButton, CloneImageButton},
    {okImage, "Image", "TMImage", false, kPicture | kLoad, T::None, B::None, false, nullptr, nullptr,
     CreateNewImage, CloneImage},
    {okMediaPlayer, "MediaPlayer", "TMMediaPlayer", true, kMedia | kLoad, T::None, B::None, true,
     nullptr, nullptr, CreateNewMediaPlayer, CloneMediaPlayer},
    {okRichText, "RichText", "TMRichTextBox", true, kLoad, T::EmptyIfBlank, B::None, true,
     EditorLines<TMyRichTextBox>, SetEditorLines<TMyRichTextBox>, CreateNewRichText, CloneRichText},
    {okBrowser, "Browser", "TMPHtml", false, kLoad, T::None, B::None, false, nullptr, nullptr,
     CreateNewBrowser, CloneBrowser},
    {okScrollText, "ScrollText", "TMScrollText", false, kTextViewer | kLoad, T::EmptyIfBlank, B::TextBack, false,
     PackLines<TMyAScrollText>, SetPackLines<TMyAScrollText>, CreateNewScrollText, CloneScrollText},
    {okAvi, "Avi", "TMAvi", false, kLoad, T::None, B::None, false, nullptr, nullptr, CreateNewAvi, CloneAvi},
    {okALabel, "ALabel", "TMALabel", false, kTextViewer, T::Trim, B::CaptionBack, false, ControlText, SetControlText,
     CreateNewALabel, CloneALabel},
    {okALinkLabel, "ALinkLabel", "TMALinkLabel", false, kTextViewer, T::EmptyIfBlank, B::CaptionBack, false,
     ControlText, SetControlText, CreateNewALinkLabel, CloneALinkLabel},
    {okEdit, "Edit", "TMEdit", false, 0, T::Trim, B::None, false, ControlText, SetControlText,
     CreateNewEdit, CloneEdit},
    {okMemo, "Memo", "TMMemo", true, kTextViewer | kLoad, T::EmptyIfBlank, B::TextBack, true, EditorLines<TMyMemo>,
     SetEditorLines<TMyMemo>, CreateNewMemo, CloneMemo},
    {okText, "Text", "TMText", false, kTextViewer | kLoad, T::EmptyIfBlank, B::TextBack, false, PackLines<TMyAText>,
     SetPackLines<TMyAText>, CreateNewText, CloneText},
    {okRadioButton, "RadioButton", "TMRadioButton", false, 0, T::Trim, B::None, false, ControlText, SetControlText,
     CreateNewRadioButton, CloneRadioButton},
    {okCheckBox, "CheckBox", "TMCheckBox", false, 0, T::Trim, B::None, false, ControlText, SetControlText,
     CreateNewCheckBox, CloneCheckBox},
    {okSlideShow, "SlideShow", "TMSlideShow", true, kMedia | kLoad, T::None, B::None, true,
     nullptr, nullptr, CreateNewSlideShow, CloneSlideShow},
    {okFlash, "Flash", "TMPFlash", false, kLoad, T::None, B::None, false, nullptr, nullptr, CreateNewFlash, CloneFlash},
    {okBevel, "Bevel", "TMBevel", false, 0, T::None, B::None, false, nullptr, nullptr, CreateNewBevel, CloneBevel},
    {okDropDownList, "DropDownList", "TMDropDownList", true, 0, T::None, B::None, true, nullptr, nullptr,
     CreateNewDropDownList, CloneDropDownList},
    {okListBox, "ListBox", "TMListBox", true, 0, T::None, B::None, true, nullptr, nullptr,
     CreateNewListBox, CloneListBox},
};

// The order in which a control is tested against the kind classes. The picture object comes before
// the general picture test, which it would pass too.
constexpr TObjectKind kTestedBeforePictures[] = {okButton, okLabel, okALabel, okALinkLabel, okImage};
constexpr TObjectKind kTestedAfterPictures[] = {
    okImageButton, okEdit, okMemo, okMediaPlayer, okSlideShow, okAvi, okRichText, okBrowser,
    okScrollText, okCheckBox, okRadioButton, okText, okFlash, okBevel, okListBox, okDropDownList,
};

}  // namespace

std::span<const TObjectKindInfo> ObjectKindTable() { return kKinds; }

const TObjectKindInfo* KindInfo(TObjectKind kind)
{
    for (const TObjectKindInfo& info : kKinds)
        if (info.Code == kind)
            return &info;
    return nullptr;
}

const TObjectKindInfo* KindInfoOfClass(const AnsiString& className)
{
    for (const TObjectKindInfo& info : kKinds)
        if (className == info.ClassName)
            return &info;
    return nullptr;
}

AnsiString KindWord(TObjectKind kind)
{
    const TObjectKindInfo* info = KindInfo(kind);
    return info ? info->Word : "";
}

namespace {

// Classes are tested by name, so a kind is known here whichever object classes the program links.
TObjectKind KindOfClass(const TComponent* control)
{
    for (TObjectKind kind : kTestedBeforePictures)
        if (control->InheritsFrom(KindInfo(kind)->ClassName))
            return kind;
    // Any other picture control of the class library: the page's own pictures.
    if (control->InheritsFrom("TImage"))
        return okPageImage;
    for (TObjectKind kind : kTestedAfterPictures)
        if (control->InheritsFrom(KindInfo(kind)->ClassName))
            return kind;
    return okNone;
}

}  // namespace

TObjectKind ObjectKindOf(const TComponent* control)
{
    if (!control)
        return okNone;
    // The kind follows from the chain of class names alone, which every object of a class shares:
    // it is worked out once per chain (per thread, so no lock is needed). The chain's names are
    // compared too, for a chain that is not a class's own (kept by its object) may reuse an address.
    struct TKnown {
        std::vector<AnsiString> Chain;
        TObjectKind Kind = okNone;
    };
    thread_local std::unordered_map<const void*, TKnown> kindOfChain;
    const std::vector<AnsiString>& chain = control->ClassChain();
    auto it = kindOfChain.find(&chain);
    if (it != kindOfChain.end() && it->second.Chain == chain)
        return it->second.Kind;
    const TObjectKind kind = KindOfClass(control);
    kindOfChain[&chain] = TKnown{chain, kind};
    return kind;
}

void PrepareKindForPlay(TControl& object)
{
    const TObjectKindInfo* info = KindInfo(ObjectKindOf(&object));
    if (!info)
        return;
    if (info->GetText && info->PlayTrim != TPlayTrim::None) {
        const AnsiString text = info->GetText(object);
        const AnsiString trimmed = Trim(text);
        if (info->PlayTrim == TPlayTrim::Trim && trimmed != text)
            info->SetText(object, trimmed);
        else if (info->PlayTrim == TPlayTrim::EmptyIfBlank && trimmed.empty() && !text.empty())
            info->SetText(object, "");
    }
    if (info->PlayBack != TBackText::None) {
        if (auto* behaviour = dynamic_cast<TObjectBehaviour*>(&object)) {
            AnsiString& back = info->PlayBack == TBackText::CaptionBack ? behaviour->CaptionBack : behaviour->TextBack;
            back = info->GetText(object);
        }
    }
    if (info->ShownWhenPlaced)
        object.SetVisible(true);
}

AnsiString GetExeFolder()
{
    AnsiString path = ExeName();
    std::replace(path.begin(), path.end(), '/', '\\');
    const size_t slash = path.rfind('\\');
    return slash == AnsiString::npos ? AnsiString() : path.substr(0, slash);
}
