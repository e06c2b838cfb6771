// The three label kinds: the object block of a new and of a changed object (exact lines), reading
// back, the values that used to be lost on reload, creation geometry and looks, and owned copies.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "TextKindsTest.h"
#include "objects/MyALabel.h"
#include "objects/MyALinkLabel.h"
#include "objects/MyLabel.h"
#include "tests/support/TestApp.h"

namespace {

class LabelsTest : public ::testing::Test {
protected:
    // TestAppWithObjects runs once before the first test of the suite, not before each test.
    static void SetUpTestSuite() { TestAppWithObjects(); }
};

// Concatenates the parts in the order given, so each expected block reads from top to bottom.
std::vector<AnsiString> Join(std::initializer_list<std::vector<AnsiString>> parts)
{
    std::vector<AnsiString> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Gives the five lines written for one font property, in the order Charset, Color, Height, Name,
// Style; given only a name, as in FontLines("FontIn"), they describe an 11-pixel MS Sans Serif in
// clWindowText with no style.
std::vector<AnsiString> FontLines(const AnsiString& name, const AnsiString& face = "MS Sans Serif", int height = -11,
                                  const AnsiString& colour = "clWindowText", const AnsiString& style = "[]")
{
    return {"  " + name + ".Charset = DEFAULT_CHARSET", "  " + name + ".Color = " + colour,
            "  " + name + ".Height = " + std::to_string(height), "  " + name + ".Name = '" + face + "'",
            "  " + name + ".Style = " + style};
}

// Each of the four sound events is written as off with type 'None', as on a new object.
const std::vector<AnsiString> kNewSounds = {
    "  Sound = False",     "  SoundType = 'None'",     "  SoundOut = False", "  SoundOutType = 'None'",
    "  SoundDown = False", "  SoundDownType = 'None'", "  SoundUp = False",  "  SoundUpType = 'None'"};
// On a new label these follow the sound lines directly; the new link label puts its CaptionBack
// line between the two groups.
const std::vector<AnsiString> kNewFlagsAndClick = {"  DSound = True",        "  DDesign = True", "  DColor = clBlack",
                                                   "  ClickAction = 'None'", "  Close = False",  "  WindowsMoveHandle = False"};

// The common members as the changed objects below set them.
void ChangeBehaviour(TObjectBehaviour& b)
{
    // Every value set here differs from its creation value, so each must be written;
    // kChangedBehaviour lists the lines that result, in the written order.
    b.Sound = true;
    b.SoundType = "Sound3";
    b.SoundUpType = "Sound19";
    b.CaptionBack = "Back";
    b.CommentText = "Hello there";
    b.CommentViewer = "Memo1";
    b.DSound = false;
    b.DDesign = false;
    b.DColor = clRed;
    b.ClickAction = "Link Page";
    b.Files = "Page2";
    b.Parameter = "-x";
    b.StartDirectory = "C:\\";
    b.Close = true;
    b.WindowsMoveHandle = true;
    b.CursorFile = "\\hand.cur";
    b.CommentName = "Title";
    b.PageName = "Main";
    // The load list is written as a Strings list, one quoted line per entry, with the bracket
    // closed on the last entry.
    b.ObjectLoadFile.Add("Memo1=\\a.txt");
}

// The sound events left unchanged are still written, so both the new and the changed blocks carry
// all eight sound lines in the same place.
const std::vector<AnsiString> kChangedBehaviour = {
    "  Sound = True",
    "  SoundType = 'Sound3'",
    "  SoundOut = False",
    "  SoundOutType = 'None'",
    "  SoundDown = False",
    "  SoundDownType = 'None'",
    "  SoundUp = False",
    "  SoundUpType = 'Sound19'",
    "  CaptionBack = 'Back'",
    "  CommentText = 'Hello there'",
    "  CommentViewer = 'Memo1'",
    "  DSound = False",
    "  DDesign = False",
    "  DColor = clRed",
    "  ClickAction = 'Link Page'",
    "  Files = 'Page2'",
    "  Parameter = '-x'",
    "  StartDirectory = 'C:\\'",
    "  Close = True",
    "  WindowsMoveHandle = True",
    "  CursorFile = '\\hand.cur'",
    "  CommentName = 'Title'",
    "  PageName = 'Main'",
    "  ObjectLoadFile.Strings = (",
    "    'Memo1=\\a.txt')",
};

// One label kind: its class name, a way to make it, its block as made, a change to apply, and its
// block after that change.
struct KindCase {
    const char* Name;
    std::function<TComponent*()> Create;
    std::vector<AnsiString> Fresh;    // block of a new object
    std::function<void(TComponent&)> Change;
    std::vector<AnsiString> Changed;  // block after Change
};

// Each case makes its object without an owner, so the test holds and frees it.
std::vector<KindCase> Cases()
{
    return {
        {"TMLabel", [] { return new TMLabel(nullptr); },
         Join({{"object Label1: TMLabel", "  Left = 0", "  Top = 0", "  Width = 53", "  Height = 17",
                "  AutoSize = False", "  Transparent = True", "  WordWrap = True"},
               FontLines("FontIn"), FontLines("FontOut"), FontLines("FontDown"),
               {"  FontInColor = clBlue", "  FontOutColor = clWindowText", "  FontDownColor = clBlue"}, kNewSounds,
               kNewFlagsAndClick, {"end"}}),
         [](TComponent& c) {
             // The made object is a TMLabel, reached through its TMyLabel base for the setters.
             auto& l = static_cast<TMyLabel&>(c);
             l.SetBounds(10, 20, 120, 30);
             l.SetCaption("Start here");
             l.SetAlignment(taCenter);
             l.SetLayout(tlBottom);
             l.SetTransparent(false);
             l.SetWordWrap(false);
             l.SetColor(clYellow);
             // One font serves both Font and FontIn, so those two groups of font lines in the
             // changed block are the same.
             TFont f;
             f.Name = "Arial";
             f.Height = -16;
             f.Color = clRed;
             // Style is a bit set: setting the fsBold bit is written as [fsBold].
             f.Style = 1u << fsBold;
             l.SetFont(f);
             l.SetFontIn(f);
             l.FontInColor = clLime;
             l.FontOutColor = clYellow;
             l.FontDownColor = clAqua;
             l.SetHint("Go");
             l.SetShowHint(true);
             ChangeBehaviour(l);
         },
         Join({{"object Label1: TMLabel", "  Left = 10", "  Top = 20", "  Width = 120", "  Height = 30",
                "  Hint = 'Go'", "  Alignment = taCenter", "  AutoSize = False", "  Caption = 'Start here'", "  Color = clYellow"},
               FontLines("Font", "Arial", -16, "clRed", "[fsBold]"),
               {"  ParentColor = False", "  ParentFont = False", "  ParentShowHint = False", "  ShowHint = True",
                "  Transparent = False", "  Layout = tlBottom", "  WordWrap = False"},
               FontLines("FontIn", "Arial", -16, "clRed", "[fsBold]"), FontLines("FontOut"), FontLines("FontDown"),
               {"  FontInColor = clLime", "  FontOutColor = clYellow", "  FontDownColor = clAqua"}, kChangedBehaviour,
               {"end"}})},
        {"TMALabel", [] { return new TMALabel(nullptr); },
         Join({{"object Label1: TMALabel", "  Left = 0", "  Top = 0", "  Width = 60", "  Height = 17",
                "  AutoSize = False", "  Effect.FontEffect.Shadow.Enabled = True"},
               kNewSounds, kNewFlagsAndClick, {"end"}}),
         [](TComponent& c) {
             // Left 5, Top 6, Width 46 and Height 12 all appear in the changed block, so values
             // equal to the declared defaults are still written.
             auto& l = static_cast<TMyALabel&>(c);
             l.SetBounds(5, 6, 46, 12);  // the pack's declared defaults
             l.SetCaption("Hi");
             l.SetBorder(2);
             l.Effect().Alignment = taRightJustify;
             l.Effect().Transparent = true;
             // The shadow is on when the label is made, so switching it off is written as False.
             l.Effect().FontEffect.Shadow.Enabled = false;
             l.Effect().FontEffect.Angle = 30;
             l.BackGroundS = "\\back.bmp";
             l.TexturePicS = "\\tex.bmp";
             ChangeBehaviour(l);
         },
         Join({{"object Label1: TMALabel", "  Left = 5", "  Top = 6", "  Width = 46", "  Height = 12",
                "  AutoSize = False", "  Border = 2", "  Caption = 'Hi'", "  Effect.Alignment = taRightJustify",
                "  Effect.Transparent = True", "  Effect.FontEffect.Angle = 30",
                "  Effect.FontEffect.Shadow.Enabled = False", "  BackGroundS = '\\back.bmp'",
                "  TexturePicS = '\\tex.bmp'"},
               kChangedBehaviour, {"end"}})},
        {"TMALinkLabel", [] { return new TMALinkLabel(nullptr); },
         Join({{"object Label1: TMALinkLabel", "  Left = 0", "  Top = 0", "  Width = 80", "  Height = 17",
                "  AutoSize = False", "  Caption = 'NewALinkLabel'", "  Effect.FontEffect.Shadow.Enabled = True",
                "  HotLink.FontEffect.Shadow.Enabled = False"},
               kNewSounds, {"  CaptionBack = 'NewALinkLabel'"}, kNewFlagsAndClick, {"end"}}),
         [](TComponent& c) {
             // The link label's caption keeps its creation text, so the changed block still writes
             // 'NewALinkLabel' while CaptionBack becomes 'Back'.
             auto& l = static_cast<TMyALinkLabel&>(c);
             // Left and Top stay 0 yet are written in both blocks.
             l.SetBounds(0, 0, 46, 12);
             l.HotLink().Color = clRed;
             l.HotLink().Transparent = true;
             l.HotLink().FadeDelay = 900;
             l.HotLink().FontEffect.Gradual.Enabled = true;
             l.BackGroundS = "\\b.bmp";
             l.HBackGroundS = "\\hb.bmp";
             l.HTexturePicS = "\\ht.bmp";
             ChangeBehaviour(l);
         },
         Join({{"object Label1: TMALinkLabel", "  Left = 0", "  Top = 0", "  Width = 46", "  Height = 12",
                "  AutoSize = False", "  Caption = 'NewALinkLabel'", "  Effect.FontEffect.Shadow.Enabled = True",
                "  HotLink.Color = clRed", "  HotLink.Transparent = True", "  HotLink.FadeDelay = 900",
                "  HotLink.FontEffect.Shadow.Enabled = False", "  HotLink.FontEffect.Gradual.Enabled = True",
                "  BackGroundS = '\\b.bmp'", "  HBackGroundS = '\\hb.bmp'", "  HTexturePicS = '\\ht.bmp'"},
               kChangedBehaviour, {"end"}})},
    };
}

// For each kind, the new block and the changed block must match line for line, and the changed
// text, once read back and written again, must come out the same.
TEST_F(LabelsTest, ObjectBlocksOfNewAndChangedObjects)
{
    for (const auto& c : Cases()) {
        std::unique_ptr<TComponent> fresh(c.Create());
        // The name is set because the block's first line carries it, as in object Label1: TMLabel.
        fresh->SetName("Label1");
        ExpectBlock(ComponentToText(*fresh), c.Fresh, c.Name);

        std::unique_ptr<TComponent> changed(c.Create());
        changed->SetName("Label1");
        c.Change(*changed);
        const AnsiString text = ComponentToText(*changed);
        ExpectBlock(text, c.Changed, c.Name);

        // TextToComponent hands back an object the caller owns, and the check stops the case when
        // it gives null.
        std::unique_ptr<TComponent> read(TextToComponent(text));
        ASSERT_TRUE(read) << c.Name;
        // The class and the name must both come back from the block's first line.
        EXPECT_EQ(read->ClassName(), c.Name);
        EXPECT_EQ(read->Name(), "Label1");
        EXPECT_EQ(ComponentToText(*read), text) << c.Name << ": every stored value reads back";
    }
}

// Each object gets values that equal the declared defaults but not the creation values: 46 x 12
// against 60 x 17 or 80 x 17, the shadow off against on, and neither transparent nor word-wrapped
// against both on.
TEST_F(LabelsTest, ValuesEqualToTheDeclaredDefaultsSurviveAReload)
{
    TMALabel narrow(nullptr);
    narrow.SetBounds(0, 0, 46, 12);
    auto back = Reloaded(narrow);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), 46);
    EXPECT_EQ(back->Height(), 12);

