// A page's shadow is never seen without its page, bare and under each window manager: the page
// minimised and restored, on another desktop and back, another window brought over it and
// closed, another program raising the shadow, and a page keyed by a colour. The shadow is as
// translucent as the page says from its first frame, wherever the pointer is.
#include <gtest/gtest.h>

#include <QPainter>
#include <QWidget>
#include <string_view>

#include "ShadowedPage.h"
#include "objects/MyImageG.h"

namespace player_shadow_states_e2e {
namespace {

constexpr int kHalfAlpha = 128;  // the shadow alpha of 50 percent, as the page gives it

// True when `cond` holds at once and for `ms` after (what a wrong follow-up would undo).
bool Holds(const std::function<bool()>& cond, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (!cond())
            return false;
        QThread::msleep(50);
    }
    return cond();
}

// `top` at `alpha` of 255 over `ground`, as a compositing manager blends them.
QColor Blended(QColor top, QColor ground, int alpha)
{
    const auto mix = [&](int t, int g) { return (t * alpha + g * (255 - alpha) + 127) / 255; };
    return QColor(mix(top.red(), ground.red()), mix(top.green(), ground.green()), mix(top.blue(), ground.blue()));
}

// Whether two screen colours are the same but for a compositor's rounding.
bool Near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
}

struct TFollowedPage : TShadowedPage {
    TXDisplay X;
    QColor ShadowPixel;  // what the screen shows of the shadow beyond the page

    // Starts the page with a shadow of half alpha: its opacity is told before the pointer comes
    // anywhere near the page, and the screen shows it so, blended where a compositor runs.
    void Start(bool composited)
    {
        ShadowAlpha = 50;
        const std::string started = TShadowedPage::Start();
        ASSERT_TRUE(started.empty()) << started;
        ASSERT_TRUE(X.Open());
        ASSERT_TRUE(WaitUntil([&] { return X.Viewable(Shadow); })) << "the shadow did not come up: " << Described(X);
        EXPECT_NEAR(X.Opacity(Shadow), kHalfAlpha, 0.5) << "the shadow shows at another alpha";
        // Blended with the desktop beyond it, which the compositor draws in one colour.
        const QColor ground = ScreenPixel(Beside() + QPoint(30, 30));
        ShadowPixel = composited ? Blended(Qt::red, ground, kHalfAlpha) : QColor(Qt::red);
        EXPECT_TRUE(WaitInFront({Page}, [&] { return BelowItsPage(); }, 30000))
            << "expected " << ShadowPixel.name().toStdString() << ": " << Described(X);
    }

    // The shadow shows directly below its page, which it does not cover.
    bool BelowItsPage() const
    {
        return DirectlyBelowThePage(X) && Near(ScreenPixel(Beside()), ShadowPixel) &&
               !Near(ScreenPixel(Corner()), ShadowPixel);
    }
    // Neither the page nor its shadow is on the screen.
    bool Gone() const { return !X.Viewable(Page) && !X.Viewable(Shadow) && !Near(ScreenPixel(Beside()), ShadowPixel); }
};

// Minimised by the window manager, the page takes its shadow along; restored, it brings it back
// directly below itself.
void ExpectMinimisedWithItsPage(const TFollowedPage& m)
{
    Xdo({"windowminimize", m.Page});
    ASSERT_TRUE(WaitUntil([&] { return !m.X.Viewable(m.Page); }, 20000)) << "the page was not minimised";
    EXPECT_TRUE(WaitUntil([&] { return m.Gone(); }, 10000) && Holds([&] { return m.Gone(); }, 500))
        << "the shadow stayed without its page: " << m.Described(m.X);
    ASSERT_TRUE(Activate(m.Page, [&] { return m.X.Viewable(m.Page); })) << "the page did not come back";
    EXPECT_TRUE(WaitInFront({m.Page}, [&] { return m.BelowItsPage(); }, 10000))
        << "the page came back without its shadow below: " << m.Described(m.X);
}

// On another desktop the page and its shadow are gone; back on the page's desktop both show.
void ExpectOnItsPagesDesktopOnly(const TFollowedPage& m)
{
    Xdo({"set_desktop", "1"});
    ASSERT_TRUE(WaitUntil([&] { return !m.X.Viewable(m.Page); }, 20000)) << "the desktop did not change";
    EXPECT_TRUE(WaitUntil([&] { return m.Gone(); }, 10000) && Holds([&] { return m.Gone(); }, 500))
        << "the shadow came to the other desktop: " << m.Described(m.X);
    Xdo({"set_desktop", "0"});
    ASSERT_TRUE(WaitUntil([&] { return m.X.Viewable(m.Page); }, 20000)) << "the page's desktop did not come back";
    EXPECT_TRUE(WaitInFront({m.Page}, [&] { return m.BelowItsPage(); }, 10000))
        << "back on its desktop the page has no shadow below: " << m.Described(m.X);
}

