/*
 * Tests SnapToDesignGrid and CreateObjectOfKind. The grid table fixes rounding, negative values,
 * out-of-range steps and the integer ends. The Factories fixture creates each kind on one page
 * through a FakeDesignSite at (13, 3). It checks class, name, display name, owner, parent, snapped
 * position, visibility, tips and the single selector entry. Further tests check starting texts,
 * minimum sizes measured by rendering captions, tab stops, name numbering, input orders taken from
 * handled objects, and the site's own grid steps.
 */
#include "objects/ObjectFactories.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include <climits>
#include <functional>
#include <memory>

#include "classlib/Forms.h"
#include "objects/MyALabel.h"
#include "objects/MyALinkLabel.h"
#include "objects/MyAScrollText.h"
#include "objects/MyAText.h"
#include "objects/MyAvi.h"
#include "objects/MyButton.h"
#include "objects/MyCheckBox.h"
#include "objects/MyEdit.h"
#include "objects/MyFlash.h"
#include "objects/MyHtml.h"
#include "objects/MyImageButton.h"
#include "objects/MyLabel.h"
#include "objects/MyMemo.h"
#include "objects/MyRadioButton.h"
#include "objects/MyRichTextBox.h"
#include "objects/ObjectNames.h"
#include "tests/support/FakeDesignSite.h"
#include "tests/support/TestApp.h"

namespace {

// The expected values round up once the remainder reaches half the step in integer division. With
// step 8, a remainder of 4 goes up; with step 5, 2 goes up; with step 99, 49 goes up but 48 goes
// down.
TEST(GridPlacement, CoordinatesGoToTheNearerGridLineAndNeverFurtherThanOneStep)
{
    const struct {
        int Step;
        int Value;
        int Expected;
    } cases[] = {
        // Even steps: nearest line, a half step going up.
        {8, 0, 0}, {8, 3, 0}, {8, 4, 8}, {8, 11, 8}, {8, 12, 16}, {8, 13, 16}, {8, 16, 16},
        {2, 3, 4}, {2, 4, 4}, {2, 1, 2}, {2, 0, 0},
        // Odd steps: the last pixels before a line go to that line, not one step beyond it.
        {5, 1, 0}, {5, 2, 5}, {5, 3, 5}, {5, 4, 5}, {5, 7, 10}, {5, 9, 10},
        {99, 49, 99}, {99, 98, 99}, {99, 48, 0},
        // Left of or above the page the remainder takes the sign of the coordinate.
        {8, -3, 0}, {8, -4, -8}, {8, -13, -16}, {5, -4, -5},
        // Steps from a damaged settings file count as the nearest allowed step.
        {1, 3, 4}, {0, 3, 4}, {-7, 3, 4}, {1000, 60, 99}, {INT_MIN, 5, 6},
        // No overflow at the ends of the range.
        {8, INT_MAX, INT_MAX}, {8, INT_MIN, INT_MIN}, {5, INT_MAX, INT_MAX}, {5, INT_MAX - 1, INT_MAX - 2},
    };
    // Steps below 2 or above 99 behave as 2 or 99: step 1000 with 60 gives 99. A snap that would
    // pass INT_MAX stays at INT_MAX. INT_MAX - 1 with step 5 has remainder 1 and goes down to
    // INT_MAX - 2.
    for (const auto& c : cases)
        EXPECT_EQ(SnapToDesignGrid(c.Value, c.Step), c.Expected) << "step " << c.Step << ", " << c.Value;
}

class Factories : public ::testing::Test {
protected:
    // Before the fixture's page is made.
    static void SetUpTestSuite() { TestApp(); }

    void SetUp() override
    {
        // One page, flagged true, under the name "Main", the same site setup CloneOfKind uses.
        site.Pages = {{true, &page}};
        site.PageName = "Main";
    }

    std::unique_ptr<TControl> Create(TObjectKind kind, QPoint point = {13, 3})
    {
        // With the site's default grid, the point (13, 3) ends up at (16, 0), as the main test
        // expects.
        return std::unique_ptr<TControl>(CreateObjectOfKind(site, kind, point, page));
    }