    TMALinkLabel link(nullptr);
    link.SetBounds(0, 0, 46, 12);
    link.Effect().FontEffect.Shadow.Enabled = false;
    auto linkBack = Reloaded(link);
    ASSERT_TRUE(linkBack);
    EXPECT_EQ(linkBack->Width(), 46);
    EXPECT_FALSE(linkBack->Effect().FontEffect.Shadow.Enabled);

    TMLabel label(nullptr);
    label.SetTransparent(false);
    label.SetWordWrap(false);
    auto labelBack = Reloaded(label);
    ASSERT_TRUE(labelBack);
    EXPECT_FALSE(labelBack->Transparent());
    EXPECT_FALSE(labelBack->WordWrap());
}

TEST_F(LabelsTest, AutoSizeSwitchedOnComesBackOn)
{
    // The caption is set first so that the automatic size has text to fit; that size, taken before
    // reloading, must come back along with AutoSize itself.
    auto check = [](auto& object) {
        object.SetCaption("Sized");
        object.SetAutoSize(true);
        const QSize size(object.Width(), object.Height());
        auto back = Reloaded(object);
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->AutoSize()) << object.ClassName();
        EXPECT_EQ(QSize(back->Width(), back->Height()), size) << object.ClassName();
    };
    TMLabel label(nullptr);
    TMALabel alabel(nullptr);
    TMALinkLabel link(nullptr);
    check(label);
    check(alabel);
    check(link);
}

