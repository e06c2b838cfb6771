// A page's shadow is part of the page, bare and under each window manager (openbox, icewm, fluxbox
// and xfwm4 with its compositor on and off, started by the test on its own X server): no window
// manager lists it (so no task bar or pager shows it), it names its page as the window it belongs
// to, it lies below the page, a click on it gives it neither the focus nor the front, and when the
// page comes to the front again its shadow comes with it.
#include <gtest/gtest.h>

#include <QWidget>
#include <optional>

#include "ShadowedPage.h"

namespace player_shadow_e2e {
namespace {

// The page's shadow as the page first shows it, fully opaque: red beside the page.
std::string StartWithItsShadow(TShadowedPage& m)
{
    const std::string started = m.Start();
    if (!started.empty())
        return started;
    QColor seen;
    if (!WaitUntil([&] { return (seen = ScreenPixel(m.Beside())) == QColor(Qt::red); }))
        return "the shadow did not come up beside the page: " + seen.name().toStdString();
    return {};
}

// Reads how the shadow stands against its page.
void ExpectPartOfThePage(const TShadowedPage& m, bool underWindowManager)
{
    TXDisplay x;
    ASSERT_TRUE(x.Open());
    EXPECT_EQ(x.TransientFor(m.Shadow), m.Page) << "the shadow does not name its page";
    const QStringList states = x.States(m.Shadow);
    EXPECT_TRUE(states.contains("_NET_WM_STATE_SKIP_TASKBAR")) << states.join(' ').toStdString();
    EXPECT_TRUE(states.contains("_NET_WM_STATE_SKIP_PAGER")) << states.join(' ').toStdString();
    if (underWindowManager) {
        EXPECT_TRUE(x.Managed(m.Page)) << "the page is not a window of its own";
        EXPECT_FALSE(x.Managed(m.Shadow)) << "the window manager lists the shadow (a task bar entry)";
    }
    EXPECT_LT(x.StackingIndex(m.Shadow), x.StackingIndex(m.Page)) << "the shadow lies above its page";
    EXPECT_EQ(ScreenPixel(m.Corner()), QColor(Qt::green)) << "the shadow covers the page";
}

// A click on the shadow beyond the page: the shadow takes neither the focus nor the front.
void ExpectAClickPassesBy(const TShadowedPage& m)
{
    Xdo({"mousemove", "--sync", QString::number(m.Beside().x()), QString::number(m.Beside().y())});
    Xdo({"click", "1"});
    QThread::msleep(500);
    TXDisplay x;
    ASSERT_TRUE(x.Open());
    EXPECT_NE(x.Focus(), m.Shadow) << "the shadow took the focus";
    EXPECT_LT(x.StackingIndex(m.Shadow), x.StackingIndex(m.Page)) << "a click brought the shadow over its page";
    EXPECT_EQ(ScreenPixel(m.Corner()), QColor(Qt::green)) << "a click brought the shadow over its page";
}

// Another window comes over the page and its shadow, chosen as a task bar chooses it
// (_NET_ACTIVE_WINDOW); the page, chosen so in turn, comes to the front, and its shadow with it:
// over the other window, below the page.
void ExpectTheShadowFollowsThePage(const TShadowedPage& m)
{
    QWidget other;
    other.setWindowTitle("Other window");
    other.setGeometry(QRect(m.Origin + QPoint(150, 100), QSize(300, 200)));
    other.setStyleSheet("background: blue");
    other.show();
    const QString otherId = QString::number(other.winId());
    TXDisplay x;
    ASSERT_TRUE(x.Open());
    const auto otherInFront = [&] {
        QApplication::processEvents();
        return x.StackingIndex(otherId) > x.StackingIndex(m.Page);
    };
    // Whether a new window comes over the active one is each manager's own choice: the test brings
    // it to the front itself, as a task bar would.
    ASSERT_TRUE(WaitUntil([&] {
        QApplication::processEvents();
        return x.Viewable(otherId);
    }, 20000)) << "the other window did not show";
    ASSERT_TRUE(Activate(otherId, otherInFront)) << "the other window did not come over the page";
    // A window manager may still raise and focus the new window a moment later: the order is
    // awaited until it stays the same for a second.
    QElapsedTimer settling;
    settling.start();
    for (bool before = otherInFront(), now = before; settling.elapsed() < 10000; before = now) {
        QElapsedTimer still;
        still.start();
        while ((now = otherInFront()) == before && still.elapsed() < 1000)
            QThread::msleep(50);
        if (now == before)
            break;
    }
    ASSERT_TRUE(Activate(m.Page, [&] { return !otherInFront(); })) << "the page did not come to the front";
    EXPECT_TRUE(WaitUntil([&] {
        QApplication::processEvents();
        const int shadow = x.StackingIndex(m.Shadow);
        return x.StackingIndex(otherId) < shadow && shadow < x.StackingIndex(m.Page);
    }, 20000)) << "the page came to the front without its shadow: other " << x.StackingIndex(otherId) << ", shadow "
               << x.StackingIndex(m.Shadow) << ", page " << x.StackingIndex(m.Page);
}

}  // namespace

TEST(PlayerShadow, IsPartOfItsPageWithoutAWindowManager)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    TShadowedPage m;
    const std::string started = StartWithItsShadow(m);
    ASSERT_TRUE(started.empty()) << started;
    ExpectPartOfThePage(m, false);
    ExpectAClickPassesBy(m);
}

TEST(PlayerShadowUnderWindowManager, IsPartOfItsPage)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    for (EWindowManager wm : AllWindowManagers()) {
        SCOPED_TRACE(WindowManagerName(wm).toStdString());
        TWindowManagerSession manager(wm);
        if (!manager.Why().empty() && manager.Why().rfind("needs ", 0) == 0)
            GTEST_SKIP() << manager.Why();
        ASSERT_TRUE(manager.Why().empty()) << manager.Why();
        TShadowedPage m;
        const std::string started = StartWithItsShadow(m);
        ASSERT_TRUE(started.empty()) << started;
        ExpectPartOfThePage(m, true);
        ExpectAClickPassesBy(m);
        ExpectTheShadowFollowsThePage(m);
    }
}

}  // namespace player_shadow_e2e