    TForm page{nullptr};
    FakeDesignSite site;
};

TEST_F(Factories, EveryKindIsMadeOnThePageNamedSnappedAndShown)
{
    const struct {
        TObjectKind Kind;
        const char* Class;
        // For the two kinds marked true the tip is not checked, because they keep the tip their
        // class gives them.
        bool KeepsTip;  // web views and Flash movies keep their class's tip
    } cases[] = {
        {okLabel, "TMLabel", false},        {okButton, "TMButton", false},
        {okImageButton, "TMImageButton", false}, {okImage, "TMImage", false},
        {okMediaPlayer, "TMMediaPlayer", false}, {okRichText, "TMRichTextBox", false},
        {okBrowser, "TMPHtml", true},
        {okScrollText, "TMScrollText", false}, {okAvi, "TMAvi", false},
        {okALabel, "TMALabel", false},      {okALinkLabel, "TMALinkLabel", false},
        {okEdit, "TMEdit", false},          {okMemo, "TMMemo", false},
        {okText, "TMText", false},          {okRadioButton, "TMRadioButton", false},
        {okCheckBox, "TMCheckBox", false},  {okSlideShow, "TMSlideShow", false},
        {okFlash, "TMPFlash", true},
        {okBevel, "TMBevel", false},        {okDropDownList, "TMDropDownList", false},
        {okListBox, "TMListBox", false},
    };
    for (const auto& c : cases) {
        // Cleared for each kind, so each pass must add exactly one selector entry.
        site.Items.clear();
        std::unique_ptr<TControl> object = Create(c.Kind);
        ASSERT_NE(object, nullptr) << c.Class;
        // The kind's word followed by 1, for example Label1, since the page holds no object of
        // that kind yet.
        const AnsiString name = KindWord(c.Kind) + "1";
        EXPECT_EQ(object->ClassName(), c.Class);
        EXPECT_EQ(object->Name(), name);
        EXPECT_EQ(dynamic_cast<TObjectBehaviour&>(*object).CommentName, name) << c.Class;
        EXPECT_EQ(object->Owner(), &page) << c.Class;
        EXPECT_EQ(object->Parent(), &page) << c.Class;
        EXPECT_EQ(object->Left(), 16) << c.Class;
        EXPECT_EQ(object->Top(), 0) << c.Class;
        EXPECT_TRUE(object->Visible()) << c.Class;
        if (!c.KeepsTip) {
            EXPECT_FALSE(object->ShowHint()) << c.Class;
            EXPECT_EQ(object->Hint(), "") << c.Class;
        }
        EXPECT_EQ(site.Items, std::vector<AnsiString>{ObjectSelectorEntry(name, KindWord(c.Kind), name, c.Class)});
    }
}

TEST_F(Factories, WebViewsAndFlashMoviesKeepTheirClassTip)
{
    // Freshly constructed instances supply the class's own tip settings for comparison.
    TMPHtml web(nullptr);
    TMPFlash flash(nullptr);
    auto madeWeb = Create(okBrowser);
    auto madeFlash = Create(okFlash);
    EXPECT_EQ(madeWeb->ShowHint(), web.ShowHint());
    EXPECT_EQ(madeWeb->Hint(), web.Hint());
    EXPECT_EQ(madeFlash->ShowHint(), flash.ShowHint());
    EXPECT_EQ(madeFlash->Hint(), flash.Hint());
    // Every other kind starts without a tip even where its class shows one.
    EXPECT_FALSE(Create(okLabel)->ShowHint());
}

TEST_F(Factories, CodesWithoutAFactoryMakeAndNameNothing)
{
    // Codes 0, 10, 19, 24, 200 and 255 have no factory. For each, nothing may be created, added to
    // the page or registered with the site.
    for (int code : {0, 10, 19, 24, 200, 255}) {
        EXPECT_EQ(Create(TObjectKind(code)), nullptr) << code;
        EXPECT_EQ(page.ComponentCount(), 0) << code;
        EXPECT_TRUE(site.Items.empty()) << code;
    }
}

// The class's 53 x 17 is the least a new label takes; its caption is never cut at creation, in
// whatever font draws it here.
TEST_F(Factories, ANewLabelShowsItsWholeCaptionOnOneLine)
{
    auto label = Create(okLabel);
    EXPECT_GE(label->Width(), 53);
    EXPECT_GE(label->Height(), 17);
    const QFontMetrics metrics(label->Font().ToQFont());
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, label->Width(), 1000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, "New Label");
    EXPECT_LE(needed.height(), metrics.height()) << "wrapped in " << label->Width() << " pixels";
    EXPECT_LE(needed.width(), label->Width());
    EXPECT_LE(needed.height(), label->Height());
}

