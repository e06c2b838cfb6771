#pragma once
// A menu whose page "Shadowed" (300 x 200, lime, no frame unless asked) has a red shadow 20 px down
// and right, started by the tests of shadows against their pages, bare and under each window
// manager.
#include <QColor>
#include <QPoint>
#include <QSize>
#include <functional>
#include <string>
#include <vector>

#include "E2eDesktop.h"
#include "tests/support/WindowManager.h"
#include "tests/support/XStacking.h"

struct TShadowedPage {
    E2eDisc Disc;
    QString Page, Shadow;
    QPoint Origin;  // where the page shows, with any frame
    QSize Shown{300, 200};
    int ShadowAlpha = 100;  // percent
    AnsiString BorderStyle = "None";

    // Starts the menu and waits for the page and its shadow; what went wrong, or nothing.
    std::string Start()
    {
        auto& page = Disc.project.AddPage("MainPage", "Shadowed");
        page.BackColor = page.GradualColor = clLime;
        page.Shadow = true;
        page.ShadowColor = clRed;
        page.ShadowXoff = 20;
        page.ShadowYoff = 20;
        page.ShadowAlpha = ShadowAlpha;
        page.BorderStyle = BorderStyle;
        Disc.Start();
        WaitUntil([&] { return !(Page = XdoSearch("^Shadowed$").value(0)).isEmpty(); }, 60000);
        if (Page.isEmpty())
            return "the menu did not come up: " + Disc.player.readAllStandardError().toStdString();
        Origin = WindowPosition(Page);
        if (BorderStyle != "None") {
            // The frame, the window manager's or the page's own, as the screen shows it once
            // the manager put it around the page.
            const TXDisplay x;
            QRect framed;
            WaitUntil([&] { return (framed = x.Area(QString::number(x.TopLevel(Page)))) != x.Area(Page); }, 2000);
            Origin = framed.topLeft();
            Shown = framed.size();
        }
        if (!WaitUntil([&] { return !(Shadow = XdoSearch("^Shadow$").value(0)).isEmpty(); }))
            return "no shadow window";
        return {};
    }
    // A point of the shadow beyond the page, and one of the page that the shadow lies under.
    QPoint Beside() const { return Origin + QPoint(Shown.width() + 10, Shown.height() + 10); }
    QPoint Corner() const { return Origin + QPoint(Shown.width() - 5, Shown.height() - 5); }

    // Whether the shadow shows on the screen, directly below its page: nothing lies between them.
    bool DirectlyBelowThePage(const TXDisplay& x) const
    {
        return x.Viewable(Shadow) && x.StackingIndex(Shadow) >= 0 &&
               x.StackingIndex(Shadow) == x.StackingIndex(Page) - 1;
    }
    // How the shadow and its page stand, for a message.
    std::string Described(const TXDisplay& x) const
    {
        return QString("page %1 at %2, shadow %3 at %4, pixel beside %5, at the corner %6")
            .arg(x.Viewable(Page) ? "shows" : "hidden")
            .arg(x.StackingIndex(Page))
            .arg(x.Viewable(Shadow) ? "shows" : "hidden")
            .arg(x.StackingIndex(Shadow))
            .arg(ScreenPixel(Beside()).name(), ScreenPixel(Corner()).name())
            .toStdString();
    }
};

// Brings the window to the front as a task bar chooses it (_NET_ACTIVE_WINDOW), until it is there
// (`inFront`); whether it came.
inline bool Activate(const QString& window, const std::function<bool()>& inFront)
{
    for (int tries = 0; tries < 3 && !inFront(); ++tries) {
        Xdo({"windowactivate", window});
        WaitUntil(inFront, 5000);
    }
    return inFront();
}

// Waits for `done`, bringing `windows` to the front again each second until then, the last one
// frontmost: a window manager's own message (fluxbox's, that it found nothing to draw its wallpaper
// with) may come over them at any time on a busy machine.
inline bool WaitInFront(const QStringList& windows, const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    for (qint64 activated = 0; !done() && clock.elapsed() < ms; QThread::msleep(50)) {
        if (clock.elapsed() - activated >= 1000) {
            for (const QString& window : windows)
                Xdo({"windowactivate", window});
            activated = clock.elapsed();
        }
    }
    return done();
}
