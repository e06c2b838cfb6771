// The slide show object: its stored form, the parts it is made with, the folder scan, navigation,
// the timer, the transition choice, full screen, and how it looks on a page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <deque>
#include <memory>

#include "WidgetShots.h"
#include "classlib/ComponentText.h"
#include "classlib/Forms.h"
#include "classlib/Screen.h"
#include "objects/MySlideShow.h"
#include "platform/Files.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestApp.h"

namespace {

// A new object's stored form, line by line. The changed forms below are edits of it.
const std::vector<AnsiString> kFreshLines = {
    "object TMSlideShow", "  Left = 0", "  Top = 0", "  Width = 180", "  Height = 180", "  BevelOuter = bvLowered",
    "  Color = clBlack", "  ParentShowHint = False", "  ShowHint = False", "  TabOrder = 0", "  Visible = False",
    "  ShowMode = 'Random'", "  ImageStyle = 'Normal'", "  Style = 0", "  StyleName = '001-Expand from right'",
    "  Step = 4", "  Delay = 40", "  BackColor = clBlack", "  Interval = 1000", "  VisibleM = True",
    "  VisibleL = True", "  VisibleP = False", "  VisibleTV = False", "  Play = False", "  DesignPlay = False",
    "  Design = False", "  Reverse = False", "  ExactTiming = True", "  BackImageStyle = bmpTiled",
    "  Sound = False", "  SoundType = 'None'", "  SoundOut = False", "  SoundOutType = 'None'", "  SoundDown = False",
    "  SoundDownType = 'None'", "  SoundUp = False", "  SoundUpType = 'None'", "  DSound = False",
    "  DDesignSound = True", "  ClickAction = 'None'", "  Close = False", "  Border = True", "end"};

// Replacements run first over every equal line; each insertion then goes after the first line
// equal to its anchor. An anchor must therefore name a line as it reads after the replacements,
// and it must be among the lines.
std::vector<AnsiString> Edited(std::vector<std::pair<AnsiString, AnsiString>> replace,
                               std::vector<std::pair<AnsiString, AnsiString>> insertAfter)
{
    std::vector<AnsiString> lines = kFreshLines;
    for (auto& [from, to] : replace)
        std::replace(lines.begin(), lines.end(), from, to);
    for (auto& [after, line] : insertAfter)
        lines.insert(std::find(lines.begin(), lines.end(), after) + 1, line);
    return lines;
}

// A picture of one colour, as a file of the given name in the folder.
void WritePicture(const QString& folder, const QString& name, QRgb colour, QSize size = QSize(40, 30))
{
    // A single-colour RGB32 image, so that a pixel read later tells which picture is shown.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // The format comes from the name's extension, with "jpeg" saved as JPG.
    const QString format = name.section('.', -1).toLower() == "jpeg" ? QStringLiteral("jpg") : name.section('.', -1);
    // An ASSERT here ends only this helper, not the calling test; the failure is still recorded.
    ASSERT_TRUE(image.save(folder + '/' + name, format.toUpper().toLatin1().constData())) << name.toStdString();
}

class SlideShowTest : public ::testing::Test {
protected:
    // Runs once for the whole suite.
    static void SetUpTestSuite() { TestAppWithObjects(); }
    // Each test gets its own temporary folder, removed when the fixture goes.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    // The folder in the system's form, with its trailing backslash, as the player gives PicPath.
    AnsiString Folder() const { return dir_.path().toStdString() + "\\"; }
    // A folder with `count` pictures named 1.bmp, 2.bmp ..., scanned into the show.
    void Fill(TMySlideShow& show, int count)
    {
        // Picture i is coloured qRgb(20 * i, 0, 0), so no two pictures look alike.
        for (int i = 1; i <= count; ++i)
            WritePicture(dir_.path(), QString::number(i) + ".bmp", qRgb(20 * i, 0, 0));
        // The path is set, then scanned, then the buttons updated, in the order the tests rely on.
        show.SetPicPath(Folder());
        show.ScanPictureFolder(show.PicPath());
        show.UpdateButtons();
    }
    // first, previous, next, last enabled
    static std::vector<bool> NavState(TMySlideShow& s)
    {
        return {s.Button(TMySlideShow::sbFirst).Enabled(), s.Button(TMySlideShow::sbPrevious).Enabled(),
                s.Button(TMySlideShow::sbNext).Enabled(), s.Button(TMySlideShow::sbLast).Enabled()};
    }
    // Owns the test's picture folder.
    QTemporaryDir dir_;
};

TEST_F(SlideShowTest, FreshAndChangedObjectsAreStoredAsExpectedAndReadBackEqual)
{
    TBitmap tile;
    // A 2 x 2 blue tile, the background picture of the third case.
    QImage tileImage(2, 2, QImage::Format_RGB32);
    tileImage.fill(qRgb(0, 0, 255));
    tile.SetImage(tileImage);
    TPicture back;
    back.SetGraphic(&tile);
    struct Case {
        const char* Name;
        std::function<void(TMSlideShow&)> Change;
        std::vector<AnsiString> Expected;  // empty: only read back
    };
    const std::vector<Case> cases = {
        {"fresh", [](TMSlideShow&) {}, kFreshLines},
        {"settings",
         [](TMSlideShow& s) {
             s.SetName("SlideShow1");
             s.SetVisible(true);
             s.ShowMode = "Turn";
             s.SetImageStyle("Stretch");
             s.SetStyleName("003-Slide in from right");
             s.SetStep(10);
             s.SetDelay(25);
             s.SetBackColor(clNavy);
             s.SetInterval(3000);
             s.SetPicPath("\\pictures\\");
             s.SetVisibleM(false);
             s.SetVisibleL(false);
             s.SetVisibleP(true);
             s.VisibleTV = true;
             s.Play = true;
             s.DesignPlay = true;
             s.SetDesign(true);
             s.SetReverse(true);
             s.SetExactTiming(false);
             s.SetBackImageStyle(bmpStretched);
             s.ClickAction = "Next Page";
             s.ClickFiles = "\\x.txt";
             s.SetBorder(false);
             s.PageName = "Main";
         },
         Edited({{"object TMSlideShow", "object SlideShow1: TMSlideShow"},
                 {"  BevelOuter = bvLowered", "  BevelOuter = bvNone"},
                 {"  Visible = False", "  Visible = True"},
                 {"  ShowMode = 'Random'", "  ShowMode = 'Turn'"},
                 {"  ImageStyle = 'Normal'", "  ImageStyle = 'Stretch'"},
                 {"  Style = 0", "  Style = 3"},
                 {"  StyleName = '001-Expand from right'", "  StyleName = '003-Slide in from right'"},
                 {"  Step = 4", "  Step = 10"},
                 {"  Delay = 40", "  Delay = 25"},
                 {"  BackColor = clBlack", "  BackColor = clNavy"},
                 {"  Interval = 1000", "  Interval = 3000"},
                 {"  VisibleM = True", "  VisibleM = False"},
                 {"  VisibleL = True", "  VisibleL = False"},
                 {"  VisibleP = False", "  VisibleP = True"},
                 {"  VisibleTV = False", "  VisibleTV = True"},
                 {"  Play = False", "  Play = True"},
                 {"  DesignPlay = False", "  DesignPlay = True"},
                 {"  Design = False", "  Design = True"},
                 {"  Reverse = False", "  Reverse = True"},
                 {"  ExactTiming = True", "  ExactTiming = False"},
                 {"  BackImageStyle = bmpTiled", "  BackImageStyle = bmpStretched"},
                 {"  ClickAction = 'None'", "  ClickAction = 'Next Page'"},
                 {"  Border = True", "  Border = False"}},
                {{"  Interval = 3000", "  PicPath = '\\pictures\\'"},
                 {"  ClickAction = 'Next Page'", "  ClickFiles = '\\x.txt'"},
                 {"  Border = False", "  PageName = 'Main'"}})},
        {"background picture and hostile numbers",
         [&](TMSlideShow& s) {
             // Out-of-range numbers are only read back, not matched line by line.
             s.SetBackImage(back);
             s.SetStyle(300);
             s.SetStep(0);
             s.SetDelay(70000);
             s.SetInterval(-5);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TMSlideShow s(nullptr);
        c.Change(s);
        const AnsiString text = ComponentToText(s);
        // An empty Expected means only the read-back checks below run.
        if (!c.Expected.empty()) {
            EXPECT_EQ(BlockLines(text), c.Expected);
        }
        std::unique_ptr<TComponent> read(TextToComponent(text));
        auto* r = dynamic_cast<TMSlideShow*>(read.get());
        ASSERT_NE(r, nullptr);
        // StyleName comes after Style and sets it, as its setter does: the stored text comes back
        // with the Style of its name.
        TMSlideShow named(nullptr);
        // A fresh object given the same name shows which Style reading the name sets.
        named.SetStyleName(s.StyleName());
        AnsiString readBack = text;
        // The Style line is always written, as kFreshLines shows, so the find below has a line to
        // replace.
        const AnsiString stored = "  Style = " + std::to_string(s.Style()) + "\r\n";
        readBack.replace(readBack.find(stored), stored.size(), "  Style = " + std::to_string(named.Style()) + "\r\n");
        EXPECT_EQ(ComponentToText(*r), readBack);
        // The setters ran while reading: the parts follow the stored settings.
        EXPECT_EQ(r->NameLabel().Caption(), s.NameLabel().Caption());
        // The test expects the read object's parts to match the written object's, not the raw
        // stored numbers.
        EXPECT_EQ(r->View().Step(), s.View().Step());
        EXPECT_EQ(r->View().Delay(), s.View().Delay());
        EXPECT_EQ(r->View().Reverse(), s.Reverse());
        EXPECT_EQ(r->View().ExactTiming(), s.ExactTiming());
        EXPECT_EQ(r->View().BgMode(), s.BackImageStyle());
        EXPECT_EQ(r->View().Stretch(), s.View().Stretch());
        EXPECT_EQ(r->View().Color(), s.BackColor());
        EXPECT_EQ(r->View().Visible(), s.VisibleP());
        EXPECT_EQ(r->View().BgPicture().Width(), s.BackImage.Width());
        EXPECT_EQ(r->SlideTimer().Interval(), s.SlideTimer().Interval());
        EXPECT_EQ(r->ButtonBar().Visible(), s.VisibleM());
        // Design is read last of these: it sets the five buttons and the bar.
        EXPECT_EQ(r->Button(TMySlideShow::sbPlay).Enabled(), !s.Design());
        EXPECT_EQ(r->ButtonBar().Enabled(), !s.Design());
    }
}

TEST_F(SlideShowTest, HostileNumbersAreCutWhereTheyAreUsed)
{
    TMSlideShow s(nullptr);
    s.SetStyle(300);
    EXPECT_EQ(s.Style(), 300);
    // The object keeps the full 300, while the view gets only the low byte: 300 & 0xFF = 44.
    EXPECT_EQ(s.View().Style(), 300 & 0xFF);
    s.SetStep(65536 + 7);
    // The step keeps only its low 16 bits: 65536 + 7 gives 7.
    EXPECT_EQ(s.View().Step(), 7);
    s.SetDelay(-1);
    // A delay of -1 gives 0xFFFF in the view.
    EXPECT_EQ(s.View().Delay(), 0xFFFF);
    s.SetInterval(-5);
    s.Open();
    EXPECT_FALSE(s.SlideTimer().Running());  // an interval of 0 or below never runs

    // A Step and Delay of 0 still give a transition that ends.
    for (bool exact : {true, false}) {
        SCOPED_TRACE(exact);
        TMSlideShow zero(nullptr);
        QTemporaryDir dir;
        WritePicture(dir.path(), "1.bmp", qRgb(1, 1, 1));
        WritePicture(dir.path(), "2.bmp", qRgb(2, 2, 2));
        zero.SetPicPath(dir.path().toStdString() + "\\");
        zero.ScanPictureFolder(zero.PicPath());
        // "Keep" leaves style 7 in place for the whole transition.
        zero.ShowMode = "Keep";
        zero.SetStyle(7);
        zero.SetStep(0);
        zero.SetDelay(0);
        zero.SetExactTiming(exact);
        zero.NextClick();
        // At most 100 ticks, so a transition that never ends fails the test instead of hanging it.
        for (int i = 0; i < 100 && zero.View().Busy(); ++i)
            zero.View().Tick();
        EXPECT_FALSE(zero.View().Busy());
        EXPECT_GE(zero.View().TimeToNextFrame(), 1);  // never a timer of 0 ms
    }
}

TEST_F(SlideShowTest, ANewObjectIsAHiddenBlackPanelWithTheRedLabelAndADisabledBar)
{
    TMSlideShow s(nullptr);
    EXPECT_FALSE(s.Visible());
    EXPECT_EQ(s.Width(), 180);
    EXPECT_EQ(s.Height(), 180);
    EXPECT_EQ(s.Color(), clBlack);
    EXPECT_FALSE(s.ShowHint());
    EXPECT_NE(s.Parent(), nullptr);  // the hidden holder form

    EXPECT_EQ(s.NameLabel().Parent(), &s.PictureArea());
    EXPECT_EQ(s.NameLabel().Left(), 2);
    EXPECT_EQ(s.NameLabel().Top(), 2);
    EXPECT_EQ(s.NameLabel().Caption(), "SlideShow");
    EXPECT_EQ(s.NameLabel().Font().Color, clRed);
    EXPECT_FALSE(s.PictureArea().Enabled());
    EXPECT_EQ(s.PictureArea().Align(), alClient);

    EXPECT_EQ(s.ButtonBar().Height(), 22);
    EXPECT_FALSE(s.ButtonBar().Enabled());
    // Glyphs are compared by their written data against the named resources, one per button in
    // button order.
    const char* glyphs[] = {"B1", "B2", "B3", "B4", "B5", "B6"};
    for (int b = TMySlideShow::sbPlay; b <= TMySlideShow::sbFullScreen; ++b) {
        SCOPED_TRACE(b);
        TSpeedButton& button = s.Button(TMySlideShow::TSlideButton(b));
        // The buttons lie 23 pixels apart from the bar's left edge.
        EXPECT_EQ(button.Left(), 23 * b);
        EXPECT_EQ(button.Top(), 0);
        // Only the full-screen button is usable on a new object.
        EXPECT_EQ(button.Enabled(), b == TMySlideShow::sbFullScreen);
        TBitmap glyph;
        glyph.LoadFromResourceName(glyphs[b]);
        EXPECT_EQ(button.Glyph().WriteData(), glyph.WriteData());
    }

    EXPECT_FALSE(s.View().Visible());
    EXPECT_EQ(s.View().Align(), alClient);
    EXPECT_EQ(s.View().BgMode(), bmpCentered);
    EXPECT_TRUE(s.View().Center());
    EXPECT_EQ(s.View().StyleName(), "001-Expand from right");
    EXPECT_EQ(s.Style(), 0);
    // An index of -1 means no picture has been shown yet.
    EXPECT_EQ(s.Index(), -1);
    EXPECT_FALSE(s.SlideTimer().Enabled());
    EXPECT_EQ(s.SlideTimer().Interval(), 1000);

    s.SetPicPath("\\photos\\");
    // The label shows the picture path, and an empty path brings back "SlideShow".
    EXPECT_EQ(s.NameLabel().Caption(), "\\photos\\");
    s.SetPicPath("");
    EXPECT_EQ(s.NameLabel().Caption(), "SlideShow");
    s.SetVisibleL(false);
    // Hiding the label enables the bar.
    EXPECT_TRUE(s.ButtonBar().Enabled());
}

TEST_F(SlideShowTest, TheSmallPanelsFollowTheBarsWidthAndNeverGetANegativeSize)
{
    const struct {
        int ObjectWidth;
    } cases[] = {{400}, {180}, {150}, {60}, {1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ObjectWidth);
        TMSlideShow s(nullptr);
        s.SetWidth(c.ObjectWidth);
        s.LayoutPanels();
        const int bar = s.ButtonBar().Width();
        // 23 x 5 + 23 is the room taken by the six 23-pixel button slots. For a bar 400 wide, each
        // panel gets (400 - 138 - 10) / 2 = 126. The file name panel sits 3 pixels from the bar's
        // right end, and the position panel left of it. A bar too narrow gives 0, not a negative
        // width.
        const int width = std::max(0, (bar - (23 * 5 + 23) - 10) / 2);
        EXPECT_EQ(s.FileNamePanel().Width(), width);
        EXPECT_EQ(s.FileNamePanel().Left(), bar - width - 3);
        EXPECT_EQ(s.PositionPanel().Left(), s.FileNamePanel().Left() - width - 3);
        EXPECT_EQ(s.FileNamePanel().Top(), 2);
        EXPECT_EQ(s.FileNamePanel().Height(), 18);
        EXPECT_GE(s.PositionPanel().Width(), 0);
    }
}

TEST_F(SlideShowTest, TheScanListsPictureFilesByNameIgnoringCaseWithoutSubFolders)
{
    for (const char* name : {"b.PNG", "A.bmp", "c.jpeg", "D.Ico"})
        WritePicture(dir_.path(), name, qRgb(0, 200, 0));
    platform::WriteFileBytes(dir_.filePath("notes.txt").toStdString(), "text");
    platform::WriteFileBytes(dir_.filePath("noextension").toStdString(), "text");
    // A folder named like a picture, holding a picture, must not be listed.
    QDir(dir_.path()).mkdir("sub.bmp");
    WritePicture(dir_.path() + "/sub.bmp", "inner.bmp", qRgb(0, 0, 0));
    const std::vector<AnsiString> expected = {"A.bmp", "b.PNG", "c.jpeg", "D.Ico"};
    // The folder is tried with and without its trailing backslash.
    for (AnsiString folder : {Folder(), Folder().substr(0, Folder().size() - 1)}) {
        SCOPED_TRACE(folder);
        // Any message raised during the scan goes to the scripted service.
        ScopedMessages messages(std::make_unique<ScriptedMessages>());
        TMSlideShow s(nullptr);
        s.ScanPictureFolder(folder);
        EXPECT_EQ(s.Slides(), expected);
    }
}

// A folder without pictures warns once and leaves nothing to show, so the timer, stopped, has no
// names of another folder to fail on; a missing folder says nothing and changes nothing.
TEST_F(SlideShowTest, AnEmptyFolderWarnsOnceAndStopsAMissingOneSaysNothing)
{
    // The raw pointer is kept to read the prompts; the scope owns the service.
    auto* messages = new ScriptedMessages;
    ScopedMessages scope{std::unique_ptr<IMessageService>(messages)};
    TMSlideShow s(nullptr);
    Fill(s, 2);
    const std::vector<AnsiString> before = s.Slides();
    // A folder that does not exist and an empty text both leave the list alone and raise no
    // prompt.
    for (const AnsiString& missing : {AnsiString(Folder() + "nowhere"), AnsiString()})
        s.ScanPictureFolder(missing);
    EXPECT_TRUE(messages->Prompts.empty());
    EXPECT_EQ(s.Slides(), before);

    // The timer is started so that the empty folder's stop can be seen.
    s.Open();
    QTemporaryDir empty;
    ASSERT_TRUE(QDir(empty.path()).mkdir("empty"));
    platform::WriteFileBytes(empty.filePath("empty/readme.txt").toStdString(), "text");
    // The player names the folder in the system's form on top of the host's disc folder; the
    // warning names it in the host's one form.
    const AnsiString emptyFolder = empty.path().toStdString() + "\\empty\\";
    s.ScanPictureFolder(emptyFolder);
    ASSERT_EQ(messages->Prompts.size(), 1u);
    // The text ends with "\n\r", in that order.
    EXPECT_EQ(messages->Prompts[0].Text, empty.path().toStdString() + "/empty/\n\rdoes not contain any supported image file");
    EXPECT_EQ(messages->Prompts[0].DlgType, mtWarning);
    EXPECT_EQ(messages->Prompts[0].Buttons, MsgDlgButtons({mbOK}));
    EXPECT_TRUE(s.Slides().empty());
    EXPECT_FALSE(s.SlideTimer().Enabled());

    // As the load action goes on: the folder taken, the timer started again; its ticks show nothing.
    s.SetPicPath(emptyFolder);
    s.Open();
    // Ticks over an empty list raise no new warning and leave the timer off.
    for (int i = 0; i < 3; ++i)
        s.SlideTimerTick();
    EXPECT_EQ(messages->Prompts.size(), 1u);
    EXPECT_FALSE(s.SlideTimer().Enabled());
}

TEST_F(SlideShowTest, UpdateButtonsFollowsTheListAndTheIndex)
{
    struct Case {
        int Pictures;
        int Step;  // how many pictures are shown with next before the update
        bool Forward, Back;  // play, next and last; first and previous
    };
    const Case cases[] = {{0, 0, false, false}, {1, 0, false, false}, {3, 0, true, false}, {3, 1, true, false},
                          {3, 2, true, true}};
    ScopedMessages messages(std::make_unique<ScriptedMessages>());  // the empty folder's warning
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Pictures << " pictures, " << c.Step << " shown");
        QTemporaryDir dir;
        TMSlideShow s(nullptr);
        for (int i = 1; i <= c.Pictures; ++i)
            WritePicture(dir.path(), QString::number(i) + ".bmp", qRgb(9, 9, 9));
        // Here the folder is scanned before the path is set, the reverse of Fill.
        s.ScanPictureFolder(dir.path().toStdString() + "\\");
        s.SetPicPath(dir.path().toStdString() + "\\");
        for (int i = 0; i < c.Step; ++i)
            s.NextClick();
        s.UpdateButtons();
        EXPECT_EQ(s.Button(TMySlideShow::sbPlay).Enabled(), c.Forward);
        EXPECT_EQ(s.Button(TMySlideShow::sbNext).Enabled(), c.Forward);
        EXPECT_EQ(s.Button(TMySlideShow::sbLast).Enabled(), c.Forward);
        EXPECT_EQ(s.Button(TMySlideShow::sbFirst).Enabled(), c.Back);
        EXPECT_EQ(s.Button(TMySlideShow::sbPrevious).Enabled(), c.Back);
        // The bar is usable exactly when the folder has pictures.
        EXPECT_EQ(s.ButtonBar().Enabled(), c.Pictures > 0);
        if (c.Pictures > 0) {
            EXPECT_TRUE(s.PictureArea().Enabled());
            EXPECT_TRUE(s.FileNamePanel().Enabled());
            EXPECT_TRUE(s.PositionPanel().Enabled());
        }
    }
}

TEST_F(SlideShowTest, NavigationMovesTheIndexAndTheButtonsAsTheRulesSay)
{
    using Click = void (TMySlideShow::*)();
    struct Case {
        const char* Name;
        int Pictures;
        std::vector<Click> Before;  // clicks that set the scene
        Click Button;
        int Index;
        std::vector<bool> Nav;  // first, previous, next, last
        AnsiString Position;    // the position panel afterwards
    };
    const Click first = &TMySlideShow::FirstClick, prev = &TMySlideShow::PreviousClick,
                next = &TMySlideShow::NextClick, last = &TMySlideShow::LastClick;
    const std::vector<Case> cases = {
        {"next at the last keeps it", 3, {last}, next, 2, {true, true, false, false}, "3/3"},
        {"previous from the last", 3, {last}, prev, 1, {true, true, true, true}, "2/3"},
        {"previous from the second", 3, {next, next}, prev, 0, {false, false, true, true}, "1/3"},
        {"previous from the first", 3, {first}, prev, 2, {true, true, false, false}, "3/3"},
        {"previous before anything was shown", 3, {}, prev, 2, {true, true, false, false}, "3/3"},
        {"next before anything was shown", 3, {}, next, 0, {true, true, true, true}, "1/3"},
        {"next to the second", 3, {next}, next, 1, {true, true, true, true}, "2/3"},
        {"next to the last", 3, {next, next}, next, 2, {true, true, false, false}, "3/3"},
        {"first of five", 5, {last}, first, 0, {false, false, false, false}, "1/5"},  // next, last unchanged
        {"first of five after next", 5, {next}, first, 0, {false, false, true, true}, "1/5"},
        {"last of five", 5, {}, last, 4, {true, true, false, false}, "5/5"},
        {"next of one", 1, {}, next, 0, {false, false, false, false}, "1/1"},
        {"previous of one", 1, {}, prev, 0, {false, false, false, false}, "1/1"},
        {"last of one", 1, {}, last, 0, {false, false, false, false}, "1/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        TMSlideShow s(nullptr);
        s.ShowMode = "Turn";
        for (int i = 1; i <= c.Pictures; ++i)
            WritePicture(dir.path(), QString::number(i) + ".bmp", qRgb(9, 9, 9));
        s.SetPicPath(dir.path().toStdString() + "\\");
        s.ScanPictureFolder(s.PicPath());
        s.UpdateButtons();
        for (Click click : c.Before)
            (s.*click)();
        // The show is started just before the button, so the check that the button stops the timer
        // means something.
        s.Open();
        (s.*c.Button)();
        EXPECT_EQ(s.Index(), c.Index);
        EXPECT_EQ(NavState(s), c.Nav);
        EXPECT_EQ(s.PositionPanel().Caption(), c.Position);
        // Pictures are named by number, so index i shows (i + 1).bmp.
        EXPECT_EQ(s.CurrentName(), std::to_string(c.Index + 1) + ".bmp");
        EXPECT_EQ(s.FileNamePanel().Caption(), s.CurrentName());
        EXPECT_FALSE(s.SlideTimer().Enabled());  // every navigation button stops the show
    }
}

// Unlike "last of one", FirstClick with one picture sets the index but shows and loads nothing.
TEST_F(SlideShowTest, FirstOfOnePictureDisablesTheButtonsAndShowsNothing)
{
    TMSlideShow s(nullptr);
    Fill(s, 1);
    s.FirstClick();
    EXPECT_EQ(s.Index(), 0);
    EXPECT_EQ(NavState(s), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(s.CurrentName().empty());
    EXPECT_TRUE(s.LoadedName().empty());
    EXPECT_EQ(s.View().Picture().Graphic(), nullptr);
    EXPECT_TRUE(s.PositionPanel().Caption().empty());
}

TEST_F(SlideShowTest, AtTheLastPictureNextShowsTheSamePictureAgain)
{
    TMSlideShow s(nullptr);
    s.ShowMode = "Turn";
    Fill(s, 3);
    s.LastClick();
    const int styleBefore = s.Style();
    s.NextClick();
    EXPECT_EQ(s.Index(), 2);
    EXPECT_EQ(s.CurrentName(), "3.bmp");
    // In Turn mode each new transition takes the next style, even when the picture stays the same.
    EXPECT_EQ(s.Style(), styleBefore + 1);  // a new transition ran
}

TEST_F(SlideShowTest, TheTimerGoesRoundTheListAndWaitsForARunningTransition)
{
    TMSlideShow s(nullptr);
    Fill(s, 3);
    s.SetStyle(0);
    // Stays on 0 here, so each tick completes at once.
    s.ShowMode = "Keep";  // any other mode keeps Style: 0 with no drawing finishes at once
    s.Open();
    const struct {
        int Index;
        std::vector<bool> Nav;
    } ticks[] = {{0, {true, true, true, true}},  // from −1
                 {1, {true, true, true, true}},
                 {2, {true, true, false, false}},
                 {0, {false, false, true, true}}};
    for (const auto& t : ticks) {
        // The ticks run the list 0, 1, 2, then wrap round to 0. Only the first and the last
        // picture turn buttons off.
        s.SlideTimer().Tick();
        EXPECT_EQ(s.Index(), t.Index);
        EXPECT_EQ(NavState(s), t.Nav);
        EXPECT_TRUE(s.SlideTimer().Enabled());
    }
    // A transition still running: the tick only waits for the next one.
    s.SetStyle(5);
    int64_t now = 0;
    // A clock frozen at 0, so the transition started by NextClick stays busy.
    s.View().SetClock([&] { return now; });
    s.NextClick();
    ASSERT_TRUE(s.View().Busy());
    s.Open();
    s.SlideTimer().Tick();
    // The index is still the 1 that NextClick set; the tick did not move it.
    EXPECT_EQ(s.Index(), 1);
    EXPECT_TRUE(s.SlideTimer().Enabled());
    // An empty list: the timer stays off.
    QTemporaryDir dir;
    TMSlideShow empty(nullptr);
    empty.Open();
    empty.SlideTimer().Tick();
    EXPECT_FALSE(empty.SlideTimer().Enabled());
}

// A picture that cannot be read is named once in an error box, with the reason, and the show goes
// on with the next picture at that same tick and round the list after it; a button that meets it
// leaves the picture shown.
TEST_F(SlideShowTest, APictureThatCannotBeReadIsNamedOnceAndTheShowGoesOn)
{
    auto* messages = new ScriptedMessages;
    ScopedMessages scope{std::unique_ptr<IMessageService>(messages)};
    WritePicture(dir_.path(), "1.png", qRgb(200, 0, 0));
    // A text file named as a PNG, so reading it fails.
    platform::WriteFileBytes(dir_.filePath("2.png").toStdString(), "not a picture at all");
    WritePicture(dir_.path(), "3.png", qRgb(0, 0, 200));
    TMSlideShow s(nullptr);
    s.SetPicPath(Folder());
    s.ScanPictureFolder(s.PicPath());
    s.SetStyle(0);
    s.ShowMode = "Keep";
    s.Open();
    const struct {
        int Index;
        const char* Shown;
    } ticks[] = {{0, "1.png"}, {2, "3.png"}, {0, "1.png"}, {2, "3.png"}};
    for (const auto& t : ticks) {
        s.SlideTimer().Tick();
        EXPECT_EQ(s.Index(), t.Index);
        EXPECT_EQ(s.CurrentName(), t.Shown);
        EXPECT_TRUE(s.SlideTimer().Enabled()) << "the show stopped at " << t.Shown;
    }
    // The unreadable picture is reported once over both rounds.
    ASSERT_EQ(messages->Prompts.size(), 1u);
    EXPECT_EQ(messages->Prompts[0].Text, "\"" + dir_.path().toStdString() + "/2.png\" cannot be shown: PNG image is not valid.");
    EXPECT_EQ(messages->Prompts[0].Caption, "ERROR");

    s.FirstClick();
    s.NextClick();  // onto the unreadable one
    // The index moves onto the unreadable picture, but 1.png stays shown and no new prompt
    // appears.
    EXPECT_EQ(s.Index(), 1);
    EXPECT_EQ(s.CurrentName(), "1.png");
    EXPECT_EQ(messages->Prompts.size(), 1u);
}

TEST_F(SlideShowTest, TheTransitionStyleIsChosenByTheShowMode)
{
    TMSlideShow s(nullptr);
    Fill(s, 2);
    std::deque<int> draws = {41, 0, 170};
    // The random source is asked for a number below 171. The style is the draw plus one: 41, 0 and
    // 170 give 42, 1 and 171.
    s.SetRandomSource([&](int n) {
        EXPECT_EQ(n, 171);
        const int d = draws.front();
        draws.pop_front();
        return d;
    });
    for (int expected : {42, 1, 171}) {
        s.NextClick();
        EXPECT_EQ(s.Style(), expected);
        EXPECT_EQ(s.View().Style(), expected);
    }
    s.SetRandomSource([](int) { return 0; });
    s.ShowMode = "Turn";
    // Turn adds one, from 170 to 171, and then stays at 171.
    s.SetStyle(170);
    s.NextClick();
    EXPECT_EQ(s.Style(), 171);
    s.NextClick();
    EXPECT_EQ(s.Style(), 171);  // Turn stays at the last style
    s.ShowMode = "random";      // compared exactly: keeps Style
    s.SetStyle(12);
    s.NextClick();
    EXPECT_EQ(s.Style(), 12);
}

// A block stores Style before StyleName; the name read last sets Style as its setter does, unless
// the pack does not list it.
TEST_F(SlideShowTest, AStyleNameReadFromAPageFileSetsTheStyle)
{
    const struct {
        const char* Name;
        int Style;
    } cases[] = {{"'003-Slide in from right'", 3}, {"'999-Nothing'", 42}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TComponent> read(TextToComponent(AnsiString("object SlideShow1: TMSlideShow\r\n  Style = 42\r\n"
                                                                    "  StyleName = ") + c.Name + "\r\nend\r\n"));
        auto& show = dynamic_cast<TMSlideShow&>(*read);
        EXPECT_EQ(show.Style(), c.Style);
        EXPECT_EQ(show.View().Style(), c.Style);
    }
}

TEST_F(SlideShowTest, AStyleNameThePackDoesNotListLeavesTheStyle)
{
    TMSlideShow s(nullptr);
    s.SetStyleName("169-Dissolve");
    // A listed name sets the style from the number it starts with.
    EXPECT_EQ(s.Style(), 169);
    s.SetStyleName("999-Nothing");
    EXPECT_EQ(s.Style(), 169);
    EXPECT_EQ(s.StyleName(), "999-Nothing");
    EXPECT_EQ(s.View().Style(), 169);
}

TEST_F(SlideShowTest, StylesOutsideTheListShowTheNewPictureAtOnce)
{
    TMSlideShow s(nullptr);
    s.ShowMode = "Keep";
    Fill(s, 2);
    s.SetParent(nullptr);
    // The view keeps only the low byte, so 256 reaches it as 0 and 256 + 172 as 172. In every case
    // the new picture is shown fully at once.
    for (int style : {172, 255, 256, 256 + 172, -1}) {
        SCOPED_TRACE(style);
        s.SetStyle(style);
        s.NextClick();
        EXPECT_FALSE(s.View().Busy());
        EXPECT_EQ(s.View().Progress(), 100);
    }
}

TEST_F(SlideShowTest, LoadUpperImageDrawsAgainWhileItMeetsThePictureShown)
{
    TMSlideShow s(nullptr);
    Fill(s, 3);
    s.NextClick();  // shows 1.bmp
    s.View().Stop();
    ASSERT_EQ(s.CurrentName(), "1.bmp");
    // Asked for a number below 3, the source draws 0 twice, which is the picture already shown,
    // before drawing 2, which is 3.bmp.
    std::deque<int> draws = {0, 0, 2};
    s.SetRandomSource([&](int n) {
        EXPECT_EQ(n, 3);
        const int d = draws.front();
        draws.pop_front();
        return d;
    });
    s.LoadUpperImage();
    EXPECT_EQ(s.LoadedName(), "3.bmp");
    EXPECT_TRUE(draws.empty());
    // Only the loaded name changes.
    EXPECT_EQ(s.Index(), 0);  // the index stays and nothing runs
    EXPECT_EQ(s.CurrentName(), "1.bmp");
    EXPECT_FALSE(s.View().Busy());

    // One picture: taken at once even though it is the one shown.
    TMSlideShow one(nullptr);
    QTemporaryDir dir;
    WritePicture(dir.path(), "only.png", qRgb(1, 2, 3));
    one.SetPicPath(dir.path().toStdString() + "\\");
    one.ScanPictureFolder(one.PicPath());
    one.LastClick();
    int calls = 0;
    // With one picture the first draw is taken even though it is the picture shown, so the source
    // is called once.
    one.SetRandomSource([&](int) { return ++calls, 0; });
    one.LoadUpperImage();
    EXPECT_EQ(one.LoadedName(), "only.png");
    EXPECT_EQ(calls, 1);
}

TEST_F(SlideShowTest, ImageStyleSetsTheFittingOfTheView)
{
    const struct {
        const char* Style;
        bool AutoSize, Stretch, Center;
    } cases[] = {{"Normal", false, false, false},
                 {"Stretch", false, true, false},
                 {"Center", false, false, true},
                 {"AutoSize", true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Style);
        TMSlideShow s(nullptr);
        s.SetImageStyle(c.Style);
        // Each known style turns on at most one of the three fitting flags.
        EXPECT_EQ(s.View().AutoSize(), c.AutoSize);
        EXPECT_EQ(s.View().Stretch(), c.Stretch);
        EXPECT_EQ(s.View().Center(), c.Center);
        s.SetImageStyle("stretch");  // any other text is stored and changes nothing
        EXPECT_EQ(s.ImageStyle(), "stretch");
        EXPECT_EQ(s.View().Stretch(), c.Stretch);
    }
}

TEST_F(SlideShowTest, DesignDisablesTheBarThePictureAreaAndTheFirstFiveButtons)
{
    TMSlideShow s(nullptr);
    Fill(s, 3);
    s.SetDesign(true);
    EXPECT_FALSE(s.ButtonBar().Enabled());
    EXPECT_FALSE(s.PictureArea().Enabled());
    // All buttons from play to last go off; full screen is not among them.
    for (int b = TMySlideShow::sbPlay; b <= TMySlideShow::sbLast; ++b)
        EXPECT_FALSE(s.Button(TMySlideShow::TSlideButton(b)).Enabled()) << b;
    s.SetDesign(false);
    EXPECT_TRUE(s.ButtonBar().Enabled());
    EXPECT_TRUE(s.Button(TMySlideShow::sbLast).Enabled());
}

TEST_F(SlideShowTest, PlayPressesThePlayButtonAndStartsTheTimer)
{
    TMSlideShow s(nullptr);
    Fill(s, 2);
    s.PlayClick();
    EXPECT_TRUE(s.Button(TMySlideShow::sbPlay).Down());
    // Play presses its button down and starts the timer; Stop stops the timer.
    EXPECT_TRUE(s.SlideTimer().Enabled());
    s.Stop();
    EXPECT_FALSE(s.SlideTimer().Enabled());
}

TEST_F(SlideShowTest, FullScreenTwiceReturnsThePicturesToTheObject)
{
    // A fixed 640 x 480 screen makes the full-screen rectangle known.
    ScopedScreenSize screen(QSize(640, 480));
    TForm page(nullptr);
    page.SetBounds(0, 0, 300, 300);
    auto* s = new TMSlideShow(&page);
    s->SetParent(&page);
    s->SetVisible(true);
    s->SetVisibleP(true);
    s->SetImageStyle("AutoSize");
    s->SetBackImageStyle(bmpStretched);
    page.Show();
    TPicShow& view = s->View();

    // In full screen the view becomes its own window, on top and covering the screen, with no
    // background mode.
    s->FullScreenClick();
    EXPECT_TRUE(s->FullScreen());
    EXPECT_TRUE(view.isWindow());
    EXPECT_TRUE(view.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(QRect(view.Left(), view.Top(), view.Width(), view.Height()), QRect(0, 0, 640, 480));
    EXPECT_EQ(view.BgMode(), bmpNone);
    EXPECT_FALSE(view.AutoSize());  // a view sizing itself to the picture centres it instead
    EXPECT_TRUE(view.Center());
    EXPECT_FALSE(view.Stretch());

    // A double click on the view leaves full screen. The view goes back into the picture area and
    // gets its earlier fitting and background mode again.
    view.OnDblClick(&view);
    EXPECT_FALSE(s->FullScreen());
    EXPECT_EQ(view.parentWidget(), &s->PictureArea());
    EXPECT_EQ(view.Align(), alClient);
    EXPECT_EQ(view.BgMode(), bmpStretched);
    EXPECT_TRUE(view.AutoSize());
    EXPECT_EQ(view.Width(), s->PictureArea().Width());

    // The object goes while its pictures fill the screen: the window goes too.
    s->FullScreenClick();
    // Tracks the full-screen window; it turns null when the window is destroyed.
    QPointer<QWidget> window(&view);
    delete s;
    EXPECT_TRUE(window.isNull());
}

TEST_F(SlideShowTest, AClickOnThePicturesIsAClickOnTheObject)
{
    TMSlideShow s(nullptr);
    TComponent* sender = nullptr;
    s.OnClick = [&](TComponent* from) { sender = from; };
    // A click on the view is reported with the show object as sender.
    s.View().OnClick(&s.View());
    EXPECT_EQ(sender, &s);
    s.SetCursor(crHandPoint);
    // The show's cursor is passed on to the view.
    s.UpdatePictureCursor();
    EXPECT_EQ(s.View().Cursor(), crHandPoint);
}

TEST_F(SlideShowTest, TheDesignerAndThePlayerLooksOnScreenAndAPictureComingIn)
{
    TForm page(nullptr);
    page.SetBounds(0, 0, 260, 220);
    page.SetColor(clWhite);
    auto* s = new TMSlideShow(&page);
    s->SetParent(&page);
    s->SetBounds(10, 10, 200, 180);
    s->SetVisible(true);
    s->SetPicPath("\\photos\\");
    page.Show();
    const QPoint at = s->mapTo(&page, QPoint(0, 0));

    const QImage design = Shot(page, "slideshow_designer");
    // The middle of the object is black in the designer.
    EXPECT_EQ(Pixel(design, at.x() + 100, at.y() + 80), 0u);
    int red = 0;
    // Counts reddish pixels where the label's text lies, 2 to 70 across and 2 to 16 down.
    for (int y = 2; y < 16; ++y) {
        for (int x = 2; x < 70; ++x)
            red += qRed(design.pixel(at.x() + x, at.y() + y)) > 150 &&
                   qGreen(design.pixel(at.x() + x, at.y() + y)) < 80;
    }
    EXPECT_GT(red, 20);  // "\photos\" in red

    // Player: scanned, the label gone, the pictures shown; the first one comes in half way.
    WritePicture(dir_.path(), "1.bmp", qRgb(0, 0, 255), QSize(198, 156));
    WritePicture(dir_.path(), "2.bmp", qRgb(255, 255, 0), QSize(198, 156));
    s->SetPicPath(Folder());
    s->ScanPictureFolder(s->PicPath());
    s->UpdateButtons();
    s->SetVisibleL(false);
    s->SetVisibleP(true);
    s->ShowMode = "Keep";
    s->SetStyle(0);
    s->NextClick();  // style 0 without drawing: the first picture at once
    const QPoint viewAt = s->View().mapTo(&page, QPoint(0, 0));
    const QImage play = Shot(page, "slideshow_player");
    // The first picture is pure blue, as WritePicture made it.
    EXPECT_EQ(Pixel(play, viewAt.x() + 50, viewAt.y() + 50), 0x0000FFu);
    EXPECT_EQ(s->PositionPanel().Caption(), "1/2");

    int64_t now = 0;
    // A clock the test moves by hand, so the transition's progress is exact.
    s->View().SetClock([&] { return now; });
    s->SetStyle(1);  // expand from the right
    s->SetExactTiming(true);
    s->NextClick();
    now = 500;  // half of 100 / 4 x 40 ms
    s->View().Tick();
    // 48 is twelve whole steps of 4, the steps that fit into 500 ms at 40 ms each.
    EXPECT_EQ(s->View().Progress(), 48);
    const QImage mid = Shot(page, "slideshow_mid_transition");
    const int w = s->View().Width();
    EXPECT_EQ(Pixel(mid, viewAt.x() + w - 5, viewAt.y() + 50), 0xFFFF00u);  // the new picture from the right
    EXPECT_EQ(Pixel(mid, viewAt.x() + 5, viewAt.y() + 50), 0x0000FFu);      // the old one still on the left
}

}  // namespace
