// Fades, stay times, click-to-continue and the timers of a page, driven through their ticks.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTimer>

#include "classlib/Waiter.h"
#include "objects/MyImageG.h"
#include "player/Shadow.h"
#include "tests/support/CountingWaiter.h"
#include "PlayerTestSupport.h"

namespace {

// Fixture shared by every test: a project to fill with pages, the player run that starts it, and a
// waiter installed for the lifetime of the fixture that counts the wait slices the player takes.
struct Played {
    TestProject project;
    PlayerRun run;
    std::unique_ptr<ScopedWaiter> waiter;
    // Non-owning pointer to the counting waiter; `waiter` owns it, so it stays valid as long as
    // the fixture does.
    CountingWaiter* slices = nullptr;

    Played()
    {
        auto counting = std::make_unique<CountingWaiter>();
        // The raw pointer is taken before the move, because `counting` is empty once ownership
        // passes to ScopedWaiter.
        slices = counting.get();
        waiter = std::make_unique<ScopedWaiter>(std::move(counting));
    }
    // The project must be written before Start, which reads the written executable path; the main
    // page is then shown and its window returned.
    TAutoRunForm& Show()
    {
        project.Write();
        EXPECT_TRUE(run.Start(project.ExePath()));
        ShowMainPage(run.Session);
        return run.Main();
    }
    // Opens a sub page through the same "Show SubPage" action a button would run on the main
    // window, then looks the window up by its page name.
    TAutoRunForm& ShowSub(const AnsiString& name)
    {
        run.Main().RunAction("Show SubPage", name, "", false, "Normal", run.Main().Auto1, false, TStrings());
        EXPECT_TRUE(run.Window(name) != nullptr);
        return *run.Window(name);
    }
};

// Ticks the timer by hand and records the form's alpha after each tick, stopping once the timer
// stops itself. `most` caps the loop at 100 ticks so a timer that never stops cannot hang the
// test; it is only decremented while the timer still runs.
std::vector<int> TickUntilStopped(TTimer& timer, TCustomForm& form, int most = 100)
{
    std::vector<int> values;
    while (timer.Running() && most-- > 0) {
        timer.Tick();
        values.push_back(form.AlphaBlendValue());
    }
    return values;
}

// FadeInStep is a percentage of 255: 10 percent gives 25.5, stored as 26, so the fade takes ten
// ticks.
TEST(PageFade, FadeInRisesByTheRoundedStepAndTheShadowFollows)
{
    Played p;
    ::A_CForm& main = p.project.AddPage("MainPage", "Main");
    main.FadeIn = true;
    main.FadeInStep = 10;
    main.FadeInDelay = 50;
    main.Shadow = true;
    main.ShadowAlpha = 40;
    TAutoRunForm& window = p.Show();
    EXPECT_TRUE(window.AlphaBlend());
    EXPECT_EQ(window.AlphaBlendValue(), 0);
    EXPECT_TRUE(window.Timer1->Running());
    EXPECT_EQ(window.Timer1->Interval(), 50);
    EXPECT_EQ(window.FadeInAlphaStep, 26);  // 25.5 goes to the even neighbour

    // The first tick lifts the alpha from 0 to 26; it is not part of the values collected below.
    window.Timer1->Tick();
    EXPECT_FALSE(window.Enabled());  // no input while fading
    window.Timer4->Tick();           // the shadow waits for an opaque page
    EXPECT_TRUE(window.Timer4->Running());
    EXPECT_EQ(window.ShadowWindow->AlphaBlendValue(), 1);
    EXPECT_TRUE(window.ShadowWaiting());

    // From 26, eight more steps of 26 reach 234; the ninth would give 260, is clamped to 255, and
    // stops the timer.
    const std::vector<int> rest = TickUntilStopped(*window.Timer1, window);
    const std::vector<int> expected = {52, 78, 104, 130, 156, 182, 208, 234, 255};
    EXPECT_EQ(rest, expected);
    EXPECT_TRUE(window.Enabled());
    window.Timer4->Tick();
    EXPECT_FALSE(window.Timer4->Running());
    // 102 is AlphaStep(40): 40 percent of 255 is exactly 102.
    EXPECT_EQ(window.ShadowWindow->AlphaBlendValue(), 102);
    // Then it comes up, at that alpha.
    EXPECT_TRUE(WaitFor([&] { return !window.ShadowWaiting(); }));
    EXPECT_TRUE(window.ShadowWindow->isVisible());
}

TEST(PageFade, AlphaStepsRoundHalvesToEven)
{
    // Each pair is a percentage and its alpha. Halves go to the even neighbour: 25.5 to 26, 76.5
    // to 76, 127.5 to 128, 178.5 to 178, 229.5 to 230. 1 percent is 2.55, giving 3; 0 stays 0, and
    // 400 is clamped to 255.
    const std::pair<int, int> cases[] = {{10, 26}, {30, 76}, {40, 102}, {50, 128}, {70, 178}, {90, 230}, {100, 255}, {1, 3}, {0, 0}, {400, 255}};
    for (const auto& [percent, step] : cases)
        EXPECT_EQ(AlphaStep(percent), step) << percent;
}

// FadeOutStep 25 is 63.75 of 255, stored as 64.
TEST(PageFade, FadeOutLowersTheWindowStepByStepBeforeItCloses)
{
    Played p;
    p.project.AddPage("MainPage", "Main");
    ::A_CForm& sub = p.project.AddPage("SubPage1", "Sub");
    sub.FadeOut = true;
    sub.FadeOutStep = 25;
    sub.FadeOutDelay = 40;
    p.Show();
    QPointer<TAutoRunForm> window = &p.ShowSub("Sub");
    EXPECT_TRUE(window->AlphaBlend());
    EXPECT_EQ(window->AlphaBlendValue(), 255);
    EXPECT_EQ(window->FadeOutAlphaStep, 64);
    EXPECT_EQ(window->Timer2->Interval(), 40);

    // Close only starts the fade-out timer; the window stays up until the alpha reaches zero.
    window->Close();
    EXPECT_TRUE(window->isVisible());  // refused while it fades
    ASSERT_TRUE(window->Timer2->Running());
    std::vector<int> values;
    // The window is re-checked on every pass because the last tick can delete it, and the QPointer
    // then reads null.
    while (window && window->Timer2->Running()) {
        window->Timer2->Tick();
        if (window)
            values.push_back(window->AlphaBlendValue());
    }
    // 255 falls by 64 to 191, 127 and 63; the next step would be -1, is clamped to 0, and ends the
    // fade.
    EXPECT_EQ(values, (std::vector<int>{191, 127, 63, 0}));
    // The window is expected to be gone only after Settle has run.
    Settle();
    EXPECT_EQ(window, nullptr);  // closed and released once transparent
    EXPECT_TRUE(p.run.Main().isVisible());
}

// A step or delay of zero or below turns the fade off: the page is opaque and enabled at once, and
// Close takes effect without a fade timer.
TEST(PageFade, AStepOrDelayOfZeroShowsAndClosesAtOnce)
{
    struct Case {
        int step, delay;
    } cases[] = {{0, 50}, {10, 0}, {-5, 50}, {10, -1}};
    for (const Case& c : cases) {
        Played p;
        p.project.AddPage("MainPage", "Main");
        ::A_CForm& sub = p.project.AddPage("SubPage1", "Sub");
        sub.FadeIn = sub.FadeOut = true;
        sub.FadeInStep = sub.FadeOutStep = c.step;
        sub.FadeInDelay = sub.FadeOutDelay = c.delay;
        p.Show();
        QPointer<TAutoRunForm> window = &p.ShowSub("Sub");
        EXPECT_EQ(window->AlphaBlendValue(), 255) << c.step << " " << c.delay;
        EXPECT_FALSE(window->Timer1->Running());
        EXPECT_TRUE(window->Enabled());
        window->Close();
        Settle();
        EXPECT_EQ(window, nullptr) << c.step << " " << c.delay;
    }
}

// The steps are worked out per window from its own page: the sub page's 30 percent gives 76.5,
// stored as 76, and 50 percent gives 127.5, stored as 128, while the main page keeps 26 for both.
TEST(PageFade, EachWindowKeepsItsOwnFadeSteps)
{
    Played p;
    ::A_CForm& main = p.project.AddPage("MainPage", "Main");
    main.FadeIn = main.FadeOut = true;
    main.FadeInStep = 10;
    main.FadeOutStep = 10;
    main.FadeInDelay = main.FadeOutDelay = 20;
    ::A_CForm& sub = p.project.AddPage("SubPage1", "Sub");
    sub.FadeIn = sub.FadeOut = true;
    sub.FadeInStep = 30;
    sub.FadeOutStep = 50;
    sub.FadeInDelay = sub.FadeOutDelay = 20;
    TAutoRunForm& window = p.Show();
    TAutoRunForm& other = p.ShowSub("Sub");
    EXPECT_EQ(other.FadeInAlphaStep, 76);
    EXPECT_EQ(other.FadeOutAlphaStep, 128);
    EXPECT_EQ(window.FadeInAlphaStep, 26);
    EXPECT_EQ(window.FadeOutAlphaStep, 26);
}

// The start sequence waits on a fading screen page before the main page comes up, but only while
// its fade timer runs.
TEST(PageFade, AFadingScreenPageIsAwaitedOnlyWhileItsFadeRuns)
{
    struct Case {
        int delay;
        bool waits;
    } cases[] = {{10, true}, {0, false}};
    for (const Case& c : cases) {
        Played p;
        ::A_CForm& screen = p.project.AddPage("ScreenPage", "Screen");
        screen.FadeIn = true;
        screen.FadeInStep = 50;
        screen.FadeInDelay = c.delay;
        ::A_CForm& main = p.project.AddPage("MainPage", "Main");
        main.FadeInDelay = 0;  // a wait slice of 0 ms must not spin
        // Stands in for elapsed time: each wait slice advances the screen page's fade by one tick.
        // At 50 percent (128) two slices reach 255.
        p.slices->OnSlice = [&] {
            if (TAutoRunForm* w = p.run.Window("Screen"))
                if (w->Timer1->Running())
                    w->Timer1->Tick();
        };
        TAutoRunForm& window = p.Show();
        EXPECT_TRUE(window.isVisible()) << c.delay;
        ASSERT_NE(p.run.Window("Screen"), nullptr);
        EXPECT_EQ(p.run.Window("Screen")->AlphaBlendValue(), 255) << c.delay;
        EXPECT_EQ(p.slices->Slices, c.waits ? 2 : 1) << c.delay;  // to 128, to 255; or one 100 ms wait
    }
}

// The screen page's fade gets no ticks here, so only the bound ends the wait. The slice counter
// reports the total milliseconds waited, which must be above zero and within the case's limit.
TEST(PageFade, TheWaitForAScreenPageFadeIsBounded)
{
    // Delays from a file that would hold the menu back for days; the fade never gets a tick.
    struct Case {
        int screenDelay;
        int mainDelay;
        int most;  // milliseconds waited at the most
    } cases[] = {
        {1000000, 0, 10000},        // 100 ms slices up to the bound
        {1000000, 2000000, 10000},  // one slice of the bound
        {INT_MAX, INT_MAX, 10000},
        {30, 0, 300},               // three steps of 30 ms: a 100 ms slice for each
    };
    for (const Case& c : cases) {
        Played p;
        ::A_CForm& screen = p.project.AddPage("ScreenPage", "Screen");
        screen.FadeIn = true;
        screen.FadeInStep = 40;
        screen.FadeInDelay = c.screenDelay;
        p.project.AddPage("MainPage", "Main").FadeInDelay = c.mainDelay;
        TAutoRunForm& window = p.Show();
        EXPECT_TRUE(window.isVisible()) << c.screenDelay;
        EXPECT_GT(p.slices->Milliseconds, 0) << c.screenDelay;
        EXPECT_LE(p.slices->Milliseconds, c.most) << c.screenDelay;
    }
}

// Each case runs once with a click on the page image and once with a space key. Only splash and
// exit pages honour ClickContinue; a sub page ignores it, and its key preview stays off.
TEST(PageClose, ClickAndKeysContinueOnlyWhereTheSplashAllowsIt)
{
    struct Case {
        const char* tab;
        bool clickContinue;
        bool closes;
    } cases[] = {{"SplashPage", true, true}, {"SplashPage", false, false}, {"ExitPage", true, true}, {"SubPage1", true, false}};
    for (const Case& c : cases) {
        for (bool byKey : {false, true}) {
            Played p;
            p.project.AddPage("MainPage", "Main");
            p.project.AddPage(c.tab, "Page").ClickContinue = c.clickContinue;
            p.project.Write();
            ASSERT_TRUE(p.run.Start(p.project.ExePath()));
            // Kept optional so the wait below can tell whether the check ran at all, not just what
            // it found.
            std::optional<bool> closed, preview;
            WindowRecorder recorder;
            // When the page shows (a splash page as part of the start sequence), click it or press a
            // key, then look whether it went; one that stays is closed by the test.
            recorder.OnShown = [&](TAutoRunForm& shown) {
                if (shown.PageRecord.PageName != "Page")
                    return;
                // Guarded pointer: a click or key that continues may destroy the page, and `!w`
                // then counts as closed.
                QPointer<TAutoRunForm> w(&shown);
                // Deferred so the click or key reaches the page after it has finished showing.
                QTimer::singleShot(0, [&, w] {
                    preview = w->KeyPreview();
                    if (byKey) {
                        QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
                        QCoreApplication::sendEvent(w, &key);
                    } else {
                        w->ImageClick(w->ImageDesign);
                    }
                    QTimer::singleShot(20, [&, w] {
                        closed = !w || !w->isVisible();
                        if (!*closed)
                            w->Close();
                    });
                });
            };
            ShowMainPage(p.run.Session);
            // A sub page is not part of the start sequence, so it is built and shown here unless a
            // splash page has already been handled.
            if (!p.run.Window("Page") && !closed) {
                p.run.Loader().BuildPageForm("Page", c.tab);
                p.run.Window("Page")->Show();
            }
            ASSERT_TRUE(WaitFor([&] { return closed.has_value(); })) << c.tab;
            EXPECT_EQ(*closed, c.closes) << c.tab << " " << c.clickContinue << " " << byKey;
            // Key preview is expected exactly where a key can continue: ClickContinue set on a
            // page other than a sub page.
            EXPECT_EQ(*preview, c.clickContinue && AnsiString(c.tab) != "SubPage1") << c.tab;
        }
    }
}

// A stay time of 1 second closes the splash on its own, and the main form comes up after it.
TEST(PageClose, AStayTimeClosesTheSplashAfterItsSeconds)
{
    Played p;
    p.project.AddPage("SplashPage", "Splash").Staytime = 1;
    p.project.AddPage("MainPage", "Main");
    p.project.Write();
    ASSERT_TRUE(p.run.Start(p.project.ExePath()));
    WindowRecorder recorder;
    QElapsedTimer clock;
    clock.start();
    ShowMainPage(p.run.Session);  // the splash is modal: this returns when it has closed
    const qint64 elapsed = clock.elapsed();
    EXPECT_EQ(recorder.Names(), (std::vector<AnsiString>{"SplashPage", "AutoRunForm"}));
    EXPECT_GE(elapsed, 900);  // a coarse timer may fire up to 5 percent early
    EXPECT_LT(elapsed, 3000);
}

// Step 100 makes the main page opaque in a single tick. The info page timer is started only then,
// and its tick brings up the info page.
TEST(PageClose, TheInfoPageFollowsOnceTheMainPageIsOpaque)
{
    Played p;
    ::A_CForm& main = p.project.AddPage("MainPage", "Main");
    main.FadeIn = true;
    main.FadeInStep = 100;
    main.FadeInDelay = 10;
    p.project.AddPage("InfoPage", "Info");
    TAutoRunForm& window = p.Show();
    EXPECT_TRUE(window.InfoPagePending);
    EXPECT_FALSE(window.Timer5->Running());
    window.Timer1->Tick();
    EXPECT_EQ(window.AlphaBlendValue(), 255);
    ASSERT_TRUE(window.Timer5->Running());
    window.Timer5->Tick();
    ASSERT_NE(p.run.Window("Info"), nullptr);
    EXPECT_TRUE(p.run.Window("Info")->isVisible());
}

}  // namespace

