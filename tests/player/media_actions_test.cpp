// Media players and slide shows on a played page: what the page start prepares, the media actions
// by display name, and the players stopped when their page closes or is parked by Link Page.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <sys/stat.h>

#include "objects/MyMediaPlayer.h"
#include "objects/MySlideShow.h"
#include "player/MissingFiles.h"
#include "player/PagePlayers.h"
#include "platform/MultimediaModule.h"
#include "platform/ShownPath.h"
#include "player/TempForm.h"
#include "tests/support/RecordingShell.h"
#include "PlayedPage.h"

namespace {

// A played project whose main page holds media players and slide shows, with a fake media device
// and recorded message boxes. The disc folder holds "\media\clip.mp4" and "\gallery" with three
// pictures; "clip.mp4" and "gallery" also exist beside the disc folder.
struct MediaPage : PlayedPage {
    MediaPage()
    {
        platform::ForceDirectories(Base() + "/media");
        platform::WriteFileBytes(Base() + "/media/clip.mp4", "clip");
        platform::WriteFileBytes(Base() + "/../clip.mp4", "clip");
        for (const char* folder : {"/gallery", "/../gallery"}) {
            platform::ForceDirectories(Base() + folder);
            for (const char* name : {"b.png", "A.png", "c.png"})
                Picture(Qt::red).save(QString::fromStdString(Base() + folder + "/" + name));
        }
    }
    ~MediaPage()
    {
        platform::DeleteFile(Base() + "/../clip.mp4");
        platform::RemoveTree(Base() + "/../gallery");
    }
    static QImage Picture(QColor colour)
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
    TMMediaPlayer& AddMedia(const char* name, const AnsiString& files)
    {
        auto& m = Add<TMMediaPlayer>(name);
        m.SetFiles(files);
        m.SetBounds(10, 10, 200, 150);
        return m;
    }
    TMSlideShow& AddShow(const char* name, const AnsiString& picPath)
    {
        auto& s = Add<TMSlideShow>(name);
        s.SetPicPath(picPath);
        s.SetBounds(220, 10, 200, 150);
        return s;
    }
    template <class K>
    K& On(const char* name)
    {
        TAutoRunForm& window = run.Main();
        for (int i = 0; i < window.ControlCount(); ++i)
            if (window.Controls(i)->Name() == name)
                return dynamic_cast<K&>(*window.Controls(i));
        throw std::runtime_error(std::string("no object ") + name);
    }
    std::string Clip() const { return platform::HostPath(Base() + "\\media\\clip.mp4"); }
    // The device of a media player: made at its first open.
    std::shared_ptr<FakeMedia> DeviceOf(TMyMediaPlayer& m)
    {
        for (const auto& d : media->Media)
            if (d->Display == &m.VideoPanel())
                return d;
        return nullptr;
    }
};

// The page said `said` (with "<base>" for its disc folder, in the host's form) in one error box, or
// nothing when it is empty.
void ExpectSaid(PlayedPage& p, const AnsiString& said)
{
    if (said.empty()) {
        EXPECT_TRUE(p.messages->Prompts.empty()) << p.messages->Prompts.front().Text;
        return;
    }
    ASSERT_EQ(p.messages->Prompts.size(), 1u);
    AnsiString expected = said;
    expected.replace(expected.find("<base>"), 6, platform::ShownPath(p.Base()));
    EXPECT_EQ(p.messages->Prompts[0].Text, expected);
    EXPECT_EQ(p.messages->Prompts[0].Caption, "ERROR");
}

void Act(TAutoRunForm& window, const AnsiString& action, const AnsiString& files)
{
    window.RunAction(action, files, "", false, "Normal", window.Auto1, false, TStrings());
}

TEST(PagePlayers, AMediaPlayerOpensItsFileAtPageStartAndStartsWhenAsked)
{
    const struct {
        const char* Case;
        const char* Files;
        bool Vessaro;
        bool VisibleM;
        bool Playable;
        bool Opened;
        bool Plays;
        QRect Display;  // where the video goes, when opened
        const char* Said = "";  // the message box, with "<base>" for the disc folder
    } cases[] = {
        {"a file that plays at start", "\\media\\clip.mp4", true, true, true, true, true, QRect(0, 0, 200, 130)},
        {"a file that waits", "\\MEDIA\\clip.mp4", false, true, true, true, false, QRect(0, 0, 200, 130)},
        {"no control bar: the whole object", "\\media\\clip.mp4", false, false, true, true, false, QRect(0, 0, 200, 150)},
        {"a missing file", "\\media\\none.mp4", true, true, true, false, false, {}, "\"<base>/media/none.mp4\" is missing."},
        {"no file", "", true, true, true, false, false, {}},
        {"a file outside the disc folder", "\\..\\clip.mp4", true, true, true, false, false, {}},
        {"a file the device cannot play", "\\media\\clip.mp4", true, true, false, false, false, {},
         "\"<base>/media/clip.mp4\" cannot be played."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        MediaPage p;
        p.media->CanPlay = [&](const std::string&) { return c.Playable; };
        TMMediaPlayer& made = p.AddMedia("Video", c.Files);
        made.Vessaro = c.Vessaro;
        made.SetVisibleM(c.VisibleM);
        p.Start();
        auto& m = p.On<TMMediaPlayer>("Video");
        EXPECT_TRUE(m.Visible());
        EXPECT_FALSE(m.CaptionLabel().Visible());
        EXPECT_EQ(m.TrackBar().Width(), 80);  // beside the buttons
        EXPECT_EQ(m.TrackBar().Visible(), c.Opened && c.VisibleM);
        EXPECT_EQ(m.MediaControl().Mode(), c.Plays ? mpPlaying : c.Opened ? mpStopped : mpNotReady);
        // A clip that did not open offers no button, so it does not look as if it played.
        const TButtonSet buttons = !c.Opened   ? 0
                                   : c.Vessaro ? ButtonBit(btPause) | ButtonBit(btStop)
                                               : ButtonBit(btPlay);
        EXPECT_EQ(m.MediaControl().EnabledButtons(), buttons);
        if (c.Opened) {
            EXPECT_EQ(m.FileName(), p.Base() + "\\" + (c.Files + 1));
            EXPECT_EQ(m.DisplayRect(), c.Display);
        }
        ExpectSaid(p, c.Said);
        if (!c.Playable || c.Opened)
            continue;
        EXPECT_TRUE(p.media->Media.empty());  // nothing was handed to the device
    }
}

TEST(PagePlayers, ASlideShowScansItsFolderAtPageStart)
{
    const struct {
        const char* Case;
        const char* PicPath;
        bool Play;
        const char* Expected;  // PicPath after the start, with "<base>"
        size_t Slides;
        const char* Said = "";
    } cases[] = {
        {"a folder", "\\gallery", false, "<base>\\gallery\\", 3},
        {"a folder with its backslash, playing", "\\gallery\\", true, "<base>\\gallery\\", 3},
        {"a missing folder", "\\nothing", true, "", 0, "\"<base>/nothing/\" is missing."},
        {"a folder outside the disc folder", "\\..\\gallery", true, "", 0},
        {"no folder", "", true, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        MediaPage p;
        p.AddShow("Show", c.PicPath).Play = c.Play;
        p.Start();
        auto& s = p.On<TMSlideShow>("Show");
        AnsiString expected = c.Expected;
        if (expected.rfind("<base>", 0) == 0)
            expected = p.Base() + expected.substr(6);
        EXPECT_EQ(s.PicPath(), expected);
        EXPECT_EQ(s.Slides().size(), c.Slides);
        if (c.Slides) {
            EXPECT_EQ(s.Slides().front(), "A.png");  // by name, ignoring case
        }
        EXPECT_EQ(s.VisibleTV, c.Slides > 0);
        EXPECT_EQ(s.SlideTimer().Enabled(), c.Play && c.Slides > 0);
        EXPECT_FALSE(s.VisibleL());
        EXPECT_TRUE(s.VisibleP());
        EXPECT_TRUE(s.Visible());
        ExpectSaid(p, c.Said);
    }
}

TEST(PagePlayers, AShowPreparedAgainKeepsItsFolder)
{
    MediaPage p;
    p.AddShow("Show", "\\gallery");
    TAutoRunForm& window = p.Start();
    // Linking the page to itself prepares its objects once more.
    Act(window, "Link Page", "Main");
    EXPECT_EQ(p.On<TMSlideShow>("Show").PicPath(), p.Base() + "\\gallery\\");
    EXPECT_EQ(p.On<TMSlideShow>("Show").Slides().size(), 3u);
    EXPECT_EQ(SlideFolder(p.Base(), p.Base() + "\\..\\gallery"), "");
}

// A file that is missing, or a clip there that cannot be opened, is said once in a run: the page
// prepared again says nothing more.
TEST(PagePlayers, AMissingFileIsSaidOnceThoughThePageIsPreparedAgain)
{
    MediaPage p;
    platform::WriteFileBytes(p.Base() + "/media/bad.mp4", "not a clip");
    p.media->CanPlay = [](const std::string& path) { return path.find("bad.mp4") == std::string::npos; };
    p.AddMedia("Video", "\\media\\gone.mp4");
    p.AddMedia("Bad", "\\media\\bad.mp4");
    p.AddShow("Show", "\\gone");
    TAutoRunForm& window = p.Start();
    Act(window, "Link Page", "Main");
    ASSERT_TRUE(WaitFor([&] { return !window.LateObjectsWaiting(); }));
    std::vector<AnsiString> said;
    for (const auto& prompt : p.messages->Prompts)
        said.push_back(prompt.Text);
    const AnsiString base = platform::ShownPath(p.Base());
    std::sort(said.begin(), said.end());
    EXPECT_EQ(said, (std::vector<AnsiString>{"\"" + base + "/gone/\" is missing.", "\"" + base + "/media/bad.mp4\" cannot be played.",
                                             "\"" + base + "/media/gone.mp4\" is missing."}));
}

// Notices of files a page's objects did not find wait for the page to be on the screen: none is
// said while the page is being shown, and then each comes over it.
TEST(PagePlayers, NoticesOfFilesNotFoundComeOnceThePageIsOnTheScreen)
{
    MediaPage p;
    p.AddMedia("Video", "\\media\\away.mp4");
    p.AddShow("Show", "\\away");
    for (const auto& object : p.owned)
        p.project.AddObject("MainPage", *object);
    p.project.Write();
    ASSERT_TRUE(p.run.Start(p.project.ExePath()));
    ShowMainPage(p.run.Session);
    EXPECT_TRUE(p.messages->Prompts.empty()) << "said before the page was on the screen: " << p.messages->Prompts[0].Text;
    ASSERT_TRUE(WaitFor([&] { return !p.run.Main().LateObjectsWaiting(); }));
    std::vector<AnsiString> said;
    for (const auto& prompt : p.messages->Prompts)
        said.push_back(prompt.Text);
    const AnsiString base = platform::ShownPath(p.Base());
    std::sort(said.begin(), said.end());
    EXPECT_EQ(said, (std::vector<AnsiString>{"\"" + base + "/away/\" is missing.", "\"" + base + "/media/away.mp4\" is missing."}));
}

// A file that is there but is no file to read (a FIFO, a device, a folder), and a path longer than
// the system opens, each get their own words: only what is not there is missing.
TEST(FileNotices, EachWayAPathFailsItsObjectHasItsOwnWords)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string d = dir.path().toStdString();
    platform::WriteFileBytes(d + "/clip.mp4", "clip");
    platform::ForceDirectories(d + "/folder");
    ASSERT_EQ(::mkfifo((d + "/pipe").c_str(), 0644), 0);
    const std::string longName = d + "/" + std::string(300, 'a') + ".mp4";
    std::string longPath = d;
    while (longPath.size() < 5000)
        longPath += "/folder";
    const struct {
        std::string Path;
        NeededFile Need;
        const char* Why;  // after the quoted path; empty: the object can use it
    } cases[] = {
        {d + "/clip.mp4", NeededFile::Clip, ""},
        {d + "/none.mp4", NeededFile::Clip, "is missing."},
        {d + "/pipe", NeededFile::Clip, "cannot be read as a clip."},
        {"/dev/null", NeededFile::Clip, "cannot be read as a clip."},
        {d + "/folder", NeededFile::Clip, "cannot be read as a clip."},
        {d + "/pipe", NeededFile::Page, "cannot be read as a page."},
        {d + "/none.html", NeededFile::Page, "is missing."},
        {d + "/folder", NeededFile::PictureFolder, ""},
        {d + "/clip.mp4", NeededFile::PictureFolder, "is not a folder."},
        {d + "/none", NeededFile::PictureFolder, "is missing."},
        {longName, NeededFile::Clip, "cannot be opened: the path is too long."},
        {longPath, NeededFile::PictureFolder, "cannot be opened: the path is too long."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path.substr(0, 200));
        const AnsiString said = FileNotice(c.Path, c.Need);
        EXPECT_EQ(said, *c.Why ? "\"" + platform::ShownPath(c.Path) + "\" " + c.Why : AnsiString()) << said.substr(0, 300);
    }
}

// Where nothing on this machine can play a clip (the menu's media module cannot be loaded), the
// first clip says why, once.
TEST(PagePlayers, AClipThatNothingCanPlaySaysWhyOnce)
{
    platform::SetMultimediaModuleProblem("no folder allows programs to run");
    MediaPage p;
    p.media->CanPlay = [](const std::string&) { return false; };
    p.AddMedia("Video", "\\media\\clip.mp4");
    p.AddMedia("Again", "\\media\\clip.mp4");
    p.Start();
    platform::SetMultimediaModuleProblem("");
    ASSERT_EQ(p.messages->Prompts.size(), 1u);
    EXPECT_EQ(p.messages->Prompts[0].Text,
              "\"" + platform::ShownPath(p.Base()) + "/media/clip.mp4\" cannot be played: no folder allows programs to run.");
}

TEST(PagePlayers, APageWithAMediaPlayerLeavesAlphaBlending)
{
    for (bool withMedia : {false, true}) {
        SCOPED_TRACE(withMedia ? "with a media player" : "without");
        MediaPage p;
        p.main->FadeOut = true;
        p.main->FadeOutDelay = 10;
        p.main->FadeOutStep = 10;
        if (withMedia)
            p.AddMedia("Video", "\\media\\clip.mp4");
        TAutoRunForm& window = p.Start();
        EXPECT_EQ(window.AlphaBlend(), !withMedia);
    }
    // Fading in, the page leaves alpha blending once it is opaque.
    for (bool withMedia : {false, true}) {
        SCOPED_TRACE(withMedia ? "fading in, with a media player" : "fading in, without");
        MediaPage p;
        p.main->FadeIn = true;
        p.main->FadeInDelay = 10;
        p.main->FadeInStep = 60;
        p.main->FadeOut = true;
        p.main->FadeOutDelay = 10;
        p.main->FadeOutStep = 10;
        if (withMedia)
            p.AddMedia("Video", "\\media\\clip.mp4");
        TAutoRunForm& window = p.Start();
        EXPECT_TRUE(window.AlphaBlend());
        for (int step = 0; step < 10 && window.AlphaBlendValue() < 255; ++step)
            window.Timer1Timer();
        ASSERT_EQ(window.AlphaBlendValue(), 255);
        EXPECT_EQ(window.AlphaBlend(), !withMedia);
    }
}

TEST(PagePlayers, AClickOnTheVideoIsOneClickOnTheMediaPlayer)
{
    MediaPage p;
    p.AddMedia("Video", "\\media\\clip.mp4");
    p.Start();
    auto& m = p.On<TMMediaPlayer>("Video");
    std::vector<TComponent*> senders;
    m.OnClick = [&](TComponent* sender) { senders.push_back(sender); };
    ASSERT_TRUE(m.VideoPanel().OnClick);
    m.VideoPanel().OnClick(&m.VideoPanel());
    EXPECT_EQ(senders, std::vector<TComponent*>{&m});
}

TEST(PagePlayers, MediaPlayersAndSlideShowsAnswerClicksAndTheMouse)
{
    auto recording = std::make_unique<platform::RecordingShell>();
    platform::RecordingShell* shell = recording.get();
    platform::ScopedShell shellScope(std::move(recording));
    MediaPage p;
    TMMediaPlayer& video = p.AddMedia("Video", "\\media\\clip.mp4");
    video.ClickAction = "Visit Website";
    video.ClickFiles = "http://example.com/video";
    TMSlideShow& show = p.AddShow("Show", "\\gallery");
    show.ClickAction = "Visit Website";
    show.ClickFiles = "http://example.com/show";
    p.Start();
    auto& m = p.On<TMMediaPlayer>("Video");
    auto& s = p.On<TMSlideShow>("Show");
    for (TControl* object : {static_cast<TControl*>(&m), static_cast<TControl*>(&s)}) {
        EXPECT_TRUE(object->OnClick) << object->Name();
        EXPECT_TRUE(object->OnMouseEnter) << object->Name();
        EXPECT_TRUE(object->OnMouseLeave) << object->Name();
        EXPECT_TRUE(object->OnMouseDown) << object->Name();
        EXPECT_TRUE(object->OnMouseUp) << object->Name();
    }
    // A click on the video runs the player's action once; a click on the show runs its own.
    ASSERT_TRUE(m.VideoPanel().OnClick);
    m.VideoPanel().OnClick(&m.VideoPanel());
    ASSERT_TRUE(s.OnClick);
    s.OnClick(&s);
    using R = platform::RecordingShell::Request;
    EXPECT_EQ(shell->Requests, (std::vector<R>{{"url", "http://example.com/video", "", ""},
                                                {"url", "http://example.com/show", "", ""}}));
}

TEST(PagePlayers, ObjectsThatActShowTheHandOnTheirPartsToo)
{
    MediaPage p;
    p.AddMedia("Video", "\\media\\clip.mp4").ClickAction = "Play Sound";
    p.AddMedia("Quiet", "\\media\\clip.mp4").ClickAction = "none";
    p.AddShow("Show", "\\gallery").ClickAction = "Visit Website";
    p.Start();
    EXPECT_EQ(p.On<TMMediaPlayer>("Video").Cursor(), crHandPoint);
    EXPECT_EQ(p.On<TMMediaPlayer>("Video").VideoPanel().Cursor(), crHandPoint);
    EXPECT_NE(p.On<TMMediaPlayer>("Quiet").VideoPanel().Cursor(), crHandPoint);
    EXPECT_EQ(p.On<TMSlideShow>("Show").Cursor(), crHandPoint);
    EXPECT_EQ(p.On<TMSlideShow>("Show").View().Cursor(), crHandPoint);
}

TEST(MediaActions, EachActionDrivesTheNamedPlayersAndShows)
{
    using Calls = std::vector<std::string>;
    const struct {
        const char* Action;
        bool Playing;       // the players play before the action
        Calls Device;       // what the device of "Video" is asked after the start
        TMPModes Mode;      // its mode after the action
        int ShowIndex;      // the slide show's position after the action
        bool ShowTimer;     // its slide timer after the action
    } cases[] = {
        {"Play", false, {"stop", "seek 0", "play"}, mpPlaying, -1, true},
        {"play", true, {"stop", "seek 0", "play"}, mpPlaying, -1, true},
        {"Stop", false, {}, mpStopped, -1, false},
        {"Stop", true, {"stop", "seek 0"}, mpStopped, -1, false},
        {"Pause", false, {}, mpStopped, -1, false},
        {"Pause", true, {"pause"}, mpPaused, -1, false},
        {"Previous", false, {"pause", "seek 0"}, mpStopped, 2, false},
        // Four seconds on, paused, as Previous goes back.
        {"Next", true, {"pause", "seek 4000"}, mpPaused, 0, false},
        {"First/Back", false, {}, mpStopped, 0, true},
        {"First/Back", true, {"stop", "seek 0", "play"}, mpPlaying, 0, true},
        // At the last picture Next stays there.
        {"Last/Step", true, {"stop", "seek 0", "play"}, mpPlaying, 2, false},
        {"Something Else", true, {}, mpPlaying, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Action) + (c.Playing ? ", playing" : ""));
        MediaPage p;
        p.AddMedia("Video", "\\media\\clip.mp4");
        p.AddShow("Show", "\\gallery");
        TAutoRunForm& window = p.Start();
        auto& m = p.On<TMMediaPlayer>("Video");
        auto& s = p.On<TMSlideShow>("Show");
        std::shared_ptr<FakeMedia> device = p.DeviceOf(m);
        ASSERT_NE(device, nullptr);
        if (c.Playing) {
            m.Play();
            m.PositionTimerTick();
            ASSERT_TRUE(m.MPlaying);
        }
        device->Calls.clear();
        Act(window, c.Action, "VIDEO");
        Act(window, c.Action, "show");
        EXPECT_EQ(device->Calls, c.Device);
        EXPECT_EQ(device->Mode, c.Mode);
        EXPECT_EQ(s.Index(), c.ShowIndex);
        EXPECT_EQ(s.SlideTimer().Enabled(), c.ShowTimer);
        EXPECT_TRUE(p.messages->Prompts.empty());
    }
}

TEST(MediaActions, EveryObjectOfTheNameActsAndAMissingFileIsLeftAlone)
{
    MediaPage p;
    p.AddMedia("Video", "\\media\\clip.mp4");
    p.AddMedia("Video2", "\\media\\clip.mp4").CommentName = "video";
    p.AddMedia("Other", "\\media\\clip.mp4");
    p.AddMedia("Lost", "\\media\\none.mp4").CommentName = "Video";
    TAutoRunForm& window = p.Start();
    Act(window, "Play", "Video");
    EXPECT_EQ(p.On<TMMediaPlayer>("Video").MediaControl().Mode(), mpPlaying);
    EXPECT_EQ(p.On<TMMediaPlayer>("Video2").MediaControl().Mode(), mpPlaying);
    EXPECT_EQ(p.On<TMMediaPlayer>("Other").MediaControl().Mode(), mpStopped);
    EXPECT_EQ(p.On<TMMediaPlayer>("Lost").MediaControl().Mode(), mpNotReady);
    EXPECT_EQ(p.DeviceOf(p.On<TMMediaPlayer>("Lost")), nullptr);
}

TEST(MediaActions, FullScreenSwitchesBothWaysAndNeedsAShowsFolder)
{
    MediaPage p;
    p.AddMedia("Video", "\\media\\none.mp4");  // full screen does not ask for the file
    p.AddShow("Show", "\\gallery");
    p.AddShow("Bare", "");
    TAutoRunForm& window = p.Start();
    auto& m = p.On<TMMediaPlayer>("Video");
    Act(window, "Full Screen", "Video");
    EXPECT_TRUE(m.FullScreen());
    Act(window, "Full Screen", "Video");
    EXPECT_FALSE(m.FullScreen());
    Act(window, "Full Screen", "Show");
    EXPECT_TRUE(p.On<TMSlideShow>("Show").FullScreen());
    Act(window, "Full Screen", "Show");
    EXPECT_FALSE(p.On<TMSlideShow>("Show").FullScreen());
    Act(window, "Full Screen", "Bare");
    EXPECT_FALSE(p.On<TMSlideShow>("Bare").FullScreen());
}

TEST(MediaActions, PlayersStopWhenTheirPageClosesOrIsParked)
{
    MediaPage p;
    p.AddMedia("Video", "\\media\\clip.mp4").Vessaro = true;
    p.AddShow("Show", "\\gallery").Play = true;
    p.project.AddPage("SubPage1", "Other");
    TAutoRunForm& window = p.Start();
    auto& m = p.On<TMMediaPlayer>("Video");
    auto& s = p.On<TMSlideShow>("Show");
    ASSERT_EQ(m.MediaControl().Mode(), mpPlaying);
    ASSERT_TRUE(s.SlideTimer().Enabled());
    Act(window, "Link Page", "Other");
    EXPECT_EQ(m.Parent(), p.run.Session.TempForm.data());
    EXPECT_EQ(m.MediaControl().Mode(), mpStopped);
    EXPECT_FALSE(s.SlideTimer().Enabled());

    // A page closing stops its playing media player and clears itself for the next page.
    MediaPage q;
    q.project.AddPage("SubPage1", "Sub");
    TMMediaPlayer sub(nullptr);
    sub.SetName("SubVideo");
    sub.CommentName = "SubVideo";
    sub.PageName = "Sub";
    sub.SetFiles("\\media\\clip.mp4");
    sub.Vessaro = true;
    q.project.AddObject("SubPage1", sub);
    TAutoRunForm& main = q.Start();
    Act(main, "Show SubPage", "Sub");
    QPointer<TAutoRunForm> window2 = q.run.Window("Sub");
    ASSERT_NE(window2, nullptr);
    // Its clip opens right after the page is on the screen.
    ASSERT_TRUE(WaitFor([&] { return window2 && !window2->LateObjectsWaiting(); }));
    ASSERT_EQ(q.media->Media.size(), 1u);
    std::shared_ptr<FakeMedia> device = q.media->Media[0];
    ASSERT_EQ(device->Mode, mpPlaying);
    EXPECT_TRUE(window2->FormCloseQuery());
    EXPECT_EQ(device->Mode, mpStopped);
    EXPECT_EQ(window2->AlphaBlendValue(), 0);
}

TEST(MediaActions, TheDesignersPreviewPausesAPlayingMediaPlayerOnClose)
{
    MediaPage p;
    TPlayerSession preview;
    preview.Mode = TPageWindowMode::DesignerPreview;
    preview.ExeFileName = "Pelldrin.exe";
    auto window = std::make_unique<TAutoRunForm>(nullptr, preview);
    auto* m = new TMMediaPlayer(window.get());
    m->SetParent(window.get());
    m->SetFileName(p.Base() + "\\media\\clip.mp4");
    ASSERT_TRUE(m->OpenMedia());
    m->Play();
    std::shared_ptr<FakeMedia> device = p.DeviceOf(*m);
    ASSERT_NE(device, nullptr);
    device->Calls.clear();
    window->FormCloseQuery();
    EXPECT_EQ(device->Calls, std::vector<std::string>{"pause"});
    EXPECT_EQ(device->Mode, mpPaused);
}

}  // namespace
