/*
 * Checks the table of object kinds: one TObjectKindInfo row per kind, holding its code, word,
 * class name, holder and shown flags, name-list bits, text getter and setter, and which back text
 * the player keeps. The fixture registers the component classes before each test, so FindClass can
 * build a kind class from the name in its row. The tests walk the rows for order and lookup, build
 * each registered class and compare it with its row, check each kind's name-list bits, and trace
 * what PrepareKindForPlay does to stored texts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "classlib/ComponentText.h"
#include "classlib/Forms.h"
#include "classlib/StdLabel.h"
#include "objects/ComponentClasses.h"
#include "objects/MyALabel.h"
#include "objects/MyALinkLabel.h"
#include "objects/MyAScrollText.h"
#include "objects/MyAText.h"
#include "objects/MyImageButton.h"
#include "objects/MyMemo.h"
#include "objects/MyRichTextBox.h"
#include "objects/ObjectKinds.h"
#include "tests/support/TestApp.h"

namespace {

class KindTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        // The class list is filled only while it is empty, so running SetUp before every test does
        // not add its classes a second time.
        if (TAllComponentClass.empty())
            InitComponentClasses();
        RegisterComponentClasses(TAllComponentClass);
    }
};

TEST_F(KindTable, RowsAreInCodeOrderAndFindableByCodeAndExactClassName)
{
    // Because this starts at 0, the first row's code must be at least 1, so okNone has no row.
    int previous = 0;
    for (const TObjectKindInfo& info : ObjectKindTable()) {
        EXPECT_GT(int(info.Code), previous) << info.Word;
        previous = info.Code;
        // The lookups must hand back the row itself, not a copy, so the addresses are compared.
        EXPECT_EQ(KindInfo(info.Code), &info);
        EXPECT_EQ(KindInfoOfClass(info.ClassName), &info);
        EXPECT_EQ(KindWord(info.Code), info.Word);
    }
    // One row for each of the 21 kinds listed in the name-list test below.
    EXPECT_EQ(ObjectKindTable().size(), 21u);
    for (int code : {0, 10, 19, 24, 255})
        EXPECT_EQ(KindInfo(TObjectKind(code)), nullptr) << code;
    // Class texts compare exactly; the run-time web view and Flash classes have no row.
    for (const char* name : {"tmlabel", "TMLabel ", "TMyLabel", "TMHtml", "TMFlash", "TForm", ""})
        EXPECT_EQ(KindInfoOfClass(name), nullptr) << name;
}

// Every kind class that the programs register is an object of its row's kind, and the row says
// truly whether it has a window of its own: made without an owner, it then sits on a hidden form.
TEST_F(KindTable, RegisteredKindClassesMatchTheirRows)
{
    int matched = 0;
    for (const TObjectKindInfo& info : ObjectKindTable()) {
        const TComponentClass* cls = FindClass(info.ClassName);
        if (!cls)
            continue;  // a kind whose class this build does not carry yet
        ++matched;
        // It is made without an owner, so a holder kind shows whether it supplies its own parent.
        std::unique_ptr<TComponent> made(cls->Create(nullptr));
        EXPECT_EQ(ObjectKindOf(made.get()), info.Code) << info.ClassName;
        auto* control = dynamic_cast<TControl*>(made.get());
        ASSERT_NE(control, nullptr) << info.ClassName;
        EXPECT_EQ(control->Parent() != nullptr, info.Holder) << info.ClassName;
        // ShownWhenPlaced must be true exactly for holder rows whose made control starts hidden.
        EXPECT_EQ(control->Visible() == false && info.Holder, info.ShownWhenPlaced) << info.ClassName;
    }
    // At most two of the 21 rows may lack a registered class.
    EXPECT_GE(matched, 19);
}

TEST_F(KindTable, NameListsFollowWhatEachKindCanShowOrLoad)
{
    const struct {
        TObjectKind Kind;
        unsigned Lists;
    } cases[] = {
        {okLabel, nlTextViewer},
        {okALabel, nlTextViewer},
        {okALinkLabel, nlTextViewer},
        {okText, nlTextViewer | nlLoadTarget},
        {okScrollText, nlTextViewer | nlLoadTarget},
        {okMemo, nlTextViewer | nlLoadTarget},
        {okRichText, nlLoadTarget},
        {okImage, nlPicture | nlLoadTarget},
        {okAvi, nlLoadTarget},
        {okBrowser, nlLoadTarget},
        {okFlash, nlLoadTarget},
        {okMediaPlayer, nlMedia | nlLoadTarget},
        {okSlideShow, nlMedia | nlLoadTarget},
        {okButton, 0},
        {okImageButton, 0},
        {okEdit, 0},
        {okCheckBox, 0},
        {okRadioButton, 0},
        {okBevel, 0},
        {okDropDownList, 0},
        {okListBox, 0},
    };
    // Each listed kind must have a row, because KindInfo's result is dereferenced without a check.
    for (const auto& c : cases)
        EXPECT_EQ(KindInfo(c.Kind)->NameLists, c.Lists) << KindWord(c.Kind);
}

// What the player does to a stored object's text when it places it: blanks written for empty texts
// go, labels and inputs lose their padding, texts with lines keep theirs.
TEST_F(KindTable, PlacingForPlayTrimsEachKindsTextByItsRule)
{
    // Where the back text stays empty, the kind does not keep the placed text as a back text;
    // TMALinkLabel and TMImageButton keep padded captions, and TMText, TMScrollText, TMMemo and
    // TMRichTextBox lose only texts that are all blank.
    const struct {
        const char* Class;
        AnsiString Stored;
        AnsiString Placed;
        AnsiString Back;  // CaptionBack or TextBack afterwards, where the kind keeps one
    } cases[] = {
        {"TMLabel", " ", "", ""},
        {"TMLabel", "  Hello  ", "Hello", "Hello"},
        {"TMALabel", " Hi ", "Hi", "Hi"},
        {"TMALinkLabel", "   ", "", ""},
        {"TMALinkLabel", " Go ", " Go ", " Go "},
        {"TMButton", " OK ", "OK", ""},
        {"TMEdit", " ", "", ""},
        {"TMCheckBox", " Agree", "Agree", ""},
        {"TMRadioButton", "Yes ", "Yes", ""},
        {"TMImageButton", "  ", "", ""},
        {"TMImageButton", " Play ", " Play ", ""},
        {"TMText", " \r\n", "", ""},
        {"TMText", " a \r\n", " a \r\n", " a \r\n"},
        {"TMScrollText", "\t\r\n \r\n", "", ""},
        {"TMMemo", " \r\n", "", ""},
        {"TMMemo", "  line\r\n", "  line\r\n", "  line\r\n"},
        {"TMRichTextBox", " \r\n", "", ""},
    };
    for (const auto& c : cases) {
        const TObjectKindInfo* info = KindInfoOfClass(c.Class);
        ASSERT_NE(info, nullptr) << c.Class;
        // Each case gets a new page, and made is declared after it, so made is destroyed first
        // while its owner still exists.
        TForm page(nullptr);
        std::unique_ptr<TComponent> made(FindClass(c.Class)->Create(&page));
        auto& object = dynamic_cast<TControl&>(*made);
        info->SetText(object, c.Stored);
        // The setter must store the text untouched, so any change seen next comes from
        // PrepareKindForPlay.
        ASSERT_EQ(info->GetText(object), c.Stored) << c.Class;
        PrepareKindForPlay(object);
        EXPECT_EQ(info->GetText(object), c.Placed) << c.Class << " [" << c.Stored << "]";
        auto& behaviour = dynamic_cast<TObjectBehaviour&>(object);
        // The row's PlayBack chooses which of the two back texts of the behaviour is compared.
        const AnsiString& back = info->PlayBack == TBackText::CaptionBack ? behaviour.CaptionBack : behaviour.TextBack;
        EXPECT_EQ(back, c.Back) << c.Class << " [" << c.Stored << "]";
        // A kind marked as shown when placed must be visible afterwards; the others may be either.
        EXPECT_EQ(object.Visible() || !info->ShownWhenPlaced, true) << c.Class;
    }
}

TEST_F(KindTable, PlacingLeavesControlsOfNoKindAlone)
{
    TForm page(nullptr);
    TLabel plain(&page);
    plain.SetCaption("  kept  ");
    // TLabel has no row, so placing it leaves its padded caption as it was.
    PrepareKindForPlay(plain);
    EXPECT_EQ(plain.Caption(), "  kept  ");
}

}  // namespace
