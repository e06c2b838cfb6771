/*
 * Checks how components are sorted into object kinds: ObjectKindOf reads a component's class
 * chain, most derived name first, and returns a kind code, KindWord turns a code into its word,
 * and GetExeFolder cuts the folder out of the name given to SetExeName. TChain lets the first test
 * feed in chains of classes that are not built, while the second test builds real controls. The
 * folder test sets the program name back to empty at its end, so later tests do not see its last
 * case.
 */
#include "objects/ObjectKinds.h"

#include <gtest/gtest.h>

#include "WidgetShots.h"
#include "classlib/Application.h"
#include "classlib/Forms.h"
#include "objects/CustomHintLabel.h"
#include "objects/MyButton.h"
#include "objects/MyLabel.h"
#include "tests/support/TestApp.h"

namespace {

// A component of any class chain, most derived first, as classes not built yet will have it.
class TChain : public TComponent {
public:
    // The chain must hold at least one name, because ClassName reads its front.
    explicit TChain(std::vector<AnsiString> chain) : TComponent(nullptr), chain_(std::move(chain)) {}
    AnsiString ClassName() const override { return chain_.front(); }
    // ObjectKindOf reads this list rather than the C++ type, as the TMyOwnButton row shows: its
    // own name is no kind class, but a name further down is.
    const std::vector<AnsiString>& ClassChain() const override { return chain_; }

private:
    std::vector<AnsiString> chain_;
};

// The TMImage row also carries TImage further down yet gives okImage, so a kind class nearer the
// front wins over the plain picture class, which on its own gives okPageImage.
TEST(ObjectKinds, EveryKindClassAndItsDescendantsGiveTheirCode)
{
    const struct {
        std::vector<AnsiString> Chain;
        TObjectKind Kind;
    } cases[] = {
        {{"TMLabel", "TMyLabel", "TLabel", "TCustomLabel", "TGraphicControl", "TControl"}, okLabel},
        {{"TMButton", "TMyButton", "TButton", "TWinControl", "TControl"}, okButton},
        {{"TMImageButton", "TMyImageButton", "TCustomControl"}, okImageButton},
        {{"TMImage", "TMyImage", "TImage", "TGraphicControl"}, okImage},
        {{"TMMediaPlayer", "TMyMediaPlayer"}, okMediaPlayer},
        {{"TMRichTextBox", "TMyRichTextBox"}, okRichText},
        {{"TMPHtml", "TMyPHtmlG", "TPanel"}, okBrowser},
        {{"TMScrollText", "TMyAScrollText"}, okScrollText},
        {{"TMAvi", "TMyAviG"}, okAvi},
        {{"TMALabel", "TMyALabel", "TAALabel"}, okALabel},
        {{"TMALinkLabel", "TMyALinkLabel", "TAALinkLabel", "TAALabel"}, okALinkLabel},
        {{"TMEdit", "TMyEdit"}, okEdit},
        {{"TMMemo", "TMyMemo"}, okMemo},
        {{"TMText", "TMyAText"}, okText},
        {{"TMRadioButton", "TMyRadioButton"}, okRadioButton},
        {{"TMCheckBox", "TMyCheckBox"}, okCheckBox},
        {{"TMSlideShow", "TMySlideShow"}, okSlideShow},
        {{"TMPFlash", "TMyPFlash", "TPanel"}, okFlash},
        {{"TMBevel", "TMyBevel"}, okBevel},
        {{"TMDropDownList", "TMyDropDownList"}, okDropDownList},
        {{"TMListBox", "TMyListBox"}, okListBox},
        // Page pictures and plain picture controls.
        {{"TMyImageG", "TImage", "TGraphicControl"}, okPageImage},
        {{"TImage", "TGraphicControl"}, okPageImage},
        // A class derived from a kind class is of that kind.
        {{"TMyOwnButton", "TMButton", "TMyButton"}, okButton},
        // The run-time web view and Flash classes and plain controls are no object.
        {{"TMHtml", "TMyHtmlG"}, okNone},
        {{"TMFlash", "TMyShockwaveFlash"}, okNone},
        {{"TButton", "TWinControl"}, okNone},
        {{"TMyLabel", "TLabel"}, okNone},  // the component class alone is not the kind class
    };
    for (const auto& c : cases) {
        TChain control(c.Chain);
        // The most derived name is streamed so that a failing row can be told apart.
        EXPECT_EQ(ObjectKindOf(&control), c.Kind) << c.Chain.front();
    }
    // A null component is allowed and has no kind.
    EXPECT_EQ(ObjectKindOf(nullptr), okNone);
}

TEST(ObjectKinds, TheBuiltKindClassesAreRecognised)
{
    // Real controls are made here, so the test application is set up first.
    TestApp();
    TMLabel label(nullptr);
    TMButton button(nullptr);
    TCustomHintLabel holder(nullptr);
    TForm form(nullptr);
    EXPECT_EQ(ObjectKindOf(&label), okLabel);
    EXPECT_EQ(ObjectKindOf(&button), okButton);
    // A hint label and a form are built classes that have no kind.
    EXPECT_EQ(ObjectKindOf(&holder), okNone);
    EXPECT_EQ(ObjectKindOf(&form), okNone);
}

TEST(ObjectKinds, KindWords)
{
    // Code 10, okNone and okPageImage all give an empty word; every other kind's word is its name
    // without the ok prefix.
    const std::pair<TObjectKind, const char*> words[] = {
        {okNone, ""},           {okLabel, "Label"},           {okButton, "Button"},
        {okImageButton, "ImageButton"}, {okImage, "Image"},   {okMediaPlayer, "MediaPlayer"},
        {okRichText, "RichText"}, {okBrowser, "Browser"},     {okScrollText, "ScrollText"},
        {okAvi, "Avi"},         {TObjectKind(10), ""},        {okALabel, "ALabel"},
        {okALinkLabel, "ALinkLabel"}, {okEdit, "Edit"},       {okMemo, "Memo"},
        {okText, "Text"},       {okRadioButton, "RadioButton"}, {okCheckBox, "CheckBox"},
        {okSlideShow, "SlideShow"}, {okPageImage, ""},        {okFlash, "Flash"},
        {okBevel, "Bevel"},     {okDropDownList, "DropDownList"}, {okListBox, "ListBox"},
    };
    for (const auto& [kind, word] : words)
        EXPECT_EQ(KindWord(kind), word) << int(kind);
    // The kind is stored in one byte.
    EXPECT_EQ(sizeof(TObjectKind), 1u);
}

TEST(ObjectKinds, ExeFolderIsTheProgramNameCutBeforeItsLastBackslash)
{
    // Forward slashes count as separators and come back as backslashes, as the third row shows; a
    // name with no separator, or with only one at the front, gives an empty folder.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Menu\\Disc\\autorun.exe", "C:\\Menu\\Disc"},
        {"D:\\autorun.exe", "D:"},
        {"/media/cdrom/menu/autorun.exe", "\\media\\cdrom\\menu"},
        {"/autorun.exe", ""},
        {"autorun.exe", ""},
    };
    for (const auto& [program, folder] : cases) {
        SetExeName(program);
        EXPECT_EQ(GetExeFolder(), folder) << program;
    }
    // The program name is emptied again so other tests start without one.
    SetExeName("");
}

}  // namespace