namespace {

// Closing the main window first shows the exit page modally. With a stay time, its timer, at
// seconds times 1000 ms (3 gives 3000), ends the program when it fires. Closing it through the
// close box instead returns to the main window.
TEST(PageClose, ClosingTheMainWindowGoesThroughTheExitPage)
{
    struct Case {
        int staytime;
        bool ends;
    } cases[] = {{3, true}, {0, false}};
    for (const Case& c : cases) {
        Played p;
        p.project.AddPage("MainPage", "Main");
        p.project.AddPage("ExitPage", "Bye").Staytime = c.staytime;
        TAutoRunForm& main = p.Show();
        WindowRecorder recorder;
        recorder.OnShown = [&](TAutoRunForm& w) {
            QPointer<TAutoRunForm> exit(&w);
            EXPECT_TRUE(w.Modal());
            EXPECT_EQ(w.Timer3->Running(), c.staytime != 0);
            // The case and the guarded pointer are captured by value because this runs after
            // OnShown has returned.
            QTimer::singleShot(0, [exit, c] {
                if (!exit)
                    return;
                if (c.staytime != 0) {
                    EXPECT_EQ(exit->Timer3->Interval(), 3000);
                    exit->Timer3->Tick();  // the stay time is over
                } else {
                    exit->Close();  // the close box
                }
            });
        };
        main.Close();
        EXPECT_EQ(recorder.Names(), std::vector<AnsiString>{"ExitPage"}) << c.staytime;
        EXPECT_EQ(Application().Terminated(), c.ends) << c.staytime;
        if (!c.ends) {
            EXPECT_TRUE(main.isVisible());
        }
    }
}

// Widths and heights of one, zero or below must still give a shown window at least one pixel wide
// and high in both client and frame size. Closing it ends the program, as there is no exit page.
TEST(PageClose, APageOfOnePixelOrLessStillComesUpAndCloses)
{
    struct Case {
        const char* border;
        int width;
        int height;
    } cases[] = {
        {"None", 1, 1}, {"None", 0, 0}, {"None", -40, 1}, {"Single", 1, 1}, {"Sizeable", 0, -3}, {"ToolWindow", 1, 0},
    };
    for (const Case& c : cases) {
        Played p;
        ::A_CForm& page = p.project.AddPage("MainPage", "Main");
        page.BorderStyle = c.border;
        page.Width = c.width;
        page.Height = c.height;
        TAutoRunForm& window = p.Show();
        const AnsiString what = AnsiString(c.border) + " " + std::to_string(c.width) + " x " + std::to_string(c.height);
        EXPECT_TRUE(window.isVisible()) << what;
        // The window system maps only a window with a client area.
        EXPECT_GE(window.ClientWidth(), 1) << what;
        EXPECT_GE(window.ClientHeight(), 1) << what;
        EXPECT_GE(window.width(), 1) << what;
        EXPECT_GE(window.height(), 1) << what;
        EXPECT_FALSE(window.testAttribute(Qt::WA_OutsideWSRange)) << what;
        window.Close();
        EXPECT_TRUE(Application().Terminated()) << what;
    }
}

// With no exit page in the project, Close on the main window terminates the application directly.
TEST(PageClose, WithoutAnExitPageClosingTheMainWindowEndsTheProgram)
{
    Played p;
    p.project.AddPage("MainPage", "Main");
    p.Show().Close();
    EXPECT_TRUE(Application().Terminated());
}

}  // namespace
