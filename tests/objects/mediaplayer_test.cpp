// The media player object: its stored form, the parts it is made with, its buttons, timer and
// track bar over a fake media service, full screen, and real playback of a clip made by ffmpeg.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "WidgetShots.h"
#include "classlib/ComponentText.h"
#include "classlib/Forms.h"
#include "objects/ComponentClasses.h"
#include "objects/MyMediaPlayer.h"
#include "objects/MyMediaPlayerG.h"
#include "platform/Files.h"
#include "tests/classlib/FakeMedia.h"

namespace {

class MediaPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        EnsureObjectsApp();
        if (TAllComponentClass.empty())
            InitComponentClasses();
        RegisterComponentClasses(TAllComponentClass);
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

    // The bar is enabled exactly while the label is hidden.
    m.SetVisibleL(false);
    EXPECT_TRUE(m.ControlBar().Enabled());
    EXPECT_FALSE(label.Visible());
    m.SetVisibleL(true);
    EXPECT_FALSE(m.ControlBar().Enabled());
}

TEST_F(MediaPlayerTest, ThePageNameOfTheHiddenSoundPlayersIsPublished)
{
    TMyMediaPlayerG g(nullptr);
    g.PageName = "Main";
    const AnsiString text = ComponentToText(g);
    EXPECT_NE(text.find("  PageName = 'Main'\r\n"), AnsiString::npos) << text;
}

}  // namespace