// Another window brought over the page leaves the shadow below the page, and so does its closing.
void ExpectBelowThroughAnotherWindow(const TFollowedPage& m)
{
    auto other = std::make_unique<QWidget>();
    other->setWindowTitle("Other window");
    other->setGeometry(QRect(m.Origin + QPoint(150, 100), QSize(300, 200)));
    other->setStyleSheet("background: blue");
    other->show();
    const QString otherId = QString::number(other->winId());
    const auto otherInFront = [&] {
        QApplication::processEvents();
        return m.X.Viewable(otherId) && m.X.StackingIndex(otherId) > m.X.StackingIndex(m.Page);
    };
    // Whether a new window comes over the active one is each manager's own choice: the test brings
    // it to the front itself.
    ASSERT_TRUE(WaitUntil([&] {
        QApplication::processEvents();
        return m.X.Viewable(otherId);
    }, 20000)) << "the other window did not show";
    ASSERT_TRUE(Activate(otherId, otherInFront)) << "the other window did not come over the page";
    // A point of the page that the shadow would cover, beside the other window and its frame,
    // wherever the window manager put it.
    const QRect otherFramed = m.X.Area(otherId).adjusted(-40, -40, 40, 40);
    QPoint pageOnly;
    for (const QPoint at : {QPoint(100, 150), QPoint(30, 30), QPoint(280, 30), QPoint(30, 180)})
        if (pageOnly.isNull() && !otherFramed.contains(m.Origin + at))
            pageOnly = m.Origin + at;
    ASSERT_FALSE(pageOnly.isNull()) << "the other window covers the page";
    const auto shadowBelowThePage = [&] {
        QApplication::processEvents();
        return m.DirectlyBelowThePage(m.X) && !Near(ScreenPixel(pageOnly), m.ShadowPixel);
    };
    EXPECT_TRUE(WaitUntil(shadowBelowThePage, 10000) && Holds(shadowBelowThePage, 1000))
        << "with another window over the page: " << m.Described(m.X) << ", other at " << m.X.StackingIndex(otherId);
    other.reset();
    QApplication::processEvents();
    EXPECT_TRUE(WaitUntil([&] { return m.X.StackingIndex(otherId) < 0 && m.DirectlyBelowThePage(m.X); }, 10000) &&
                WaitInFront({m.Page}, [&] { return m.BelowItsPage(); }, 10000) &&
                Holds([&] { return m.BelowItsPage(); }, 1000))
        << "after the other window closed: " << m.Described(m.X);
}

// Another program raises the shadow: it is back below its page at once.
void ExpectBackBelowWhenRaised(const TFollowedPage& m)
{
    Xdo({"windowraise", m.Shadow});
    EXPECT_TRUE(WaitUntil([&] { return m.BelowItsPage(); }, 5000) && Holds([&] { return m.BelowItsPage(); }, 500))
        << "raised by another program, the shadow stayed over its page: " << m.Described(m.X);
}

// A frameless page keyed by white (its ground) holding a blue picture with a white hole, with a red
// shadow of half alpha 10 px down and right, over a yellow window of the test's own: the shadow
// takes the page's keyed shape, so that the ground and the part of the hole that the shadow's own
// hole lies under show the yellow window; the shadow shows beyond the picture and through the rest
// of the hole, blended with the yellow where a compositor runs.
void ExpectTheKeyedShapesShadow(bool composited)
{
    QWidget ground;
    ground.setWindowTitle("Ground");
    ground.setGeometry(112, 84, 800, 600);
    ground.setStyleSheet("background: yellow");
    ground.show();
    E2eDisc d;
    ::A_CForm& page = d.project.AddPage("MainPage", "Keyed");
    page.BackColor = page.GradualColor = clWhite;
    page.TransparentColor = true;
    page.TransparentColorValue = clWhite;
    page.Shadow = true;
    page.ShadowColor = clRed;
    page.ShadowXoff = page.ShadowYoff = 10;
    page.ShadowAlpha = 50;
    QImage holed(100, 80, QImage::Format_RGB32);
    holed.fill(Qt::blue);
    QPainter(&holed).fillRect(40, 30, 20, 20, Qt::white);
    TBitmap bitmap;
    bitmap.SetImage(holed);
    TMyImageG picture(nullptr);
    picture.SetName("Holed");
    picture.SetPageName("Keyed");
    picture.SetBounds(50, 50, 100, 80);
    picture.Picture().SetGraphic(&bitmap);
    d.project.AddObject("MainPage", picture);
    d.Start();
    const QString keyed = WaitForWindow("Keyed");
    ASSERT_FALSE(keyed.isEmpty()) << "no page window: " << d.player.readAllStandardError().toStdString();
    TXDisplay x;
    ASSERT_TRUE(x.Open());
    const QString groundId = QString::number(ground.winId());
    ASSERT_TRUE(Activate(keyed, [&] {
        QApplication::processEvents();
        return x.StackingIndex(keyed) > x.StackingIndex(groundId);
    })) << "the page did not come over the test's window";
    const QColor yellow(Qt::yellow);
    const QColor shadow = composited ? Blended(Qt::red, yellow, kHalfAlpha) : QColor(Qt::red);
    const struct {
        QPoint At;  // on the page
        QColor Expected;
        const char* What;
    } points[] = {
        {{20, 20}, yellow, "the keyed ground"},
        {{60, 60}, QColor(Qt::blue), "the picture"},
        {{155, 135}, shadow, "the shadow beyond the picture"},
        {{92, 82}, shadow, "the hole over the shadow"},
        {{105, 95}, yellow, "the hole over the shadow's own hole"},
    };
    QString seen;
    const auto asExpected = [&] {
        QApplication::processEvents();
        const QPoint origin = x.Area(keyed).topLeft();
        seen.clear();
        bool all = true;
        for (const auto& p : points) {
            const QColor at = ScreenPixel(origin + p.At);
            all = all && Near(at, p.Expected);
            seen += QString("%1 %2 (expected %3); ").arg(p.What, at.name(), p.Expected.name());
        }
        return all;
    };
    EXPECT_TRUE(WaitInFront({groundId, keyed}, asExpected, 20000)) << seen.toStdString();
    EXPECT_EQ(d.player.state(), QProcess::Running) << d.player.readAllStandardError().toStdString();
}

}  // namespace

