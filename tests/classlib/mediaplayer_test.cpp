// The class library's media player control over the media service, its button row, and the speed
// button and track bar that the media and slide show objects are made of.
#include "classlib/MediaPlayer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "classlib/Panel.h"
#include "classlib/SpeedButton.h"
#include "classlib/TrackBar.h"
#include "platform/Files.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/TestApp.h"

namespace {

// QT_MEDIA_BACKEND is process-wide, so each case sets or clears it, and the value it had before is
// put back afterwards. An unset or empty variable becomes ffmpeg, and a named back end is kept.
TEST(MediaBackendChoice, FfmpegUnlessTheUserNamedABackEnd)
{
    const QByteArray saved = qgetenv("QT_MEDIA_BACKEND");
    const bool wasSet = qEnvironmentVariableIsSet("QT_MEDIA_BACKEND");
    const struct {
        const char* Given;  // nullptr: not set
        const char* Chosen;
    } cases[] = {{nullptr, "ffmpeg"}, {"", "ffmpeg"}, {"gstreamer", "gstreamer"}, {"ffmpeg", "ffmpeg"}};
    for (const auto& c : cases) {
        if (c.Given)
            qputenv("QT_MEDIA_BACKEND", c.Given);
        else
            qunsetenv("QT_MEDIA_BACKEND");
        ChooseMediaBackend();
        EXPECT_EQ(qgetenv("QT_MEDIA_BACKEND"), QByteArray(c.Chosen)) << (c.Given ? c.Given : "(unset)");
    }
    if (wasSet)
        qputenv("QT_MEDIA_BACKEND", saved);
    else
        qunsetenv("QT_MEDIA_BACKEND");
}

// Each test gets the test application, a temporary folder holding a small clip.avi, and a
// ScopedFakeMedia whose Media list records each medium the player opens, with its path, calls,
// mode and display.
class MediaControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        ASSERT_TRUE(dir_.isValid());
        clip_ = dir_.filePath(QStringLiteral("clip.avi")).toStdString();
        platform::WriteFileBytes(clip_, "clip");
    }
    QTemporaryDir dir_;
    std::string clip_;
    ScopedFakeMedia media_;
};

TEST_F(MediaControlTest, NothingIsOpenedBeforeOpenAndAFileThatCannotPlayRaisesNamingIt)
{
    TMediaPlayer player(nullptr);
    // Nothing is created before Open, and Play, Pause and Stop on an unopened player leave it not
    // ready at position 0.
    EXPECT_TRUE(media_->Media.empty());  // no back end until a medium is opened
    EXPECT_EQ(player.Mode(), mpNotReady);
    player.Play();
    player.Pause();
    player.Stop();
    EXPECT_EQ(player.Position(), 0);

    // A missing file raises EMCIDeviceError with the file name in its message, and the player
    // stays not ready.
    player.SetFileName(dir_.filePath(QStringLiteral("missing.avi")).toStdString());
    try {
        player.Open();
        ADD_FAILURE() << "opened";
    } catch (const EMCIDeviceError& e) {
        EXPECT_NE(e.Message.find("missing.avi"), std::string::npos) << e.Message;
    }
    EXPECT_EQ(player.Mode(), mpNotReady);

    // An empty file name raises the same error.
    player.SetFileName("");
    EXPECT_THROW(player.Open(), EMCIDeviceError);

    player.SetFileName(clip_);
    player.Open();
    EXPECT_EQ(player.Mode(), mpStopped);
    EXPECT_EQ(media_->Media.at(0)->Path, clip_);
}

TEST_F(MediaControlTest, AutoRewindStartsAMediumAtItsEndFromTheStart)
{
    // Finish puts the medium at its end, and the following Play rewinds first only when AutoRewind
    // is on.
    for (bool autoRewind : {true, false}) {
        SCOPED_TRACE(autoRewind);
        TMediaPlayer player(nullptr);
        player.SetAutoRewind(autoRewind);
        player.SetFileName(clip_);
        player.Open();
        FakeMedia& m = *media_->Media.back();
        player.Play();
        m.Finish();
        // The calls are cleared so that only those of the second Play are compared.
        m.Calls.clear();
        player.Play();
        const std::vector<std::string> expected =
            autoRewind ? std::vector<std::string>{"rewind", "play"} : std::vector<std::string>{"play"};
        EXPECT_EQ(m.Calls, expected);
    }
}