TEST_F(LabelsTest, BlocksWithoutTheValuesGiveTheCreationValues)
{
    // Files written before these values were always stored leave them out.
    struct Case {
        const char* block;
        QSize size;
        bool autoSize;
    } cases[] = {
        {"object A: TMALabel\r\n  Caption = 'x'\r\nend\r\n", {60, 17}, false},
        {"object A: TMALinkLabel\r\nend\r\n", {80, 17}, false},
        {"object A: TMLabel\r\nend\r\n", {53, 17}, false},
    };
    for (const auto& c : cases) {
        std::unique_ptr<TComponent> read(TextToComponent(c.block));
        auto* control = dynamic_cast<TControl*>(read.get());
        ASSERT_TRUE(control) << c.block;
        EXPECT_EQ(QSize(control->Width(), control->Height()), c.size) << c.block;
    }
    // A link label block with no Caption line gives the creation caption and the shadow switched
    // on.
    std::unique_ptr<TComponent> link(TextToComponent("object A: TMALinkLabel\r\nend\r\n"));
    EXPECT_EQ(static_cast<TMALinkLabel*>(link.get())->Caption(), "NewALinkLabel");
    EXPECT_TRUE(static_cast<TMALinkLabel*>(link.get())->Effect().FontEffect.Shadow.Enabled);
}