// Bare, the shadow follows its page against another program that raises it, once and again and
// again: it comes back below at once, and against a program that keeps raising it, less and less
// often, never in a loop, and below once the other program stops.
TEST(PlayerShadowStates, BackBelowItsPageAfterAnotherProgramRaisedIt)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    TFollowedPage m;
    m.Start(false);
    if (HasFatalFailure())
        return;
    ExpectBackBelowWhenRaised(m);
    ExpectBackBelowWhenRaised(m);
    // Each time the shadow is back, it is raised again, for three seconds.
    int backs = 0;
    QElapsedTimer fight;
    fight.start();
    while (fight.elapsed() < 3000) {
        if (m.DirectlyBelowThePage(m.X)) {
            ++backs;
            Xdo({"windowraise", m.Shadow});
        }
        QThread::msleep(10);
    }
    EXPECT_GE(backs, 2) << "the shadow did not come back while raised";
    EXPECT_LE(backs, 12) << "the player restacked its shadow against the other program as fast as it could";
    EXPECT_TRUE(WaitUntil([&] { return m.BelowItsPage(); }, 20000))
        << "after the other program stopped: " << m.Described(m.X);
}

// Under each window manager, a frameless page and one with a title bar and its minimise box, whose
// shadow lies below the manager's frame: minimised (as by that box) and restored, another window
// over the page and closed; the frameless page also on another desktop and back, and raised by
// another program.
TEST(PlayerShadowStates, WithItsPageUnderEveryWindowManager)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    for (const char* border : {"None", "SingleMinimizeIcon"}) {
        const bool frameless = border == std::string_view("None");
        for (const EWindowManager wm : AllWindowManagers()) {
            SCOPED_TRACE(WindowManagerName(wm).toStdString() + ", border style " + border);
            TWindowManagerSession manager(wm);
            ASSERT_TRUE(manager.Why().empty()) << manager.Why();
            TFollowedPage m;
            m.BorderStyle = border;
            m.Start(wm == EWindowManager::Xfwm4);
            if (HasFatalFailure())
                return;
            ExpectMinimisedWithItsPage(m);
            if (frameless)
                ExpectOnItsPagesDesktopOnly(m);
            ExpectBelowThroughAnotherWindow(m);
            if (frameless)
                ExpectBackBelowWhenRaised(m);
            EXPECT_EQ(m.Disc.player.state(), QProcess::Running) << m.Disc.player.readAllStandardError().toStdString();
        }
    }
}

// A keyed page's shadow, bare and under each window manager.
TEST(PlayerShadowKeyed, TakesThePagesKeyedShape)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    {
        SCOPED_TRACE("bare");
        ExpectTheKeyedShapesShadow(false);
    }
    for (const EWindowManager wm : AllWindowManagers()) {
        SCOPED_TRACE(WindowManagerName(wm).toStdString());
        TWindowManagerSession manager(wm);
        ASSERT_TRUE(manager.Why().empty()) << manager.Why();
        ExpectTheKeyedShapesShadow(wm == EWindowManager::Xfwm4);
    }
}

}  // namespace player_shadow_states_e2e
