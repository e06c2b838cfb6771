// "Minimize" minimises the whole program under every window manager, whatever title-bar buttons
// its pages show, and the program comes back whole from a task-bar entry: a menu whose main page
// opens a sub page over itself, both with a "Minimize" label, each of a border style of its own;
// the main page has a shadow, which goes and comes back with it.
// The window manager's doing is read from the X server: WM_STATE, the map state, the hints that
// say what the title bar shows. Without a window manager nothing could bring a minimised window
// back, and the program stays as it is.
#include <gtest/gtest.h>

#include "objects/MyLabel.h"
#include "E2eDesktop.h"
#include "tests/support/WindowManager.h"
#include "tests/support/XStacking.h"

namespace player_minimize_e2e {
namespace {

constexpr uint32_t kNormalState = 1, kIconicState = 3;
const QColor kMainColour(Qt::green), kSubColour(Qt::yellow);

// One of the menu's windows, as the X server shows it.
struct TShownPage {
    QString Id;
    QString Name;
    QColor Colour;
    std::vector<uint32_t> Hints;  // as its border style has them, read before any minimising
};

// The menu: "Main" (lime, 400 x 300, with a red shadow) with the labels "Sub", which opens the
// sub page, and "Minimize"; "Sub" (yellow, 200 x 120, no shadow) with "Minimize". The sub page
// shows over the main page, which stays.
struct TMinimizingMenu {
    E2eDisc Disc;
    TShownPage Main{{}, "Main", kMainColour, {}}, Sub{{}, "Sub", kSubColour, {}};
    QString MainShadow;

    TMinimizingMenu(const char* mainBorder, const char* subBorder)
    {
        ::A_CForm& main = Disc.project.AddPage("MainPage", "Main");
        main.BorderStyle = mainBorder;
        main.Width = 400;
        main.Height = 300;
        main.BackColor = main.GradualColor = clLime;
        main.Shadow = true;
        main.ShadowColor = clRed;
        main.ShadowXoff = main.ShadowYoff = 10;
        main.ShadowAlpha = 100;
        ::A_CForm& sub = Disc.project.AddPage("SubPage", "Sub");
        sub.BorderStyle = subBorder;
        sub.Width = 200;
        sub.Height = 120;
        sub.BackColor = sub.GradualColor = clYellow;
        sub.Shadow = false;
        AddLabel("MainPage", "Label1", 10, "Sub", "Show SubPage", "Sub");
        AddLabel("MainPage", "Label2", 50, "Minimize", "Minimize", "");
        AddLabel("SubPage", "Label1", 10, "Minimize", "Minimize", "");
    }

    void AddLabel(const AnsiString& page, const char* name, int top, const char* caption, const char* action,
                  const char* files)
    {
        TMLabel label(nullptr);
        Place(label, name, 10, top, 80, 30);
        label.SetCaption(caption);
        label.ClickAction = action;
        label.Files = files;
        Disc.project.AddObject(page, label);
    }

    // Starts the menu and waits for its main page, then opens the sub page over it; what went
    // wrong, or nothing.
    std::string Start(bool underWindowManager)
    {
        Disc.Start();
        if (std::string why = AwaitShown(Main, underWindowManager, true); !why.empty())
            return why;
        if (!WaitUntil([&] { return !(MainShadow = XdoSearch("^Shadow$").value(0)).isEmpty(); }))
            return "the main page's shadow did not come up";
        ClickAt(Main.Id, 20, 20);
        return AwaitShown(Sub, underWindowManager, false);
    }

    // Waits for the page's window, taken by the window manager if there is one, and drawn when it
    // is the only one (a manager need not put a new window over the others).
    std::string AwaitShown(TShownPage& page, bool underWindowManager, bool alone)
    {
        WaitUntil([&] { return !(page.Id = XdoSearch("^" + page.Name + "$").value(0)).isEmpty(); }, 60000);
        if (page.Id.isEmpty())
            return page.Name.toStdString() + " did not come up: " + Disc.player.readAllStandardError().toStdString();
        TXDisplay x;
        if (!WaitUntil([&] {
                return (!underWindowManager || x.WmState(page.Id) == kNormalState) && x.Viewable(page.Id) &&
                       (!alone || Shows(page));
            }))
            return page.Name.toStdString() + " did not show: WM_STATE " + std::to_string(x.WmState(page.Id));
        page.Hints = x.MotifHints(page.Id);
        return {};
    }

    // The page's colour shows in its corner (below its labels), and the window is viewable.
    static bool Shows(const TShownPage& page)
    {
        TXDisplay x;
        const QRect area = x.Area(page.Id);
        return x.Viewable(page.Id) && ScreenPixel(area.bottomRight() - QPoint(5, 5)) == page.Colour;
    }

