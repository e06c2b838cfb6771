// A page shows before the clips of its media players and the engines of its web views load: they
// are opened and made right after the page is first on the screen, and an action on them before
// that finds them opened.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "objects/MyHtml.h"
#include "objects/MyMediaPlayer.h"
#include "classlib/Exceptions.h"
#include "objects/WebViewFactory.h"
#include "player/MediaActions.h"
#include "tests/support/FakeWebView.h"
#include "PlayedPage.h"

namespace {

// Runs `seen` at the first paint of a widget: what had been loaded when it was first painted.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget& widget, std::function<void()> seen) : seen_(std::move(seen)) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && seen_)
            std::exchange(seen_, nullptr)();
        return false;
    }

private:
    std::function<void()> seen_;
};

// A window the window system never puts on the screen: its exposures and paints are held back.
class NeverOnScreen : public QObject {
public:
    explicit NeverOnScreen(QWidget& window) : window_(window) { QCoreApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return (event->type() == QEvent::Expose && watched == window_.windowHandle()) ||
               (event->type() == QEvent::Paint && watched == &window_);
    }

private:
    QWidget& window_;
};

// Web views that make their engine only when asked, as the program's do: until then they keep what
// they are asked to show; the engine fails to start when the test says so.
class LateEngineViews : public IWebViewFactory {
public:
    struct View : IWebView {
        QWidget widget;
        bool started = false;
        bool fail = false;
        std::vector<QUrl> asked, shown;  // before the engine, and by it
        explicit View(QWidget* parent, bool failStart) : widget(parent), fail(failStart) {}
        QWidget* Widget() override { return &widget; }
        void Navigate(const QUrl& url) override { (started ? shown : asked).push_back(url); }
        void Stop() override {}
        void SetSilent(bool) override {}
        AnsiString Name() const override { return "Late Engine"; }
        QUrl Url() const override { return shown.empty() ? QUrl() : shown.back(); }
        bool EngineWaiting() const override { return !started; }
        void StartEngine() override
        {
            if (fail)
                throw Exception("the engine did not load");
            started = true;
            shown = std::exchange(asked, {});
        }
    };
    explicit LateEngineViews(bool failStart) : fail_(failStart) {}
    std::unique_ptr<IWebView> Create(QWidget*) override { throw Exception("made at once"); }
    std::unique_ptr<IWebView> CreateLater(QWidget* parent) override
    {
        auto view = std::make_unique<View>(parent, fail_);
        Made.push_back(view.get());
        return view;
    }
    std::vector<View*> Made;

private:
    bool fail_;
};

struct LatePage : PlayedPage {
    LatePage()
    {
        SetWebViewFactory(std::make_unique<FakeFactory>(false));
        platform::ForceDirectories(Base() + "/media");
        platform::WriteFileBytes(Base() + "/media/clip.mp4", "clip");
    }
    ~LatePage() { SetWebViewFactory(nullptr); }

    // A web view "View" of `site` at (5, 6, 120, 90) on the main page.
    void AddView(const char* site)
    {
        TMPHtml view(nullptr);
        view.SetName("View");
        view.Files = site;
        view.SetBounds(5, 6, 120, 90);
        extraRecords += WriteHtmlRecord(view, "Main");
    }
    AnsiString extraRecords;

    // A media player "Video" at (340, 10, 200, 150) playing its clip at start on the main page,
    // beneath a web view "Site" that covers the whole window when asked; the player started, the
    // page not yet shown.
    TAutoRunForm& Build(bool covered = false)
    {
        TMMediaPlayer& video = Add<TMMediaPlayer>("Video");
        video.SetFiles("\\media\\clip.mp4");
        video.SetBounds(340, 10, 200, 150);
        video.Vessaro = true;
        for (const auto& object : owned)
            project.AddObject("MainPage", *object);
        project.Objects["MainPage"] += extraRecords;
        if (covered) {
            TMPHtml site(nullptr);
            site.SetName("Site");
            site.Files = "http://example.com/";
            site.SetBounds(0, 0, 2000, 2000);
            project.Objects["MainPage"] += WriteHtmlRecord(site, "Main");
        }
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

    // The clip was opened and plays.
    void ExpectPlaying()
    {
        ASSERT_EQ(media->Media.size(), 1u);
        EXPECT_EQ(media->Media[0]->Mode, mpPlaying);
    }
};

}  // namespace