TEST_F(MediaControlTest, AButtonRunsOnClickAndThenItsOwnActionUnlessOnClickSaysNo)
{
    TMediaPlayer player(nullptr);
    player.SetFileName(clip_);
    player.Open();
    FakeMedia& m = *media_->Media.at(0);
    std::vector<TMPBtnType> clicked;
    bool allow = true;
    // OnClick runs for every button click, and what it leaves in doDefault decides whether the
    // button's own action follows.
    player.OnClick = [&](TComponent*, TMPBtnType b, bool& doDefault) {
        clicked.push_back(b);
        doDefault = allow;
    };
    const struct {
        TMPBtnType Button;
        bool Allow;
        TMPModes Mode;
    } steps[] = {
        {btPlay, true, mpPlaying}, {btPause, true, mpPaused}, {btPause, true, mpPlaying},
        {btStop, false, mpPlaying},  // refused by OnClick
        {btStop, true, mpStopped},
    };
    // A second Pause resumes play. A Stop refused by OnClick still counts as a click, so all five
    // clicks are recorded.
    for (const auto& s : steps) {
        allow = s.Allow;
        player.ClickButton(s.Button);
        EXPECT_EQ(m.Mode, s.Mode) << kMPBtnTypeNames[s.Button];
    }
    EXPECT_EQ(clicked.size(), 5u);

    // Disabled and hidden buttons take no clicks.
    clicked.clear();
    // With only Stop enabled, Play is ignored. With only Play visible, Stop is hidden and ignored
    // as well.
    player.SetEnabledButtons(ButtonBit(btStop));
    player.ClickButton(btPlay);
    player.SetVisibleButtons(ButtonBit(btPlay));
    player.ClickButton(btStop);
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(m.Mode, mpStopped);
}

TEST_F(MediaControlTest, TheRowOfButtonsFollowsTheVisibleButtons)
{
    TMediaPlayer player(nullptr);
    // Nine buttons give nine widths plus 1. Three buttons give 85, so each is 28 wide, with Pause
    // at 28 and Stop at 56; a hidden button's rectangle is empty.
    EXPECT_EQ(player.Width(), 9 * TMediaPlayer::kButtonWidth + 1);
    player.SetVisibleButtons(ButtonBit(btPlay) | ButtonBit(btPause) | ButtonBit(btStop));
    EXPECT_EQ(player.Width(), 85);
    EXPECT_EQ(player.ButtonRect(btPause).left(), 28);
    EXPECT_EQ(player.ButtonRect(btStop).left(), 56);
    EXPECT_TRUE(player.ButtonRect(btEject).isEmpty());
}

TEST_F(MediaControlTest, TheDisplayIsTheWholeWindowUntilARectangleIsGiven)
{
    TPanel display(nullptr);
    display.SetBounds(0, 0, 120, 90);
    TMediaPlayer player(nullptr);
    player.SetDisplay(&display);
    player.SetFileName(clip_);
    player.Open();
    FakeMedia& m = *media_->Media.at(0);
    // Until SetDisplayRect is called, the medium is drawn over the whole 120 by 90 display panel.
    EXPECT_EQ(m.Display, &display);
    EXPECT_EQ(m.DisplayRect, QRect(0, 0, 120, 90));
    player.SetDisplayRect(QRect(0, 0, 120, 70));
    EXPECT_EQ(m.DisplayRect, QRect(0, 0, 120, 70));
}

TEST(TrackBar, EveryChangeOfPositionIsReportedAndKeptInsideTheRange)
{
    TestApp();
    TTrackBar bar(nullptr);
    std::vector<int> changes;
    bar.OnChange = [&](TComponent*) { changes.push_back(bar.Position()); };
    // OnChange fires only on an actual change. 500 is clamped to 100, shrinking the maximum to 50
    // pulls the position down, and -3 becomes 0; the repeated 40 reports nothing.
    bar.SetMax(100);
    bar.SetPosition(40);
    bar.SetPosition(40);   // no change, no report
    bar.SetPosition(500);  // clamped
    bar.SetMax(50);        // a smaller range moves the position
    bar.SetPosition(-3);
    EXPECT_EQ(changes, (std::vector<int>{40, 100, 50, 0}));
}

TEST(SpeedButton, AGroupedButtonStaysDownAndReleasesItsGroup)
{
    TestApp();
    TPanel bar(nullptr);
    auto* a = new TSpeedButton(&bar);
    auto* b = new TSpeedButton(&bar);
    auto* plain = new TSpeedButton(&bar);
    for (TSpeedButton* button : {a, b, plain})
        button->SetParent(&bar);
    // Buttons that share group index 1 behave as a set: clicking one leaves it down and releases
    // the other, and only a's own click reaches its OnClick.
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    int clicks = 0;
    a->OnClick = [&](TComponent*) { ++clicks; };
    a->Click();
    EXPECT_TRUE(a->Down());
    b->Click();
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    plain->SetDown(true);
    EXPECT_FALSE(plain->Down());  // only grouped buttons stay down
    EXPECT_EQ(clicks, 1);

    // A glyph loaded by resource name "b3" is 16 pixels wide. "B7" and a name with a path part
    // both raise EResNotFound.
    a->Glyph().LoadFromResourceName("b3");
    EXPECT_EQ(a->Glyph().Width(), 16);
    EXPECT_THROW(a->Glyph().LoadFromResourceName("B7"), EResNotFound);
    EXPECT_THROW(a->Glyph().LoadFromResourceName("..\\B1"), EResNotFound);
}

}  // namespace
