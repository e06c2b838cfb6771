// A page shows before the web engines and the clips of its objects load: they come right after
// its first paint, the objects' places painted in their colours meanwhile, and then do what they
// were asked to do before.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "objects/MyHtml.h"
#include "objects/MyMediaPlayer.h"
#include "objects/WebViewFactory.h"
#include "player/MediaActions.h"
#include "tests/support/FakeWebView.h"
#include "PlayedPage.h"

namespace {

// What had been loaded when the window was first painted.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget& window, std::function<void()> seen) : seen_(std::move(seen)) { window.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && seen_)
            std::exchange(seen_, nullptr)();
        return false;
    }

private:
    std::function<void()> seen_;
};

struct LatePage : PlayedPage {
    FakeFactory* views = nullptr;

    explicit LatePage(bool enginesFail = false)
    {
        auto factory = std::make_unique<FakeFactory>(enginesFail);
        views = factory.get();
        SetWebViewFactory(std::move(factory));
        platform::ForceDirectories(Base() + "/media");
        platform::WriteFileBytes(Base() + "/media/clip.mp4", "clip");
    }
    ~LatePage() { SetWebViewFactory(nullptr); }

    // A web view "Site" at (5, 6, 320, 240) showing http://example.com/, and a media player "Video"
    // playing its clip at start, on the main page; the player started, the page not yet shown.
    TAutoRunForm& Build()
    {
        TMMediaPlayer& video = Add<TMMediaPlayer>("Video");
        video.SetFiles("\\media\\clip.mp4");
        video.SetBounds(340, 10, 200, 150);
        video.Vessaro = true;
        for (const auto& object : owned)
            project.AddObject("MainPage", *object);
        TMPHtml site(nullptr);
        site.SetName("Site");
        site.Files = "http://example.com/";
        site.SetBounds(5, 6, 320, 240);
        project.Objects["MainPage"] += WriteHtmlRecord(site, "Main");
        project.Write();
        EXPECT_TRUE(run.Start(project.ExePath()));
        return run.Main();
    }

    template <class K>
    K* Find()
    {
        for (int i = 0; i < run.Main().ControlCount(); ++i)
            if (auto* found = dynamic_cast<K*>(run.Main().Controls(i)))
                return found;
        return nullptr;
    }
};

}  // namespace

TEST(PlayerLateStart, WebEnginesAndClipsLoadRightAfterThePagesFirstPaint)
{
    LatePage p;
    TAutoRunForm& main = p.Build();
    size_t enginesAtPaint = 99, clipsAtPaint = 99;
    FirstPaintWatch watch(main, [&] {
        enginesAtPaint = p.views->Made.size();
        clipsAtPaint = p.media->Media.size();
    });
    ShowMainPage(p.run.Session);
    const QImage shown = main.grab().toImage();
    EXPECT_EQ(enginesAtPaint, 0u);
    EXPECT_EQ(clipsAtPaint, 0u);
    // Meanwhile the web view's place shows in its colour.
    TMHtml* site = p.Find<TMHtml>();
    ASSERT_NE(site, nullptr);
    EXPECT_FALSE(site->HasView());
    EXPECT_EQ(shown.pixelColor(site->geometry().center()), site->palette().color(QPalette::Window));

    ASSERT_TRUE(WaitFor([&] { return !main.LateObjectsWaiting(); }));
    ASSERT_EQ(p.views->Made.size(), 1u);
    EXPECT_TRUE(site->HasView());
    EXPECT_TRUE(p.views->Made[0]->Silent);
    EXPECT_TRUE(p.views->Made[0]->Widget()->isVisible());
    EXPECT_EQ(p.views->Made[0]->Widget()->geometry(), QRect(0, 0, 320, 240));
    EXPECT_EQ(p.views->Made[0]->Navigations, std::vector<QUrl>{QUrl("http://example.com/")});
    ASSERT_EQ(p.media->Media.size(), 1u);
    EXPECT_EQ(p.media->Media[0]->Mode, mpPlaying);
}

TEST(PlayerLateStart, AWebViewWhoseEngineCannotStartGivesItsPlaceToTheNotice)
{
    LatePage p(true);
    TAutoRunForm& main = p.Build();
    ShowMainPage(p.run.Session);
    ASSERT_TRUE(WaitFor([&] { return !main.LateObjectsWaiting(); }));
    EXPECT_EQ(p.Find<TMHtml>(), nullptr);  // the view without an engine is gone
    auto* notice = p.Find<TMPHtml>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->Caption(), AnsiString(kInstallBrowserNotice) + "no web engine here");
    EXPECT_EQ(notice->Name(), "Site");
    EXPECT_EQ(notice->geometry(), QRect(5, 6, 320, 240));
    EXPECT_TRUE(notice->isVisible());
    // The clip opens all the same.
    ASSERT_EQ(p.media->Media.size(), 1u);
    EXPECT_EQ(p.media->Media[0]->Mode, mpPlaying);
}

// An action on the page's media before its first paint (a start action) finds the clip opened.
TEST(PlayerLateStart, AMediaActionBeforeThePaintOpensTheClipFirst)
{
    LatePage p;
    TAutoRunForm& main = p.Build();
    main.WirePageObjects();
    ASSERT_TRUE(main.LateObjectsWaiting());
    EXPECT_TRUE(p.media->Media.empty());
    RunMediaAction(main, TMediaAction::Stop, "Video");
    ASSERT_EQ(p.media->Media.size(), 1u);
    const std::vector<std::string>& calls = p.media->Media[0]->Calls;
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].substr(0, 5), "open ");
    EXPECT_EQ(calls[1], "play");  // it plays at start
    EXPECT_NE(std::find(calls.begin() + 2, calls.end(), "stop"), calls.end());
    EXPECT_EQ(p.views->Made.size(), 0u);  // the web engine still waits for the paint
}
