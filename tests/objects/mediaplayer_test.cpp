// The media player object: its stored form, the parts it is made with, its buttons, timer and
// track bar over a fake media service, full screen, and real playback of a clip made by ffmpeg.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "WidgetShots.h"
#include "classlib/ComponentText.h"
#include "classlib/Forms.h"
#include "objects/ComponentClasses.h"
#include "objects/MyMediaPlayer.h"
#include "objects/MyMediaPlayerG.h"
#include "platform/Files.h"
#include "platform/MultimediaModule.h"
#include "tests/support/BuiltMultimediaModule.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/TestApp.h"

namespace {

// Pixels of the rectangle that are clearly red (text is drawn with smoothed edges).
int Reddish(const QImage& image, const QRect& area)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += qRed(p) > 150 && qGreen(p) < 80 && qBlue(p) < 80;
        }
    return n;
}

class MediaPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ChooseMediaBackend();
        TestAppWithObjects();
    }
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    std::string Write(const char* name, const std::string& bytes)
    {
        const std::string path = dir_.filePath(QString::fromLatin1(name)).toStdString();
        platform::WriteFileBytes(path, bytes);
        return path;
    }
    QTemporaryDir dir_;
};

const std::vector<AnsiString> kFreshLines = {
    "object TMMediaPlayer", "  Left = 0", "  Top = 0", "  Width = 180", "  Height = 180",
    "  BevelOuter = bvLowered", "  Color = clBlack", "  Font.Charset = DEFAULT_CHARSET", "  Font.Color = clRed",
    "  Font.Height = -11", "  Font.Name = 'MS Sans Serif'", "  Font.Style = []", "  ParentFont = False",
    "  TabOrder = 0", "  Visible = False", "  VisibleM = True", "  VisibleL = True", "  VisibleTV = False",
    "  TrackBarW = 0", "  Vessaro = False", "  AutoRewind = False", "  Notify = False", "  Mode = mpNotReady",
    "  Sound = False", "  SoundType = 'None'", "  SoundOut = False", "  SoundOutType = 'None'",
    "  SoundDown = False", "  SoundDownType = 'None'", "  SoundUp = False", "  SoundUpType = 'None'",
    "  DSound = False", "  DDesign = True", "  ClickAction = 'None'", "  Close = False", "  MPlaying = False",
    "  Border = True", "end"};

// The lines of kFreshLines with some replaced and some added after a given line.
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