TEST_F(LabelsTest, CreationValues)
{
    TMLabel label(nullptr);
    EXPECT_EQ(QSize(label.Width(), label.Height()), QSize(53, 17));
    EXPECT_TRUE(label.Transparent());
    EXPECT_TRUE(label.WordWrap());
    EXPECT_FALSE(label.AutoSize());
    EXPECT_EQ(label.Caption(), "");
    EXPECT_EQ(label.FontInColor, clBlue);
    EXPECT_EQ(label.FontOutColor, clWindowText);
    EXPECT_EQ(label.FontDownColor, clBlue);
    // FontIn starts equal to a default TFont, which is why a new label writes FontIn lines with
    // the default values.
    EXPECT_TRUE(label.FontIn == TFont());

    TMALabel alabel(nullptr);
    EXPECT_EQ(QSize(alabel.Width(), alabel.Height()), QSize(60, 17));
    EXPECT_FALSE(alabel.AutoSize());
    EXPECT_TRUE(alabel.Effect().FontEffect.Shadow.Enabled);
    // DSound and DDesign start on for both pack labels, matching the DSound = True and DDesign =
    // True lines of their new blocks.
    EXPECT_TRUE(alabel.DSound && alabel.DDesign);

    TMALinkLabel link(nullptr);
    EXPECT_EQ(QSize(link.Width(), link.Height()), QSize(80, 17));
    EXPECT_EQ(link.Caption(), "NewALinkLabel");
    EXPECT_EQ(link.CaptionBack, "NewALinkLabel");
    EXPECT_FALSE(link.AutoSize());
    EXPECT_TRUE(link.Effect().FontEffect.Shadow.Enabled);
    EXPECT_FALSE(link.HotLink().FontEffect.Shadow.Enabled) << "the hover look keeps the pack's settings";
    EXPECT_TRUE(link.DSound && link.DDesign);
}