    // Clicks the page's "Minimize" label, once or more, as a user who clicks twice.
    void ClickMinimize(const TShownPage& page, int clicks = 1)
    {
        PointAt(page.Id, 20, page.Id == Main.Id ? 60 : 20);
        Xdo({"click", "--repeat", QString::number(clicks), "--delay", "80", "1"});
    }
};

std::string Described(const TShownPage& page)
{
    TXDisplay x;
    return page.Name.toStdString() + ": WM_STATE " + std::to_string(x.WmState(page.Id)) +
           (x.Viewable(page.Id) ? ", viewable" : ", not viewable") + ", states " + x.States(page.Id).join(' ').toStdString();
}

// Each page is iconified by its window manager: out of sight and marked hidden. Its hints are its
// border style's again once it is: the title bar shows the buttons that style gives, no other.
void ExpectIconified(const TShownPage& page)
{
    TXDisplay x;
    EXPECT_TRUE(WaitUntil([&] { return x.WmState(page.Id) == kIconicState && !x.Viewable(page.Id); }))
        << "not minimised: " << Described(page);
    EXPECT_TRUE(x.States(page.Id).contains("_NET_WM_STATE_HIDDEN")) << Described(page);
    EXPECT_TRUE(WaitUntil([&] { return x.MotifHints(page.Id) == page.Hints; }, 10000))
        << page.Name.toStdString() << " kept other hints than its border style's";
}

// The page is back, with its border style's hints.
void ExpectBack(const TShownPage& page)
{
    TXDisplay x;
    EXPECT_TRUE(WaitUntil([&] { return x.WmState(page.Id) == kNormalState && x.Viewable(page.Id); }))
        << "not back: " << Described(page);
    EXPECT_FALSE(x.States(page.Id).contains("_NET_WM_STATE_HIDDEN")) << Described(page);
    EXPECT_EQ(x.MotifHints(page.Id), page.Hints) << page.Name.toStdString() << " came back with other hints";
}

// Brings `page` in front of the other page, as a task bar does (_NET_ACTIVE_WINDOW): a manager
// need not put a newly shown window over the active one.
void BringToFront(TMinimizingMenu& menu, const TShownPage& page)
{
    const TShownPage& other = &page == &menu.Main ? menu.Sub : menu.Main;
    TXDisplay x;
    const auto inFront = [&] { return x.StackingIndex(page.Id) > x.StackingIndex(other.Id); };
    for (int tries = 0; tries < 3 && !inFront(); ++tries) {
        Xdo({"windowactivate", page.Id});
        WaitUntil(inFront, 5000);
    }
    ASSERT_TRUE(inFront()) << page.Name.toStdString() << " did not come to the front";
    ASSERT_TRUE(WaitUntil([&] { return TMinimizingMenu::Shows(page); })) << page.Name.toStdString() << " does not show";
}

// Minimize on `from`, in front, clicked `clicks` times: every page goes; the main page's task-bar
// entry brings back them all, one over the other as they were, the one in front drawn.
void ExpectMinimizeAndRestore(TMinimizingMenu& menu, const TShownPage& from, int clicks)
{
    SCOPED_TRACE("Minimize on " + from.Name.toStdString());
    ASSERT_NO_FATAL_FAILURE(BringToFront(menu, from));
    const bool subInFront = &from == &menu.Sub;
    TXDisplay x;
    menu.ClickMinimize(from, clicks);
    ExpectIconified(menu.Main);
    ExpectIconified(menu.Sub);
    EXPECT_TRUE(WaitUntil([&] { return !x.Viewable(menu.MainShadow); })) << "the shadow stayed without its page";
    // As a task bar does: _NET_ACTIVE_WINDOW for the main page.
    Xdo({"windowactivate", menu.Main.Id});
    ExpectBack(menu.Main);
    ExpectBack(menu.Sub);
    EXPECT_TRUE(WaitUntil([&] { return (x.StackingIndex(menu.Sub.Id) > x.StackingIndex(menu.Main.Id)) == subInFront; }))
        << from.Name.toStdString() << " was in front and is no longer: " << Described(menu.Main) << "; " << Described(menu.Sub);
    EXPECT_TRUE(WaitUntil([&] { return TMinimizingMenu::Shows(from); })) << from.Name.toStdString() << " does not show";
    EXPECT_TRUE(WaitUntil([&] {
        return x.Viewable(menu.MainShadow) && x.StackingIndex(menu.MainShadow) == x.StackingIndex(menu.Main.Id) - 1;
    })) << "the main page came back without its shadow directly below: shadow at " << x.StackingIndex(menu.MainShadow)
        << ", main page at " << x.StackingIndex(menu.Main.Id);
}

// Minimize on the sub page over the main page, then, clicked twice, on the main page in front of
// the sub page: one task-bar entry brings back the program all the same.
void ExpectMinimizeAndRestoreFromEachPage(TMinimizingMenu& menu)
{
    ExpectMinimizeAndRestore(menu, menu.Sub, 1);
    if (!::testing::Test::HasFailure())
        ExpectMinimizeAndRestore(menu, menu.Main, 2);
}

}  // namespace

TEST(PlayerMinimize, LeavesTheProgramAsItIsWithoutAWindowManager)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    TMinimizingMenu menu("Single", "None");
    const std::string started = menu.Start(false);
    ASSERT_TRUE(started.empty()) << started;
    ASSERT_TRUE(WaitUntil([&] { return TMinimizingMenu::Shows(menu.Sub); })) << Described(menu.Sub);
    menu.ClickMinimize(menu.Sub);
    // Nothing is awaited: the program stays. A moment lets a wrong minimise show.
    QThread::msleep(1000);
    for (const TShownPage* page : {&menu.Main, &menu.Sub})
        EXPECT_TRUE(TMinimizingMenu::Shows(*page)) << Described(*page);
    EXPECT_EQ(menu.Disc.player.state(), QProcess::Running);
}