// The ink of the object drawn in an image of its own, from column `fromX` on.
int InkFrom(TControl& object, int fromX)
{
    // Renders onto white and counts pixels darker than gray 96 from the given column rightwards.
    QImage shot(object.Width(), object.Height(), QImage::Format_RGB32);
    shot.fill(Qt::white);
    object.render(&shot);
    int ink = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = fromX; x < shot.width(); ++x)
            ink += qGray(shot.pixel(x, y)) < 96;
    return ink;
}

// The kinds whose first caption stands at their left are made wide enough to show it whole in the
// face installed here: drawn with room to spare, no ink lies beyond the width they were made with.
// None is made smaller than its class makes it.
TEST_F(Factories, NewObjectsShowTheirWholeCaptionAndKeepTheirClassSize)
{
    const struct {
        TObjectKind Kind;
        // Built without an owner, to give the class's own width and height as the lower bound.
        std::function<std::unique_ptr<TControl>()> Plain;  // as its class makes it
    } kinds[] = {
        {okLabel, [] { return std::make_unique<TMLabel>(nullptr); }},
        {okALabel, [] { return std::make_unique<TMALabel>(nullptr); }},
        {okALinkLabel, [] { return std::make_unique<TMALinkLabel>(nullptr); }},
        {okRadioButton, [] { return std::make_unique<TMRadioButton>(nullptr); }},
        {okCheckBox, [] { return std::make_unique<TMCheckBox>(nullptr); }},
        {okButton, [] { return std::make_unique<TMButton>(nullptr); }},
        {okImageButton, [] { return std::make_unique<TMImageButton>(nullptr); }},
    };
    for (const auto& [kind, makePlain] : kinds) {
        SCOPED_TRACE(KindWord(kind));
        auto object = Create(kind);
        const std::unique_ptr<TControl> plain = makePlain();
        EXPECT_GE(object->Width(), plain->Width());
        EXPECT_GE(object->Height(), plain->Height());
        // Their captions are centred, so ink beyond the made width cannot reveal clipping.
        if (kind == okButton || kind == okImageButton)
            continue;  // their captions stand in the middle
        const int made = object->Width();
        ASSERT_GT(InkFrom(*object, 0), 0) << "no caption drawn";
        // Widened by 200 pixels so that the caption is no longer cut. Any ink past the original
        // width means it needed more room.
        object->SetBounds(object->Left(), object->Top(), made + 200, object->Height());
        EXPECT_EQ(InkFrom(*object, made), 0) << "the caption goes on beyond the " << made << " pixels it was made with";
    }
}

TEST_F(Factories, NewObjectsCarryTheirStartingTexts)
{
    auto label = Create(okLabel);
    EXPECT_EQ(label->Caption(), "New Label");
    EXPECT_EQ(dynamic_cast<TMLabel&>(*label).CaptionBack, "New Label");
    auto aLabel = Create(okALabel);
    EXPECT_EQ(aLabel->Caption(), "New ALabel");
    EXPECT_EQ(dynamic_cast<TMALabel&>(*aLabel).CaptionBack, "New ALabel");
    auto link = Create(okALinkLabel);
    EXPECT_EQ(link->Caption(), "New ALinkLabel");
    EXPECT_EQ(dynamic_cast<TMALinkLabel&>(*link).CaptionBack, "New ALinkLabel");
    EXPECT_EQ(Create(okButton)->Caption(), "New Button");
    EXPECT_EQ(dynamic_cast<TMImageButton&>(*Create(okImageButton)).Caption(), "New ImageButton");
    EXPECT_EQ(Create(okEdit)->Text(), "New Edit");
    EXPECT_EQ(Create(okRadioButton)->Caption(), "New RadioButton");
    EXPECT_EQ(Create(okCheckBox)->Caption(), "New CheckBox");

    auto text = Create(okText);
    auto& t = dynamic_cast<TMText&>(*text);
    EXPECT_EQ(t.Text().Lines.Lines, std::vector<AnsiString>{"New Text"});
    // The back-up text is the caption followed by CR LF.
    EXPECT_EQ(t.TextBack, "New Text\r\n");
    auto scroll = Create(okScrollText);
    auto& st = dynamic_cast<TMScrollText&>(*scroll);
    EXPECT_EQ(st.Text().Lines.Lines, std::vector<AnsiString>{"New ScrollText"});
    EXPECT_EQ(st.TextBack, "New ScrollText\r\n");
    auto memo = Create(okMemo);
    auto& m = dynamic_cast<TMMemo&>(*memo);
    EXPECT_EQ(m.Lines().Lines, std::vector<AnsiString>{"New Memo"});
    EXPECT_EQ(m.TextBack, "New Memo\r\n");
    auto rich = Create(okRichText);
    EXPECT_EQ(dynamic_cast<TMRichTextBox&>(*rich).Lines().Lines, std::vector<AnsiString>{"New RichText"});

    auto flash = Create(okFlash);
    EXPECT_FALSE(dynamic_cast<TMPFlash&>(*flash).Loop);
    EXPECT_EQ(dynamic_cast<TMPFlash&>(*flash).Movie, "");
}

