// The anti-aliased text and the scrolling text objects: object blocks of new and changed objects,
// reading back, the values that used to be lost on reload, creation values, and the rule that a
// scrolling text moves only with DDesign on.
#include <gtest/gtest.h>

#include <functional>

#include "TextKindsTest.h"
#include "objects/MyAScrollText.h"
#include "objects/MyAText.h"
#include "tests/support/TestApp.h"

namespace {

class TextsTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, before the first test.
    static void SetUpTestSuite() { TestAppWithObjects(); }

    // Paints the object once, as the page does before its timer steps.
    static void PaintOnce(QWidget& w) { (void)w.grab(); }
};

// Concatenates the parts in order, so each expected block is written as shared pieces plus the
// lines special to each kind.
std::vector<AnsiString> Join(std::initializer_list<std::vector<AnsiString>> parts)
{
    std::vector<AnsiString> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The four sound pairs of a new object, each off with type 'None', in the order a block writes
// them.
const std::vector<AnsiString> kNewSounds = {
    "  Sound = False",     "  SoundType = 'None'",     "  SoundOut = False", "  SoundOutType = 'None'",
    "  SoundDown = False", "  SoundDownType = 'None'", "  SoundUp = False",  "  SoundUpType = 'None'"};
// Font lines written only in the scrolling text's block, even when it is new.
const std::vector<AnsiString> kScrollFont = {
    "  Text.Font.Charset = DEFAULT_CHARSET", "  Text.Font.Color = clWindowText", "  Text.Font.Height = -11",
    "  Text.Font.Name = 'MS Sans Serif'", "  Text.Font.Style = []"};

// Sets the behaviour fields shared by both kinds. TextBack is given the object's own text, so it
// must be called after the lines are set.
void ChangeCommon(TObjectBehaviour& b, const AnsiString& text)
{
    b.SoundOutType = "Sound2";
    b.TextBack = text;
    b.GraphicCommentViewer = "Image1";
    b.DColor = clBlue;
    b.ClickAction = "Show Message";
    b.Files = "Hi";
    b.CommentName = "News";
    b.PageName = "Main";
}

// The shared lines of a changed object up to GraphicCommentViewer. TextBack is written as the
// lines joined with #13#10, the trailing line end included. The fields after DSound and DDesign
// differ per kind, so they sit in each case's tail.
const std::vector<AnsiString> kChangedCommon = {
    "  Sound = False",
    "  SoundType = 'None'",
    "  SoundOut = False",
    "  SoundOutType = 'Sound2'",
    "  SoundDown = False",
    "  SoundDownType = 'None'",
    "  SoundUp = False",
    "  SoundUpType = 'None'",
    "  TextBack = 'first'#13#10'second'#13#10",
    "  GraphicCommentViewer = 'Image1'",
};

// One object kind: its class name, a factory, the block of a new object, a change to apply, and
// the block expected after the change.
struct KindCase {
    const char* Name;
    std::function<TComponent*()> Create;
    std::vector<AnsiString> Fresh;
    std::function<void(TComponent&)> Change;
    std::vector<AnsiString> Changed;
};

std::vector<KindCase> Cases()
{
    return {
        {"TMText", [] { return new TMText(nullptr); },
         Join({{"object Text1: TMText", "  Left = 0", "  Top = 0", "  Width = 200", "  Height = 200",
                "  Text.FontEffect.Shadow.Enabled = True", "  AutoSize = False"},
               kNewSounds,
               {"  DSound = True", "  DDesign = True", "  DColor = clBlack", "  ClickAction = 'None'",
                "  Close = False", "end"}}),
         [](TComponent& c) {
             // The change reaches the text through the TMyAText interface.
             auto& t = static_cast<TMyAText&>(c);
             // Although these equal the declared defaults, the expected block below still lists
             // all four bounds, so they must be written anyway.
             t.SetBounds(1, 2, 46, 12);  // the pack's declared defaults
             t.Text().Lines.SetText("first\r\nsecond");
             t.Text().WordWrap = true;
             t.Text().RowPitch = 50;
             t.Text().Alignment = taCenter;
             t.Text().Transparent = true;
             t.Text().FontEffect.Shadow.Enabled = false;
             t.SetBorder(3);
             t.BackGroundS = "\\bg.jpg";
             // Called last, after Lines is set, so TextBack holds "first" and "second".
             ChangeCommon(t, t.Text().Lines.Text());
         },
         Join({{"object Text1: TMText", "  Left = 1", "  Top = 2", "  Width = 46", "  Height = 12",
                "  Text.Lines.Strings = (", "    'first'", "    'second')", "  Text.WordWrap = True",
                "  Text.RowPitch = 50", "  Text.Alignment = taCenter", "  Text.Transparent = True",
                "  Text.FontEffect.Shadow.Enabled = False", "  AutoSize = False", "  Border = 3",
                "  BackGroundS = '\\bg.jpg'"},
               kChangedCommon,
               {"  DSound = True", "  DDesign = True", "  DColor = clBlue", "  ClickAction = 'Show Message'",
                "  Files = 'Hi'", "  Close = False", "  CommentName = 'News'", "  PageName = 'Main'", "end"}})},
        {"TMScrollText", [] { return new TMScrollText(nullptr); },
         Join({{"object Text1: TMScrollText", "  Left = 0", "  Top = 0", "  Width = 200", "  Height = 200",
                "  Text.FontEffect.Shadow.Enabled = True"},
               kScrollFont, {"  ScrollStep = 0"}, kNewSounds,
               {"  DSound = True", "  DDesign = False", "  DStep = 1", "  DColor = clBlack", "  ClickAction = 'None'",
                "  Close = False", "end"}}),
         [](TComponent& c) {
             auto& t = static_cast<TMyAScrollText&>(c);
             // 240 by 280 matches the declared defaults, yet Width and Height still appear in the
             // expected block.
             t.SetBounds(0, 0, 240, 280);  // the pack's declared defaults
             t.SetScrollStep(1);
             t.Text().Lines.SetText("first\r\nsecond");
             t.Text().HeadSpace = 20;
             t.Text().Fade = false;
             t.SetScrollDelay(80);
             t.SetRepeatCount(3);
             t.SetActive(false);
             t.TexturePicS = "\\t.bmp";
             t.DDesign = true;
             t.DStep = 4;
             ChangeCommon(t, t.Text().Lines.Text());
         },
         Join({{"object Text1: TMScrollText", "  Left = 0", "  Top = 0", "  Width = 240", "  Height = 280",
                "  Text.Lines.Strings = (", "    'first'", "    'second')",
                "  Text.FontEffect.Shadow.Enabled = True"},
               kScrollFont,
               {"  Text.Fade = False", "  Text.HeadSpace = 20", "  ScrollDelay = 80", "  ScrollStep = 1",
                "  RepeatCount = 3", "  Active = False", "  TexturePicS = '\\t.bmp'"},
               kChangedCommon,
               {"  DSound = True", "  DDesign = True", "  DStep = 4", "  DColor = clBlue",
                "  ClickAction = 'Show Message'", "  Files = 'Hi'", "  Close = False", "  CommentName = 'News'",
                "  PageName = 'Main'", "end"}})},
    };
}

// For each kind: the new object's block, the changed object's block, and a read back that must
// give the same class and write the identical text.
TEST_F(TextsTest, ObjectBlocksOfNewAndChangedObjects)
{
    for (const auto& c : Cases()) {
        std::unique_ptr<TComponent> fresh(c.Create());
        fresh->SetName("Text1");
        ExpectBlock(ComponentToText(*fresh), c.Fresh, c.Name);

        std::unique_ptr<TComponent> changed(c.Create());
        changed->SetName("Text1");
        c.Change(*changed);
        const AnsiString text = ComponentToText(*changed);
        ExpectBlock(text, c.Changed, c.Name);

        std::unique_ptr<TComponent> read(TextToComponent(text));
        ASSERT_TRUE(read) << c.Name;
        // The block's class name decides the class that TextToComponent builds.
        EXPECT_EQ(read->ClassName(), c.Name);
        EXPECT_EQ(ComponentToText(*read), text) << c.Name << ": every stored value reads back";
    }
}

// Each value here equals a declared default, and each must still come back after a write and a
// read.
TEST_F(TextsTest, ValuesEqualToTheDeclaredDefaultsSurviveAReload)
{
    TMText text(nullptr);
    text.SetBounds(0, 0, 46, 12);
    auto back = Reloaded(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(QSize(back->Width(), back->Height()), QSize(46, 12));

    text.Text().Lines.SetText("one line");
    text.SetAutoSize(true);
    // The size fitted by AutoSize is recorded after it is switched on, and the reloaded object
    // must have the same size.
    const QSize fitted(text.Width(), text.Height());
    back = Reloaded(text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->AutoSize());
    EXPECT_EQ(QSize(back->Width(), back->Height()), fitted);

    TMScrollText scroll(nullptr);
    scroll.SetBounds(0, 0, 240, 280);
    scroll.SetScrollStep(1);
    scroll.Text().FontEffect.Shadow.Enabled = false;
    auto scrollBack = Reloaded(scroll);
    ASSERT_TRUE(scrollBack);
    EXPECT_EQ(QSize(scrollBack->Width(), scrollBack->Height()), QSize(240, 280));
    EXPECT_EQ(scrollBack->ScrollStep(), 1);
    EXPECT_FALSE(scrollBack->Text().FontEffect.Shadow.Enabled);
}

// A new TMText is 200 by 200 with no AutoSize and DDesign on. A new TMScrollText is also 200 by
// 200, with step 0, DDesign off and DStep 1.
TEST_F(TextsTest, CreationValues)
{
    TMText text(nullptr);
    EXPECT_EQ(QSize(text.Width(), text.Height()), QSize(200, 200));
    EXPECT_FALSE(text.AutoSize());
    EXPECT_TRUE(text.Text().FontEffect.Shadow.Enabled);
    EXPECT_TRUE(text.DSound && text.DDesign);
    EXPECT_EQ(text.TextBack, "");

    TMScrollText scroll(nullptr);
    EXPECT_EQ(QSize(scroll.Width(), scroll.Height()), QSize(200, 200));
    EXPECT_EQ(scroll.ScrollStep(), 0);
    EXPECT_TRUE(scroll.Text().FontEffect.Shadow.Enabled);
    EXPECT_TRUE(scroll.DSound);
    EXPECT_FALSE(scroll.DDesign);
    EXPECT_EQ(scroll.DStep, 1);
}

// After one paint, each tick moves Position by ScrollStep, and the paint sets ScrollStep to DStep
// only when DDesign is on. For example, DDesign on with DStep 5 gives 2 × 5 = 10 after two ticks,
// and DDesign off gives 0 whatever DStep is.
TEST_F(TextsTest, ScrollingTextMovesOnlyWithDDesign)
{
    struct Case {
        bool dDesign;
        int dStep;
        int64_t afterTwoTicks;
    } cases[] = {{false, 1, 0}, {false, 5, 0}, {true, 0, 0}, {true, 1, 2}, {true, 5, 10}};
    for (const auto& c : cases) {
        TMScrollText scroll(nullptr);
        // Active is switched off and the test advances the text with its own Tick calls.
        scroll.SetActive(false);
        scroll.Text().Lines.SetText("moving");
        scroll.DDesign = c.dDesign;
        scroll.DStep = c.dStep;
        scroll.Tick();
        EXPECT_EQ(scroll.Position(), 0) << "nothing moves before the first paint sets the step";
        PaintOnce(scroll);
        EXPECT_EQ(scroll.ScrollStep(), c.dDesign ? c.dStep : 0);
        scroll.Tick();
        scroll.Tick();
        EXPECT_EQ(scroll.Position(), c.afterTwoTicks) << c.dDesign << " " << c.dStep;
    }

    // A stored scrolling text carries DDesign on and moves after its first paint; switching DDesign
    // off stops it at the next paint.
    std::unique_ptr<TComponent> read(TextToComponent("object S: TMScrollText\r\n  DDesign = True\r\n  DStep = 3\r\nend\r\n"));
    // The block read back sets DDesign on with DStep 3, so one tick after the first paint moves it
    // to 3.
    auto& stored = static_cast<TMScrollText&>(*read);
    stored.SetActive(false);
    PaintOnce(stored);
    stored.Tick();
    EXPECT_EQ(stored.Position(), 3);
    stored.DDesign = false;
    PaintOnce(stored);
    stored.Tick();
    // With DDesign off, the next paint sets the step to 0, so the further tick leaves Position at
    // 3.
    EXPECT_EQ(stored.Position(), 3);
}

// Keeps only these five names from the class table, in table order, so both their presence and
// their relative order are checked. Each must also be found by name through FindClass.
TEST_F(TextsTest, ClassesAreInTheTableInItsOrder)
{
    std::vector<AnsiString> names;
    for (const auto& cls : TAllComponentClass)
        names.push_back(cls.Name);
    std::vector<AnsiString> ours;
    for (const auto& n : names)
        if (n == "TMLabel" || n == "TMALabel" || n == "TMALinkLabel" || n == "TMText" || n == "TMScrollText")
            ours.push_back(n);
    EXPECT_EQ(ours, (std::vector<AnsiString>{"TMLabel", "TMALabel", "TMALinkLabel", "TMText", "TMScrollText"}));
    for (const char* name : {"TMLabel", "TMALabel", "TMALinkLabel", "TMText", "TMScrollText"})
        EXPECT_NE(FindClass(name), nullptr) << name;
}

}  // namespace