TEST(PlayerMinimizeUnderWindowManager, MinimisesTheWholeProgramAndComesBackWhole)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    // Frameless pages, a title bar with a close button only (its functions withhold minimising),
    // one with no buttons at all, a tool window and one that has its own minimise button.
    const struct {
        EWindowManager Manager;
        const char *MainBorder, *SubBorder;
    } cases[] = {
        {EWindowManager::Openbox, "None", "Single"},        {EWindowManager::IceWM, "Single", "None"},
        {EWindowManager::IceWM, "SingleNoneIcon", "ToolWindow"}, {EWindowManager::Fluxbox, "None", "Single"},
        {EWindowManager::Xfwm4, "Single", "None"},          {EWindowManager::Xfwm4Plain, "SingleMinimizeIcon", "SingleNoneIcon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WindowManagerName(c.Manager).toStdString() + ", pages " + c.MainBorder + " and " + c.SubBorder);
        TWindowManagerSession manager(c.Manager);
        if (!manager.Why().empty() && manager.Why().rfind("needs ", 0) == 0)
            GTEST_SKIP() << manager.Why();
        ASSERT_TRUE(manager.Why().empty()) << manager.Why();
        TMinimizingMenu menu(c.MainBorder, c.SubBorder);
        const std::string started = menu.Start(true);
        ASSERT_TRUE(started.empty()) << started;
        ExpectMinimizeAndRestoreFromEachPage(menu);
        if (HasFailure())
            return;
    }
}

// A page whose start action is "Minimize" comes up minimised, and back from its task-bar entry
// with a title bar that offers no minimise button, as its border style says: under icewm, which
// honours what the hints offer, and xfwm4, which draws its buttons from them.
TEST(PlayerMinimizeUnderWindowManager, StartsMinimisedWhenItsPageSaysSo)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    for (EWindowManager wm : {EWindowManager::IceWM, EWindowManager::Xfwm4}) {
        SCOPED_TRACE(WindowManagerName(wm).toStdString());
        TWindowManagerSession manager(wm);
        if (!manager.Why().empty() && manager.Why().rfind("needs ", 0) == 0)
            GTEST_SKIP() << manager.Why();
        ASSERT_TRUE(manager.Why().empty()) << manager.Why();
        TMinimizingMenu menu("Single", "None");
        menu.Disc.project.Pages.front()->StartAction = "Minimize";
        menu.Disc.Start();
        TShownPage& main = menu.Main;
        TXDisplay x;
        ASSERT_TRUE(WaitUntil([&] {
            main.Id = XdoSearch("^Main$", {"--all", "--pid", QString::number(menu.Disc.player.processId())}, true).value(0);
            return !main.Id.isEmpty() && x.WmState(main.Id) == kIconicState;
        }, 60000)) << "the page did not come up minimised: " << (main.Id.isEmpty() ? "no window" : Described(main))
                   << "; the player said: " << menu.Disc.player.readAllStandardError().toStdString();
        EXPECT_FALSE(x.Viewable(main.Id));
        // The page's late work (its shadow among it) comes after its first show: a moment lets a
        // shadow shown without its minimised page show.
        QThread::msleep(1000);
        const QString pid = QString::number(menu.Disc.player.processId());
        const QString shadow = XdoSearch("^Shadow$", {"--all", "--pid", pid}, true).value(0);
        EXPECT_TRUE(shadow.isEmpty() || !x.Viewable(shadow)) << "the shadow shows without its minimised page";
        Xdo({"windowactivate", main.Id});
        EXPECT_TRUE(WaitUntil([&] { return x.WmState(main.Id) == kNormalState && TMinimizingMenu::Shows(main); }))
            << "not back: " << Described(main);
        EXPECT_TRUE(WaitUntil([&] {
            const QString shown = XdoSearch("^Shadow$", {"--all", "--pid", pid}, true).value(0);
            return !shown.isEmpty() && x.Viewable(shown) && x.StackingIndex(shown) == x.StackingIndex(main.Id) - 1;
        })) << "the page came back without its shadow directly below";
        // Functions named (flag 1), minimising (8) not among them.
        const std::vector<uint32_t> hints = x.MotifHints(main.Id);
        ASSERT_EQ(hints.size(), 5u);
        EXPECT_TRUE((hints[0] & 1) && !(hints[1] & 8)) << "the title bar offers minimising: functions " << hints[1];
    }
}

}  // namespace player_minimize_e2e