TEST_F(MediaPlayerTest, FreshAndChangedObjectsAreStoredAsExpectedAndReadBackEqual)
{
    struct Case {
        const char* Name;
        std::function<void(TMMediaPlayer&)> Change;
        std::vector<AnsiString> Expected;
    };
    const std::vector<Case> cases = {
        {"fresh", [](TMMediaPlayer&) {}, kFreshLines},
        {"settings",
         [](TMMediaPlayer& m) {
             m.SetName("MediaPlayer1");
             m.SetBounds(10, 20, 300, 200);
             m.SetVisible(true);
             m.SetFileName("C:\\Menu\\clip.avi");
             m.SetVisibleM(false);
             m.SetVisibleL(false);
             m.SetVisibleTV(true);
             m.SetTrackBarW(180);
             m.Vessaro = true;
             m.SetAutoRewind(true);
             m.SetFiles("\\media\\clip.avi");
             m.CursorFile = "\\hand.cur";
             m.SetNotify(true);
             m.Mode = mpPlaying;
             m.ClickAction = "Open File";
             m.ClickFiles = "\\readme.txt";
             m.CommentName = "MediaPlayer1";
             m.MPlaying = true;
             m.SetBorder(false);
             m.PageName = "Main";
         },
         Edited({{"object TMMediaPlayer", "object MediaPlayer1: TMMediaPlayer"},
                 {"  Left = 0", "  Left = 10"},
                 {"  Top = 0", "  Top = 20"},
                 {"  Width = 180", "  Width = 300"},
                 {"  Height = 180", "  Height = 200"},
                 {"  BevelOuter = bvLowered", "  BevelOuter = bvNone"},
                 {"  Visible = False", "  Visible = True"},
                 {"  VisibleM = True", "  VisibleM = False"},
                 {"  VisibleL = True", "  VisibleL = False"},
                 {"  VisibleTV = False", "  VisibleTV = True"},
                 {"  TrackBarW = 0", "  TrackBarW = 180"},
                 {"  Vessaro = False", "  Vessaro = True"},
                 {"  AutoRewind = False", "  AutoRewind = True"},
                 {"  Notify = False", "  Notify = True"},
                 {"  Mode = mpNotReady", "  Mode = mpPlaying"},
                 {"  ClickAction = 'None'", "  ClickAction = 'Open File'"},
                 {"  MPlaying = False", "  MPlaying = True"},
                 {"  Border = True", "  Border = False"}},
                {{"  Visible = True", "  FileName = 'C:\\Menu\\clip.avi'"},
                 {"  AutoRewind = True", "  Files = '\\media\\clip.avi'"},
                 {"  Files = '\\media\\clip.avi'", "  CursorFile = '\\hand.cur'"},
                 {"  ClickAction = 'Open File'", "  ClickFiles = '\\readme.txt'"},
                 {"  Close = False", "  CommentName = 'MediaPlayer1'"},
                 {"  Border = False", "  PageName = 'Main'"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TMMediaPlayer m(nullptr);
        c.Change(m);
        const AnsiString text = ComponentToText(m);
        EXPECT_EQ(BlockLines(text), c.Expected);
        std::unique_ptr<TComponent> read(TextToComponent(text));
        auto* back = dynamic_cast<TMMediaPlayer*>(read.get());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(ComponentToText(*back), text);
        // The setters ran while reading: the parts follow the stored settings.
        EXPECT_EQ(back->CaptionLabel().Caption(), m.CaptionLabel().Caption());
        EXPECT_EQ(back->ControlBar().Visible(), m.VisibleM());
        EXPECT_EQ(back->ControlBar().Enabled(), !m.VisibleL());
        EXPECT_EQ(back->TrackBar().Visible(), m.VisibleTV());
        EXPECT_EQ(back->MediaControl().FileName(), m.FileName());
        EXPECT_EQ(back->MediaControl().AutoRewind(), m.AutoRewind());
        EXPECT_EQ(back->MediaControl().Notify(), m.Notify());
        EXPECT_EQ(back->BevelOuter(), m.BevelOuter());
    }
}

TEST_F(MediaPlayerTest, ANewObjectIsAHiddenBlackPanelWithTheRedLabelAndADisabledBar)
{
    TMMediaPlayer m(nullptr);
    EXPECT_FALSE(m.Visible());
    EXPECT_EQ(m.Width(), 180);
    EXPECT_EQ(m.Height(), 180);
    EXPECT_EQ(m.Color(), clBlack);
    EXPECT_EQ(m.Font().Color, clRed);
    EXPECT_EQ(m.BevelOuter(), bvLowered);
    EXPECT_NE(m.Parent(), nullptr);  // the hidden holder form

    TLabel& label = m.CaptionLabel();
    EXPECT_EQ(label.Parent(), &m.VideoPanel());
    EXPECT_EQ(label.Left(), 2);
    EXPECT_EQ(label.Top(), 2);
    EXPECT_EQ(label.Caption(), "MediaPlayer");
    EXPECT_EQ(label.Font().Color, clRed);
    EXPECT_TRUE(label.Transparent());

    EXPECT_EQ(m.ControlBar().Height(), 22);
    EXPECT_EQ(m.ControlBar().Align(), alBottom);
    EXPECT_FALSE(m.ControlBar().Enabled());
    EXPECT_EQ(m.VideoPanel().Align(), alClient);
    EXPECT_EQ(m.VideoPanel().Color(), clBlack);
    EXPECT_EQ(m.MediaControl().VisibleButtons(), ButtonBit(btPlay) | ButtonBit(btPause) | ButtonBit(btStop));
    EXPECT_EQ(m.MediaControl().EnabledButtons(), 0u);
    EXPECT_EQ(m.MediaControl().Display(), &m.VideoPanel());
    EXPECT_EQ(m.FullScreenButton().Left(), 86);
    EXPECT_EQ(m.FullScreenButton().Hint(), "FullScreen");
    EXPECT_EQ(m.FullScreenButton().Glyph().Width(), 16);
    EXPECT_EQ(m.PositionTimer().Interval(), 500);
    EXPECT_FALSE(m.PositionTimer().Enabled());
    EXPECT_EQ(m.TrackBar().Align(), alRight);
    EXPECT_EQ(m.TrackBar().ThumbLength(), 15);
    EXPECT_FALSE(m.TrackBar().Visible());

    // Files shows on the label; without it the label reads "MediaPlayer" again.
    m.SetFiles("\\media\\song.wav");
    EXPECT_EQ(label.Caption(), "\\media\\song.wav");
    m.SetFiles("");
    EXPECT_EQ(label.Caption(), "MediaPlayer");
    // A file picked on this machine is named as the host names it.
    m.SetFiles("\\media\\Men\xC3\xBC \xE6\x97\xA5\xE6\x9C\xAC.wav");
    EXPECT_EQ(label.ShownCaption(), QStringLiteral("\\media\\Menü 日本.wav"));
    m.SetFiles("");

    // The bar is enabled exactly while the label is hidden.
    m.SetVisibleL(false);
    EXPECT_TRUE(m.ControlBar().Enabled());
    EXPECT_FALSE(label.Visible());
    m.SetVisibleL(true);
    EXPECT_FALSE(m.ControlBar().Enabled());
}

TEST_F(MediaPlayerTest, HostileTrackBarWidthsFromAFileAreKeptButCutWhereUsed)
{
    const struct {
        const char* Stored;
        int Width;
    } cases[] = {{"-2147483648", 0}, {"-1", 0}, {"2147483647", 32767}, {"60", 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        std::unique_ptr<TComponent> read(
            TextToComponent(AnsiString("object M: TMMediaPlayer\r\n  TrackBarW = ") + c.Stored + "\r\nend\r\n"));
        auto& m = dynamic_cast<TMMediaPlayer&>(*read);
        EXPECT_EQ(std::to_string(m.TrackBarW()), c.Stored);
        EXPECT_EQ(m.TrackBar().Width(), c.Width);
    }
}

TEST_F(MediaPlayerTest, ThePageNameOfTheHiddenSoundPlayersIsPublished)
{
    TMyMediaPlayerG g(nullptr);
    g.PageName = "Main";
    const AnsiString text = ComponentToText(g);
    EXPECT_NE(text.find("  PageName = 'Main'\r\n"), AnsiString::npos) << text;
}

// A media player object on a page with a medium opened in the fake media service, as the player
// prepares it.
class OpenedPlayer {
public:
    explicit OpenedPlayer(const std::string& file, int64_t length = 10000)
    {
        media_->LengthOfMedia = length;
        page.SetBounds(0, 0, 400, 300);
        player = new TMMediaPlayer(&page);
        player->SetBounds(10, 10, 200, 150);
        player->SetFileName(file);
        opened = player->OpenMedia();
    }
    FakeMedia& Media() { return *media_->Media.at(0); }

    ScopedFakeMedia media_;
    TForm page{nullptr};
    TMMediaPlayer* player = nullptr;
    bool opened = false;
};

TEST_F(MediaPlayerTest, OpenMediaOpensTheFileNameAndReportsAFileThatCannotBePlayed)
{
    const std::string clip = Write("clip.avi", "clip");
    {
        OpenedPlayer p(clip, 7000);
        EXPECT_TRUE(p.opened);
        EXPECT_EQ(p.Media().Path, clip);
        EXPECT_EQ(p.player->TrackBar().Max(), 7000);
        EXPECT_EQ(p.Media().Display, &p.player->VideoPanel());
    }
    {
        OpenedPlayer p(dir_.filePath("missing.avi").toStdString());
        EXPECT_FALSE(p.opened);
        EXPECT_EQ(p.player->MediaControl().Mode(), mpNotReady);
        p.player->Play();  // nothing open: nothing plays, nothing fails
        EXPECT_NE(p.player->MediaControl().Mode(), mpPlaying);
    }
    {
        ScopedFakeMedia media;
        media->CanPlay = [](const std::string&) { return false; };  // a file the back end refuses
        TMMediaPlayer m(nullptr);
        m.SetFileName(clip);
        EXPECT_FALSE(m.OpenMedia());
    }
    {
        ScopedFakeMedia media;
        TMMediaPlayer m(nullptr);  // no FileName at all
        EXPECT_FALSE(m.OpenMedia());
    }
}

// The main header of an AVI clip whose frames show `microseconds` each.
std::string AviHeader(uint32_t microseconds)
{
    std::string head = "RIFF____AVI LIST____hdrlavih";
    head += std::string("\x38\0\0\0", 4);
    for (int i = 0; i < 4; ++i)
        head += char(microseconds >> (8 * i));
    return head + std::string(52, '\0');
}

// Previous and Next move by four steps of the medium's time format (a frame of an AVI clip, a
// second of any other medium), never outside the medium, and toggle the pause and the timer.
TEST_F(MediaPlayerTest, PreviousAndNextMoveFourStepsOfTheTimeFormat)
{
    const std::string video = Write("clip.mp4", "not an avi");
    const std::string avi = Write("clip.avi", AviHeader(40000));
    const std::string odd = Write("odd.avi", AviHeader(0));  // a frame of no time: seconds
    const struct {
        const char* What;
        std::string File;
        bool Back;
        int64_t From, To;
    } cases[] = {
        {"a second back", video, true, 10000, 6000},
        {"not below the start", video, true, 3000, 0},
        {"a second on", video, false, 2000, 6000},
        {"not beyond the end", video, false, 7000, 10000},
        {"AVI frames back", avi, true, 500, 340},
        {"AVI frames back to the start", avi, true, 100, 0},
        {"AVI frames on", avi, false, 500, 660},
        {"a header without a frame time", odd, true, 9000, 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        OpenedPlayer p(c.File);
        p.player->Play();
        p.Media().Position = c.From;
        c.Back ? p.player->Previous() : p.player->Next();
        EXPECT_EQ(p.Media().Position, c.To);
        EXPECT_EQ(p.Media().Mode, mpPaused);  // the pause operation paused the play
        EXPECT_FALSE(p.player->PositionTimer().Enabled());  // and the timer turned the other way
        c.Back ? p.player->Previous() : p.player->Next();
        EXPECT_EQ(p.Media().Mode, mpPlaying);
        EXPECT_TRUE(p.player->PositionTimer().Enabled());
    }
}

// A shown page gives its first focus to the media control, as the class library's control takes
// focus; the track bar after it would pause an auto-started clip in its focus handler.
TEST_F(MediaPlayerTest, AShownPageFocusesTheMediaControlAndTheClipPlaysOn)
{
    OpenedPlayer p(Write("clip.mp4", "clip"));
    p.player->SetVisible(true);
    p.player->SetVisibleL(false);  // the bar enabled, as the player leaves it
    p.player->SetVisibleTV(true);
    p.player->Play();
    p.page.show();
    QApplication::setActiveWindow(&p.page);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(p.player->MediaControl().TabStop());
    const QWidget* focused = QApplication::focusWidget();
    const TTrackBar& trackBar = p.player->TrackBar();
    EXPECT_FALSE(focused && (focused == &trackBar || trackBar.isAncestorOf(focused)));
    EXPECT_EQ(p.Media().Mode, mpPlaying);
    EXPECT_TRUE(p.player->PositionTimer().Enabled());
}

TEST_F(MediaPlayerTest, PlayAndClosePlaySetTheTimerTheButtonsAndThePosition)
{
    OpenedPlayer p(Write("clip.avi", "clip"), 5000);
    TMMediaPlayer& m = *p.player;
    m.Play();
    EXPECT_EQ(p.Media().Mode, mpPlaying);
    EXPECT_TRUE(m.PositionTimer().Enabled());
    EXPECT_EQ(m.MediaControl().EnabledButtons(), ButtonBit(btPause) | ButtonBit(btStop));
    EXPECT_EQ(m.TrackBar().Max(), 5000);
    p.Media().Position = 2500;
    m.PositionTimerTick();
    EXPECT_EQ(m.TrackBar().Position(), 2500);
    EXPECT_TRUE(m.MPlaying);
    m.ClosePlay();
    EXPECT_EQ(p.Media().Mode, mpStopped);
    EXPECT_EQ(p.Media().Position, 0);
    EXPECT_FALSE(m.PositionTimer().Enabled());
    EXPECT_EQ(m.MediaControl().EnabledButtons(), ButtonBit(btPlay));

    const struct {
        bool Vessaro;
        TButtonSet Enabled;
    } updates[] = {{true, ButtonBit(btPause) | ButtonBit(btStop)}, {false, ButtonBit(btPlay)}};
    for (const auto& u : updates) {
        m.Vessaro = u.Vessaro;
        m.UpdateControl();
        EXPECT_EQ(m.MediaControl().EnabledButtons(), u.Enabled) << u.Vessaro;
    }
}

TEST_F(MediaPlayerTest, WithAutoRewindAStoppedMediumPlaysAgainAtTheNextTick)
{
    for (bool autoRewind : {true, false}) {
        SCOPED_TRACE(autoRewind);
        OpenedPlayer p(Write("clip.avi", "clip"), 3000);
        TMMediaPlayer& m = *p.player;
        m.SetAutoRewind(autoRewind);
        m.Play();
        p.Media().Position = 1500;
        m.PositionTimerTick();
        p.Media().Finish();  // the medium reached its end
        p.Media().Calls.clear();
        m.PositionTimer().Tick();  // the next 500 ms tick
        if (autoRewind) {
            EXPECT_EQ(p.Media().Mode, mpPlaying);
            EXPECT_EQ(p.Media().Calls, (std::vector<std::string>{"rewind", "play"}));
            EXPECT_EQ(m.TrackBar().Position(), 0);
        } else {
            EXPECT_EQ(p.Media().Mode, mpStopped);
            EXPECT_TRUE(p.Media().Calls.empty());
            // The track bar stops at the end where the play ended, not at the last tick before it,
            // and the clip is not sought there.
            EXPECT_EQ(m.TrackBar().Position(), 3000);
            // The control shows the stopped state, and its Play plays again.
            EXPECT_FALSE(m.PositionTimer().Enabled());
            EXPECT_EQ(m.MediaControl().EnabledButtons(), ButtonBit(btPlay));
            m.MediaControl().ClickButton(btPlay);
            EXPECT_EQ(p.Media().Mode, mpPlaying);
            EXPECT_TRUE(m.PositionTimer().Enabled());
            EXPECT_EQ(m.MediaControl().EnabledButtons(), ButtonBit(btPause) | ButtonBit(btStop));
        }
        EXPECT_TRUE(m.MPlaying);
    }
}

TEST_F(MediaPlayerTest, TheButtonsOfTheControlRunTheHandlerAndThenTheirOwnAction)
{
    struct Step {
        TMPBtnType Button;
        TMPModes Mode;
        bool Timer;
        bool Playing;
        TButtonSet Enabled;
    };
    const TButtonSet all3 = ButtonBit(btPlay) | ButtonBit(btPause) | ButtonBit(btStop);
    const Step steps[] = {
        {btPlay, mpPlaying, true, true, ButtonBit(btPause) | ButtonBit(btStop)},
        {btPause, mpPaused, false, false, all3},
        // Pause while paused: the handler plays and starts the timer, then the control's own
        // pause operation pauses again.
        {btPause, mpPaused, true, false, all3},
        {btPlay, mpPlaying, true, true, ButtonBit(btPause) | ButtonBit(btStop)},
        {btStop, mpStopped, false, false, ButtonBit(btPlay)},
    };
    OpenedPlayer p(Write("clip.avi", "clip"));
    TMMediaPlayer& m = *p.player;
    m.SetVisibleL(false);
    m.UpdateControl();
    for (const Step& s : steps) {
        SCOPED_TRACE(kMPBtnTypeNames[s.Button]);
        m.MediaControl().ClickButton(s.Button);
        EXPECT_EQ(p.Media().Mode, s.Mode);
        EXPECT_EQ(m.PositionTimer().Enabled(), s.Timer);
        EXPECT_EQ(m.MPlaying, s.Playing);
        EXPECT_EQ(m.MediaControl().EnabledButtons(), s.Enabled);
    }
    // A disabled button does nothing.
    m.MediaControl().ClickButton(btStop);
    EXPECT_EQ(p.Media().Mode, mpStopped);
    EXPECT_FALSE(m.PositionTimer().Enabled());
}

TEST_F(MediaPlayerTest, TheTrackBarSeeksOnlyWhileTheTimerIsOffAndPausesWhenItTakesTheFocus)
{
    OpenedPlayer p(Write("clip.avi", "clip"), 8000);
    TMMediaPlayer& m = *p.player;
    m.Play();
    p.Media().Position = 1000;
    m.PositionTimerTick();  // the timer moves the track bar; no seek follows
    EXPECT_EQ(m.TrackBar().Position(), 1000);
    EXPECT_EQ(std::count(p.Media().Calls.begin(), p.Media().Calls.end(), "seek 1000"), 0);
    m.TrackBarEnter();
    EXPECT_EQ(p.Media().Mode, mpPaused);
    EXPECT_FALSE(m.PositionTimer().Enabled());
    m.TrackBar().SetPosition(4000);
    EXPECT_EQ(p.Media().Position, 4000);
}

TEST_F(MediaPlayerTest, NotifyIsSetWhenThePlayReachesItsEnd)
{
    OpenedPlayer p(Write("clip.avi", "clip"));
    TMMediaPlayer& m = *p.player;
    m.Play();
    p.Media().Finish();
    EXPECT_FALSE(m.Notify());  // the control reports ends only while Notify is set
    m.SetNotify(true);
    m.SetNotify(false);
    m.MediaControl().SetNotify(true);
    m.Play();
    p.Media().Finish();
    EXPECT_TRUE(m.Notify());
}

TEST_F(MediaPlayerTest, HidingTheBarGivesTheVideoTheWholeObject)
{
    OpenedPlayer p(Write("clip.avi", "clip"));
    TMMediaPlayer& m = *p.player;
    m.SetVisibleM(false);
    EXPECT_FALSE(m.ControlBar().Visible());
    EXPECT_EQ(m.VideoPanel().Align(), alClient);
    EXPECT_EQ(m.VideoPanel().Height(), m.Height());
    EXPECT_EQ(m.DisplayRect(), QRect(0, 0, m.Width(), m.Height()));
    EXPECT_EQ(p.Media().DisplayRect, m.DisplayRect());
}

TEST_F(MediaPlayerTest, FullScreenTwiceReturnsTheVideoToTheObject)
{
    ScopedScreenSize screen(QSize(640, 480));
    OpenedPlayer p(Write("clip.avi", "clip"));
    TMMediaPlayer& m = *p.player;
    m.SetVisible(true);
    p.page.Show();
    TPanel& video = m.VideoPanel();
    const QRect docked(video.Left(), video.Top(), video.Width(), video.Height());

    m.FullScreenClick();
    EXPECT_TRUE(m.FullScreen());
    EXPECT_TRUE(video.isWindow());
    EXPECT_TRUE(video.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(video.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(video.Align(), alNone);
    EXPECT_EQ(QRect(video.Left(), video.Top(), video.Width(), video.Height()), QRect(0, 0, 640, 480));
    EXPECT_EQ(m.DisplayRect(), QRect(0, 0, 640, 480));
    EXPECT_EQ(p.Media().DisplayRect, QRect(0, 0, 640, 480));
    EXPECT_TRUE(video.isVisible());

    // The double click on the video brings it back.
    video.OnDblClick(&video);
    EXPECT_FALSE(m.FullScreen());
    EXPECT_FALSE(video.isWindow());
    EXPECT_EQ(video.parentWidget(), &m);
    EXPECT_EQ(video.Align(), alClient);
    EXPECT_EQ(QRect(video.Left(), video.Top(), video.Width(), video.Height()), docked);
    EXPECT_EQ(m.DisplayRect(), QRect(0, 0, video.Width(), video.Height()));
    EXPECT_EQ(p.Media().DisplayRect, m.DisplayRect());

    // Any other state: nothing happens.
    video.SetAlign(alTop);
    m.FullScreenClick();  // asks for full screen, but the panel is not client-aligned
    EXPECT_FALSE(m.FullScreen());
}

TEST_F(MediaPlayerTest, AFullScreenVideoGoesWithItsObject)
{
    ScopedScreenSize screen(QSize(640, 480));
    auto windowsShowing = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += w->isVisible();
        return n;
    };
    const int before = windowsShowing();
    {
        OpenedPlayer p(Write("clip.avi", "clip"));
        p.player->SetVisible(true);
        p.page.Show();
        p.player->FullScreenClick();
        EXPECT_EQ(windowsShowing(), before + 2);  // the page and the video
        delete p.player;  // the object goes while its video fills the screen
        EXPECT_EQ(windowsShowing(), before + 1);
        p.player = new TMMediaPlayer(&p.page);
        p.player->SetParent(&p.page);
        p.player->SetVisible(true);
        p.player->FullScreenClick();
        EXPECT_EQ(windowsShowing(), before + 2);
    }  // the page goes with its object
    EXPECT_EQ(windowsShowing(), before);
}

TEST_F(MediaPlayerTest, AClickOnTheVideoIsAClickOnTheObject)
{
    TMMediaPlayer m(nullptr);
    TComponent* sender = nullptr;
    m.OnClick = [&](TComponent* s) { sender = s; };
    m.UpdateVideoClick();
    ASSERT_TRUE(m.VideoPanel().OnClick);
    m.VideoPanel().OnClick(&m.VideoPanel());
    EXPECT_EQ(sender, &m);

    m.SetCursor(crHandPoint);
    m.UpdateVideoCursor();
    EXPECT_EQ(m.VideoPanel().Cursor(), crHandPoint);
}

TEST_F(MediaPlayerTest, TheDesignerAndThePlayerLooksOnScreen)
{
    ScopedFakeMedia media;
    TForm page(nullptr);
    page.SetBounds(0, 0, 260, 220);
    page.SetColor(clWhite);
    auto* m = new TMMediaPlayer(&page);
    m->SetBounds(10, 10, 200, 160);
    m->SetVisible(true);
    page.Show();
    const QPoint at = m->mapTo(&page, QPoint(0, 0));

    // Designer: black with the red label at the top left and the bar below, its buttons greyed.
    const QImage design = Shot(page, "mediaplayer_designer");
    EXPECT_EQ(Pixel(design, at.x() + 100, at.y() + 80), 0u);
    EXPECT_GT(Reddish(design, QRect(at.x() + 2, at.y() + 2, 70, 14)), 20);
    const QRect bar(at.x() + 1, at.y() + 160 - 1 - 22, 198, 22);
    EXPECT_GT(CountColor(design, bar, ToQColor(clBtnFace).rgb()), 1000);
    const QRect playSymbol = m->MediaControl().ButtonRect(btPlay).translated(m->MediaControl().mapTo(&page, QPoint(0, 0)));
    const QRect symbol(playSymbol.center().x() - 6, playSymbol.center().y() - 5, 12, 10);
    EXPECT_EQ(CountColor(design, symbol, qRgb(0, 0, 0)), 0);  // no button enabled: greyed

    // Player: the label goes, the bar is enabled with Play, and the track bar shows.
    m->SetFileName(Write("clip.avi", "clip"));
    ASSERT_TRUE(m->OpenMedia());
    m->SetDisplayRect(QRect(0, 0, m->Width(), m->Height() - 20));
    m->UpdateControl();
    m->SetVisibleTV(true);
    m->SetVisibleL(false);
    m->SetTrackBarW(m->Width() - 120);
    const QImage play = Shot(page, "mediaplayer_player");
    EXPECT_EQ(Reddish(play, QRect(at.x() + 2, at.y() + 2, 70, 14)), 0);
    EXPECT_GT(CountColor(play, symbol, qRgb(0, 0, 0)), 10);  // the play symbol is drawn in black: enabled
    EXPECT_TRUE(m->TrackBar().isVisible());
    EXPECT_EQ(m->TrackBar().Width(), 80);
}

// Real playback through the multimedia module: a one-second clip with video and an AAC sound track,
// made by ffmpeg here, on a machine that may have no audio device.
class RealMediaTest : public MediaPlayerTest {
protected:
    void SetUp() override
    {
        MediaPlayerTest::SetUp();
#ifndef PELLDRIN_MULTIMEDIA_MODULE
        GTEST_SKIP() << "Qt Multimedia is not installed, so the multimedia module is not built";
#else
        module_.emplace();
#endif
        if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
            GTEST_SKIP() << "ffmpeg is not installed";
        clip_ = dir_.filePath(QStringLiteral("clip.mp4")).toStdString();
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                      "testsrc=size=64x48:rate=10:duration=1", "-f", "lavfi", "-i",
                      "sine=frequency=440:sample_rate=22050:duration=1", "-c:v", "mpeg4", "-c:a", "aac", "-shortest",
                      QString::fromStdString(clip_)});
        ASSERT_TRUE(ffmpeg.waitForFinished(60000));
        ASSERT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
    }
    // Runs the event loop until the condition holds or the time is up.
    static bool WaitFor(const std::function<bool()>& done, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }
    std::string clip_;
#ifdef PELLDRIN_MULTIMEDIA_MODULE
    std::optional<ScopedBuiltMultimediaModule> module_;
#endif
};

TEST_F(RealMediaTest, AClipOpensWithItsLengthAndPlaysToItsEndShowingItsPictures)
{
    TForm page(nullptr);
    page.SetBounds(0, 0, 300, 250);
    auto* m = new TMMediaPlayer(&page);
    m->SetBounds(0, 0, 200, 170);
    m->SetVisible(true);
    m->SetFileName(clip_);
    page.Show();
    ASSERT_TRUE(m->OpenMedia());
    EXPECT_NEAR(m->MediaControl().Length(), 1000, 150);
    EXPECT_EQ(m->TrackBar().Max(), m->MediaControl().Length());
    EXPECT_EQ(m->MediaControl().Mode(), mpStopped);
    m->SetVisibleL(false);
    m->SetDisplayRect(QRect(0, 0, m->Width(), m->Height() - 20));
    m->SetNotify(true);
    m->Play();
    EXPECT_TRUE(WaitFor([&] { return m->MediaControl().Mode() == mpPlaying; }, 5000));
    EXPECT_TRUE(WaitFor([&] { return m->MediaControl().Mode() == mpStopped; }, 15000)) << "never ended";
    EXPECT_TRUE(m->Notify());  // the end was reported
    // The next tick shows the end as a stop, and Play plays the clip again from its start.
    m->PositionTimerTick();
    ASSERT_EQ(m->MediaControl().EnabledButtons(), ButtonBit(btPlay));
    m->MediaControl().ClickButton(btPlay);
    EXPECT_TRUE(WaitFor([&] { return m->MediaControl().Mode() == mpPlaying; }, 5000)) << "Play at the end did nothing";
    int64_t earliest = m->MediaControl().Length();
    EXPECT_TRUE(WaitFor([&] {
        if (m->MediaControl().Mode() == mpPlaying)
            earliest = std::min(earliest, m->MediaControl().Position());
        return m->MediaControl().Mode() == mpStopped;
    }, 15000)) << "the second play never ended";
    EXPECT_LT(earliest, 500) << "the second play did not start from the start";
    // The test picture's colour bars reached the video panel.
    const QImage shot = Shot(m->VideoPanel(), "mediaplayer_real_video");
    EXPECT_LT(CountColor(shot, shot.rect(), qRgb(0, 0, 0)), shot.width() * shot.height() / 2);
}

// Clips in folders and under names beyond ASCII open, play and seek as any other: the back end is
// handed the file, whatever its name.
TEST_F(RealMediaTest, ClipsNamedBeyondAsciiOpenPlayAndSeek)
{
    for (const QString& name : {QStringLiteral("app Menü/Einführung.mp4"), QStringLiteral("Μενού/Εισαγωγή.mp4"),
                                QStringLiteral("app Menü 日本/日本 clip.mp4")}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = dir_.filePath(name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(clip_), path));
        TMMediaPlayer m(nullptr);
        m.SetFileName(path.toStdString());
        ASSERT_TRUE(m.OpenMedia());
        EXPECT_NEAR(m.MediaControl().Length(), 1000, 150);
        // Sought to before it plays, it plays from there to its end.
        m.MediaControl().SetPosition(700);
        m.Play();
        ASSERT_TRUE(WaitFor([&] { return m.MediaControl().Mode() == mpPlaying; }, 5000)) << "it did not play";
        int64_t earliest = m.MediaControl().Position();
        EXPECT_TRUE(WaitFor([&] {
            if (m.MediaControl().Mode() == mpPlaying)
                earliest = std::min(earliest, m.MediaControl().Position());
            return m.MediaControl().Mode() == mpStopped;
        }, 15000)) << "the play never ended";
        EXPECT_GE(earliest, 650) << "the play did not start where it was sought to";
    }
}

TEST_F(RealMediaTest, AFileThatIsNoMediumDoesNotOpen)
{
    const std::string bad = Write("bad.mp4", std::string(4096, '\x5a'));
    const std::string text = Write("notes.avi", "just some text\r\n");
    for (const std::string& file : {bad, text, dir_.filePath("missing.mp4").toStdString()}) {
        SCOPED_TRACE(file);
        TMMediaPlayer m(nullptr);
        m.SetFileName(file);
        EXPECT_FALSE(m.OpenMedia());
        EXPECT_EQ(m.MediaControl().Mode(), mpNotReady);
        m.Play();  // silence and a stopped object, no crash
        EXPECT_NE(m.MediaControl().Mode(), mpPlaying);
    }
}

// Whether Qt Multimedia is mapped into this process.
bool MultimediaLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

// Run in a fresh copy of the test program: the module is opened by the first medium, not before.
TEST_F(RealMediaTest, TheModuleIsOpenedByTheFirstMediumOnly)
{
    if (qEnvironmentVariableIsEmpty("MULTIMEDIA_MODULE_CHILD"))
        GTEST_SKIP() << "run by RealMediaTest.AProgramLoadsQtMultimediaWhenItFirstPlays in a process of its own";
    TMMediaPlayer m(nullptr);
    m.SetFileName(clip_);
    EXPECT_FALSE(MultimediaLoaded());
    ASSERT_TRUE(m.OpenMedia());
    EXPECT_TRUE(MultimediaLoaded());
}

TEST_F(RealMediaTest, AProgramLoadsQtMultimediaWhenItFirstPlays)
{
    const FreshProcessRun child = RunInFreshProcess("RealMediaTest.TheModuleIsOpenedByTheFirstMediumOnly", "MULTIMEDIA_MODULE_CHILD");
    EXPECT_TRUE(child.Passed()) << child.Output;
}

// Without the module a clip that plays with it does not open, and nothing fails louder than that.
TEST_F(RealMediaTest, WithoutTheModuleNoMediumOpens)
{
    platform::SetMultimediaModulePath(dir_.filePath(QStringLiteral("missing/libpelldrin_multimedia.so")).toStdString());
    TMMediaPlayer m(nullptr);
    m.SetFileName(clip_);
    EXPECT_FALSE(m.OpenMedia());
    m.Play();
    EXPECT_EQ(m.MediaControl().Mode(), mpNotReady);
}

}  // namespace