TEST_F(Factories, KindsWithoutTabStopAreLeftOutOfTheTabOrder)
{
    // Each of these kinds must start with TabStop false.
    for (TObjectKind kind : {okButton, okMediaPlayer, okRichText, okBrowser, okAvi, okSlideShow}) {
        auto object = Create(kind);
        EXPECT_FALSE(dynamic_cast<TWinControl&>(*object).TabStop()) << KindWord(kind);
    }
}

TEST_F(Factories, NamesCountUpOnThePage)
{
    auto first = Create(okLabel);
    auto second = Create(okLabel);
    auto button = Create(okButton);
    // Numbering runs per kind word: a second label is Label2 while the first button is still
    // Button1.
    EXPECT_EQ(first->Name(), "Label1");
    EXPECT_EQ(second->Name(), "Label2");
    EXPECT_EQ(button->Name(), "Button1");
}

TEST_F(Factories, NewInputsTakeTheNextInputOrderOfTheHandledObjects)
{
    const struct {
        const char* Case;
        std::vector<int> Orders;  // entry boxes already on the page, with handles
        int Expected;
    } cases[] = {
        {"no inputs", {}, 0},
        {"orders 0 and 1", {0, 1}, 2},
        {"a gap", {5, 2}, 6},
        {"an order at the top of the range stays there", {INT_MAX}, INT_MAX},
    };
    for (const auto& c : cases) {
        TForm form(nullptr);
        FakeDesignSite s;
        s.Pages = {{true, &form}};
        for (int order : c.Orders) {
            auto* input = new TMEdit(&form);
            input->SetTOrder(order);
            // Registers the entry box as a handled object of the site; only handled inputs count.
            s.Handle(*input);
        }
        std::unique_ptr<TControl> check(CreateObjectOfKind(s, okCheckBox, {0, 0}, form));
        EXPECT_EQ(dynamic_cast<TMCheckBox&>(*check).TOrder(), c.Expected) << c.Case;
        // The edit expects the same order as the check box made just before it, so that new check
        // box does not raise the next order.
        std::unique_ptr<TControl> edit(CreateObjectOfKind(s, okEdit, {0, 0}, form));
        EXPECT_EQ(dynamic_cast<TMEdit&>(*edit).TOrder(), c.Expected) << c.Case;
    }
    // Objects without a handle, and handled objects of other kinds, do not count.
    TForm form(nullptr);
    FakeDesignSite s;
    s.Pages = {{true, &form}};
    // An input with order 7 but no handle, and a handled label of another kind: the new radio
    // button still starts at 0.
    auto* loose = new TMRadioButton(&form);
    loose->SetTOrder(7);
    s.Handle(*new TMLabel(&form));
    std::unique_ptr<TControl> radio(CreateObjectOfKind(s, okRadioButton, {0, 0}, form));
    EXPECT_EQ(dynamic_cast<TMRadioButton&>(*radio).TOrder(), 0);
}

TEST_F(Factories, TheGridStepsOfTheSiteApply)
{
    site.GridX = 5;
    // Step 1 behaves as 2, so the point (4, 3) becomes (5, 4). With step 5, a remainder of 4 goes
    // up to 5; with step 2, a remainder of 1 goes up to 4.
    site.GridY = 1;  // a damaged settings file
    auto object = Create(okBevel, {4, 3});
    EXPECT_EQ(object->Left(), 5);
    EXPECT_EQ(object->Top(), 4);
}

}  // namespace