TEST(PlayerLateStart, ClipsOpenRightAfterThePageIsFirstOnTheScreen)
{
    LatePage p;
    TAutoRunForm& main = p.Build();
    size_t clipsAtPaint = 99;
    FirstPaintWatch watch(main, [&] { clipsAtPaint = p.media->Media.size(); });
    ShowMainPage(p.run.Session);
    EXPECT_TRUE(main.LateObjectsWaiting());
    ASSERT_TRUE(WaitFor([&] { return !main.LateObjectsWaiting(); }));
    EXPECT_EQ(clipsAtPaint, 0u);
    p.ExpectPlaying();
}

// A web view covers the whole window, which then gets no paint of its own: the page is on the
// screen all the same once the window system has shown the window, and the clip opens then, with
// no fallback to wait for.
TEST(PlayerLateStart, AWindowItsObjectsCoverOpensThemOnceItIsOnTheScreen)
{
    LatePage p;
    TAutoRunForm& main = p.Build(true);
    main.LateStartFallbackMs = std::numeric_limits<int>::max();
    TMHtml* site = p.Find<TMHtml>();
    ASSERT_NE(site, nullptr);
    size_t clipsAtPaint = 99;
    FirstPaintWatch sitePaint(*site, [&] { clipsAtPaint = p.media->Media.size(); });
    bool windowPainted = false;
    FirstPaintWatch windowPaint(main, [&] { windowPainted = true; });
    ShowMainPage(p.run.Session);
    ASSERT_TRUE(WaitFor([&] { return !main.LateObjectsWaiting(); }))
        << "exposed " << (main.windowHandle() && main.windowHandle()->isExposed());
    EXPECT_FALSE(windowPainted);
    EXPECT_EQ(clipsAtPaint, 0u);
    p.ExpectPlaying();
}

// A window that never reaches the screen (covered or minimised) opens its clips after the
// fallback all the same.
TEST(PlayerLateStart, AWindowNeverOnTheScreenOpensThemAfterTheFallback)
{
    LatePage p;
    TAutoRunForm& main = p.Build();
    main.LateStartFallbackMs = 0;
    NeverOnScreen hidden(main);
    ShowMainPage(p.run.Session);
    ASSERT_TRUE(WaitFor([&] { return !main.LateObjectsWaiting(); }));
    p.ExpectPlaying();
}

// An action on the page's media before it is on the screen (a start action) finds the clip opened.
TEST(PlayerLateStart, AMediaActionBeforeThePageIsOnTheScreenOpensTheClipFirst)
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
}

// A web view's engine is made right after the page is first on the screen; what the page asked it
// to show until then it shows once made.
TEST(PlayerLateStart, WebViewsMakeTheirEngineRightAfterThePageIsFirstOnTheScreen)
{
    LatePage p;
    auto factory = std::make_unique<LateEngineViews>(false);
    LateEngineViews& views = *factory;
    SetWebViewFactory(std::move(factory));
    p.AddView("http://example.com/");
    TAutoRunForm& main = p.Build();
    ASSERT_EQ(views.Made.size(), 1u);
    bool startedAtPaint = true;
    FirstPaintWatch watch(main, [&] { startedAtPaint = views.Made[0]->started; });
    ShowMainPage(p.run.Session);
    EXPECT_TRUE(main.LateObjectsWaiting());
    ASSERT_TRUE(WaitFor([&] { return !main.LateObjectsWaiting(); }));
    EXPECT_FALSE(startedAtPaint);
    EXPECT_TRUE(views.Made[0]->started);
    EXPECT_EQ(views.Made[0]->shown, std::vector<QUrl>{QUrl("http://example.com/")});
    p.ExpectPlaying();
}

// An engine that cannot start after all leaves the view's place to the install notice with the
// reason, shown where the view was; a page hidden before its late start makes nothing until it is
// shown again.
TEST(PlayerLateStart, AnEngineThatFailsLateGivesItsPlaceToTheNoticeOnceThePageShowsAgain)
{
    LatePage p;
    SetWebViewFactory(std::make_unique<LateEngineViews>(true));
    p.AddView("http://example.com/");
    TAutoRunForm& main = p.Build();
    ShowMainPage(p.run.Session);
    main.Hide();
    QCoreApplication::processEvents();
    EXPECT_NE(p.Find<TMHtml>(), nullptr);
    EXPECT_TRUE(main.LateObjectsWaiting());
    main.Show();
    ASSERT_TRUE(WaitFor([&] { return !main.LateObjectsWaiting(); }));
    EXPECT_EQ(p.Find<TMHtml>(), nullptr);
    TMPHtml* notice = p.Find<TMPHtml>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->Caption(), AnsiString(kInstallBrowserNotice) + "the engine did not load");
    EXPECT_EQ(std::vector<int>({notice->Left(), notice->Top(), notice->Width(), notice->Height()}),
              std::vector<int>({5, 6, 120, 90}));
}