TEST_F(LabelsTest, OwnedFontsListsAndPicturesAreCopies)
{
    TMLabel a(nullptr), b(nullptr);
    TFont big;
    big.Height = -30;
    a.SetFontIn(big);
    a.SetFontOut(big);
    a.SetFontDown(big);
    // The source font is changed after the three setters, yet the label's fonts keep -30, so each
    // setter stored its own copy.
    big.Height = -8;
    EXPECT_EQ(a.FontIn.Height, -30);
    EXPECT_EQ(a.FontDown.Height, -30);

    a.ObjectLoadFile.Add("Memo1=\\x.txt");
    b.SetObjectLoadFile(a.ObjectLoadFile);
    // Clearing the first list leaves the second with its one line, so SetObjectLoadFile copied the
    // lines.
    a.ObjectLoadFile.Clear();
    EXPECT_EQ(b.ObjectLoadFile.Count(), 1);
}

TEST_F(LabelsTest, LabelDrawsItsCaptionAndColour)
{
    TMLabel label(nullptr);
    label.SetBounds(0, 0, 80, 30);
    TFont font;
    font.Name = "DejaVu Sans";
    font.Height = -20;
    font.Color = clRed;
    label.SetFont(font);
    // Three wide letters in a 20-pixel red font give well over 20 red pixels inside the 80 x 30
    // label.
    label.SetCaption("WWW");
    label.SetColor(clYellow);
    // The label is drawn again on every call, so the counts taken before and after SetTransparent
    // reflect its state at that moment.
    auto count = [&](QRgb colour) {
        // Drawn on white without the window background, as on a page.
        QImage shot(label.Width(), label.Height(), QImage::Format_RGB32);
        shot.fill(Qt::white);
        label.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                n += shot.pixel(x, y) == colour;
        return n;
    };
    EXPECT_EQ(count(qRgb(255, 255, 0)), 0) << "a transparent label leaves its colour out";
    // The red text shows in both states.
    EXPECT_GT(count(qRgb(255, 0, 0)), 20);
    label.SetTransparent(false);
    // Once opaque, the yellow fills more than 800 of the 2400 pixels.
    EXPECT_GT(count(qRgb(255, 255, 0)), 800);
    EXPECT_GT(count(qRgb(255, 0, 0)), 20);
}

}  // namespace
