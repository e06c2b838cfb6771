// What a built menu looks like on a real X server: a page's key colour is see-through, also where
// the page draws later, a page comes up above its shadow, a message box is as wide as its title, a
// hover look ends once the pointer has left, also when it left while a message box was up, and a
// web view that cannot start shows its notice and the reason, wrapped inside its box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QImage>
#include <QThread>

#include "objects/MyHtml.h"
#include "objects/MyLabel.h"
#include "E2eDesktop.h"
#include "../ShippedTemplates.h"

namespace player_looks_e2e {
namespace {

QStringList WindowsNamed(const QString& title)
{
    return XdoSearch("^" + title + "$");
}

TEST(PlayerLooks, TheKeyColourOfAPageIsSeeThrough)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    E2eDisc d;
    auto& page = d.project.AddPage("MainPage", "Keyed");
    page.BackColor = page.GradualColor = clLime;
    page.TransparentColor = true;
    page.TransparentColorValue = clLime;
    TMLabel label(nullptr);
    Place(label, "Label1", 10, 10, 60, 30);
    label.SetCaption("");
    label.SetTransparent(false);
    label.SetColor(clWhite);
    d.project.AddObject("MainPage", label);
    // What lies behind the window: the screen before the menu starts.
    const QImage behind = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    d.Start();

    const QString window = WaitForWindow("Keyed");
    ASSERT_FALSE(window.isEmpty()) << "the menu did not come up";
    const QPoint origin = WindowPosition(window);
    const QPoint keyed = origin + QPoint(200, 150), solid = origin + QPoint(40, 25);
    ASSERT_NE(behind.pixelColor(keyed), QColor(Qt::green)) << "the screen is lime already";
    QColor seen;
    EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(solid) == QColor(Qt::white); })) << "the label did not show";
    EXPECT_TRUE(WaitUntil([&] { return (seen = ScreenPixel(keyed)) == behind.pixelColor(keyed); }))
        << "the key colour is not see-through: " << seen.name().toStdString() << " instead of "
        << behind.pixelColor(keyed).name().toStdString();
}

// The red pixels of an area of the screen.
int RedPixels(const QRect& area)
{
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            n += shot.pixel(x, y) == qRgb(255, 0, 0);
    return n;
}

// What the page draws over its key colour later shows, and what it takes away goes see-through
// again: a comment written into a key-coloured viewer while the pointer is over its sender.
TEST(PlayerLooks, WhatAPageDrawsLaterOverItsKeyColourShows)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    E2eDisc d;
    auto& page = d.project.AddPage("MainPage", "Commented");
    page.BackColor = page.GradualColor = clLime;
    page.TransparentColor = true;
    page.TransparentColorValue = clLime;
    TMLabel sender(nullptr);
    Place(sender, "Sender", 10, 10, 60, 30);
    sender.SetCaption("");
    sender.SetTransparent(false);
    sender.SetColor(clWhite);
    sender.FontOutColor = sender.FontInColor = clWhite;
    sender.CommentText = "WWWW";
    sender.CommentViewer = "Info";
    d.project.AddObject("MainPage", sender);
    TMLabel viewer(nullptr);
    Place(viewer, "Viewer", 10, 60, 250, 100);
    viewer.SetCaption("");
    viewer.SetTransparent(false);
    viewer.SetColor(clLime);
    viewer.FontOutColor = viewer.FontInColor = clLime;
    viewer.CommentName = "info";
    TFont big = viewer.Font();
    big.Height = -48;
    big.Style = 1u << fsBold;
    big.Color = clRed;
    viewer.SetFont(big);
    viewer.FontOut = viewer.FontIn = big;
    d.project.AddObject("MainPage", viewer);
    d.Start();

    const QString window = WaitForWindow("Commented");
    ASSERT_FALSE(window.isEmpty()) << "the menu did not come up";
    const QPoint origin = WindowPosition(window);
    const QRect shown(origin + QPoint(10, 60), QSize(250, 100));
    ASSERT_TRUE(WaitUntil([&] { return ScreenPixel(origin + QPoint(40, 25)) == QColor(Qt::white); })) << "the page did not show";
    ASSERT_EQ(RedPixels(shown), 0) << "the viewer shows a comment before any";
    int red = 0;
    PointAt(window, 40, 25);
    EXPECT_TRUE(WaitUntil([&] { return (red = RedPixels(shown)) > 200; }, 10000))
        << "the comment drawn over the key colour stays unseen: " << red << " red pixels";
    PointAt(window, 200, 190);
    EXPECT_TRUE(WaitUntil([&] { return (red = RedPixels(shown)) == 0; }, 10000))
        << "the comment taken away still shows: " << red << " red pixels";
}

// A message box whose text is short takes the width of its title, which a title bar draws bold
// beside the window's icon and buttons. A run of its own: a player's message box that came up on
// the virtual X server before keeps the next player's box from being found.
TEST(PlayerMessageBox, IsAsWideAsItsTitle)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    const QString caption = "A menu whose title is far longer than its message";
    E2eDisc d;
    d.project.AddPage("MainPage", caption.toStdString());
    TMLabel label(nullptr);
    Place(label, "Label1", 20, 20, 80, 40);
    label.SetCaption("");
    label.SetTransparent(false);
    label.SetColor(clWhite);
    label.FontOutColor = clWhite;
    label.FontInColor = clRed;
    label.ClickAction = "Show Message";
    label.Files = "Hi";
    d.project.AddObject("MainPage", label);
    d.Start();

    const QString window = WaitForWindow(caption);
    ASSERT_FALSE(window.isEmpty()) << "the menu did not come up";
    // The label takes its hover look once the page is ready for the pointer.
    PointAt(window, 60, 40);
    EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(WindowPosition(window) + QPoint(25, 25)) == QColor(Qt::red); }))
        << "the label took no hover look";
    ClickAt(window, 60, 40);
    ASSERT_TRUE(WaitUntil([&] { return WindowsNamed(caption).size() == 2; }, 10000)) << "no message box came";
    QString box;
    for (const QString& id : WindowsNamed(caption))
        if (id != window)
            box = id;
    int width = 0;
    for (const QString& line : Xdo({"getwindowgeometry", "--shell", box}).split('\n'))
        if (line.startsWith("WIDTH="))
            width = line.mid(6).toInt();
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    const QFontMetrics title(bold);
    EXPECT_GE(width, title.horizontalAdvance(caption) + 3 * title.height()) << "the title does not fit the box";
    Xdo({"key", "--window", box, "Return"});
}

// A page comes up above its shadow, which lies at its offset beside it. Without a compositor the
// shadow's translucency does not show: it is drawn in its own colour.
TEST(PlayerLooks, APageComesUpAboveItsShadow)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    E2eDisc d;
    auto& page = d.project.AddPage("MainPage", "Shadowed");  // 300 x 200 without a frame
    page.BackColor = page.GradualColor = clLime;
    page.Shadow = true;
    page.ShadowColor = clRed;
    page.ShadowXoff = 20;
    page.ShadowYoff = 20;
    page.ShadowAlpha = 100;
    d.Start();

    const QString window = WaitForWindow("Shadowed");
    ASSERT_FALSE(window.isEmpty()) << "the menu did not come up";
    const QPoint origin = WindowPosition(window);
    // The page's bottom-right corner, which its shadow lies under, and the shadow beyond it.
    const QPoint corner = origin + QPoint(295, 195), beside = origin + QPoint(310, 210);
    QColor seen;
    EXPECT_TRUE(WaitUntil([&] { return (seen = ScreenPixel(beside)) == QColor(Qt::red); }))
        << "the shadow did not come up beside the page: " << seen.name().toStdString();
    EXPECT_EQ(ScreenPixel(corner), QColor(Qt::green)) << "the shadow covers the page";
}

TEST(PlayerLooks, AHoverLookEndsWhenThePointerLeftWhileAMessageBoxWasUp)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    E2eDisc d;
    d.project.AddPage("MainPage", "Hovered");
    TMLabel hover(nullptr);
    Place(hover, "HoverLabel", 20, 20, 80, 40);
    hover.SetCaption("");
    hover.SetTransparent(false);
    hover.SetColor(clWhite);
    hover.FontOutColor = clWhite;
    hover.FontInColor = clRed;
    hover.ClickAction = "Show Message";
    hover.Files = "Hello";
    d.project.AddObject("MainPage", hover);
    d.Start();

    const QString window = WaitForWindow("Hovered");
    ASSERT_FALSE(window.isEmpty()) << "the menu did not come up";
    const QPoint origin = WindowPosition(window);
    const QPoint inLabel = origin + QPoint(25, 25);
    PointAt(window, 60, 40);
    EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(inLabel) == QColor(Qt::red); })) << "the label took no hover look";
    ClickAt(window, 60, 40);
    ASSERT_TRUE(WaitUntil([&] { return WindowsNamed("Hovered").size() == 2; }, 10000)) << "no message box came";
    QString box;
    for (const QString& id : WindowsNamed("Hovered"))
        if (id != window)
            box = id;

    // The pointer leaves the label for the middle of the box, which then goes with Enter.
    QSize size;
    for (const QString& line : Xdo({"getwindowgeometry", "--shell", box}).split('\n')) {
        if (line.startsWith("WIDTH="))
            size.setWidth(line.mid(6).toInt());
        else if (line.startsWith("HEIGHT="))
            size.setHeight(line.mid(7).toInt());
    }
    PointAt(box, size.width() / 2, size.height() / 2);
    ASSERT_FALSE(QRect(origin + QPoint(20, 20), QSize(80, 40)).contains(QCursor::pos())) << "the box lies over the label";
    Xdo({"key", "--window", box, "Return"});
    if (!WaitUntil([&] { return WindowsNamed("Hovered").size() == 1; }, 2000)) {
        // A window server whose keyboard another program left elsewhere: Enter again, to the box
        // under the pointer.
        Xdo({"windowfocus", box});
        Xdo({"key", "Return"});
    }
    ASSERT_TRUE(WaitUntil([&] { return WindowsNamed("Hovered").size() == 1; }, 10000)) << "the box stayed";
    QColor seen;
    const bool ended = WaitUntil([&] { return (seen = ScreenPixel(inLabel)) == QColor(Qt::white); });
    d.player.waitForReadyRead(300);
    EXPECT_TRUE(ended) << "the hover look stuck: " << seen.name().toStdString() << d.player.readAllStandardError().toStdString();
}

// The rows of a box on the screen that hold text (dark pixels), and whether any text touches its
// left or right edge, where a line too long for the box would be cut.
struct TextRows {
    std::vector<int> Rows;
    bool AtTheSides = false;
    int Lines() const
    {
        int lines = 0;
        for (size_t i = 0; i < Rows.size(); ++i)
            lines += i == 0 || Rows[i] != Rows[i - 1] + 1;
        return lines;
    }
};

TextRows TextIn(const QRect& box)
{
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, box.x(), box.y(), box.width(), box.height()).toImage();
    TextRows text;
    for (int y = 0; y < shot.height(); ++y) {
        bool dark = false;
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 100) {
                dark = true;
                text.AtTheSides = text.AtTheSides || x < 2 || x >= shot.width() - 2;
            }
        if (dark)
            text.Rows.push_back(y);
    }
    return text;
}

TEST(PlayerLooks, AWebViewWithoutItsModuleShowsTheNoticeAndSaysWhy)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    E2eDisc d;
    d.project.AddPage("MainPage", "Web");  // 300 x 200
    // A view of the default size and a narrower one.
    const QRect views[] = {{0, 0, 300, 150}, {0, 150, 260, 50}};
    for (const QRect& r : views) {
        TMPHtml view(nullptr);
        view.SetName("Browser" + std::to_string(r.top()));
        view.Style = "File";
        view.Files = "\\page.html";
        view.SetBounds(r.left(), r.top(), r.width(), r.height());
        d.project.Objects["MainPage"] += WriteHtmlRecord(view, "Web");
    }
    d.Start({{"QTWEBENGINE_DISABLE_SANDBOX", "1"}});  // so that the missing module is the reason

    const QString window = WaitForWindow("Web");
    ASSERT_FALSE(window.isEmpty()) << "the menu did not come up";
    QString errors;
    EXPECT_TRUE(WaitUntil([&] {
        d.player.waitForReadyRead(50);
        errors += QString::fromLocal8Bit(d.player.readAllStandardError());
        return errors.contains("The web view cannot be shown: The web engine module");
    })) << errors.toStdString();
    EXPECT_TRUE(errors.contains("is missing")) << errors.toStdString();
    // The placeholder, white, in the view's place.
    const QPoint origin = WindowPosition(window);
    EXPECT_EQ(ScreenPixel(origin + QPoint(290, 140)), QColor(Qt::white));
    // The notice and the reason, with the module's long path, wrap inside the view of the default
    // size: several lines, none cut at the sides, the first and last with room above and below.
    const QRect box(origin, QSize(300, 150));
    TextRows text;
    EXPECT_TRUE(WaitUntil([&] { return (text = TextIn(box)).Lines() >= 3; }))
        << "the notice shows on " << text.Lines() << " lines";
    EXPECT_FALSE(text.AtTheSides) << "the notice runs out of the view at its sides";
    ASSERT_FALSE(text.Rows.empty());
    EXPECT_GT(text.Rows.front(), 2);
    EXPECT_LT(text.Rows.back(), box.height() - 3) << "the notice is cut at the bottom";
    // In a view too low for all of it, the lines still break inside its width.
    EXPECT_FALSE(TextIn(QRect(origin + QPoint(0, 150), QSize(260, 50))).AtTheSides);
}

// A long reason in a small view does not run past its bottom: the notice starts at the view's top
// and scrolls inside it, with the wheel, down to its last line, which shows whole. The reason names
// the module's place, in a menu folder of a long name.
TEST(PlayerLooks, ALongReasonInASmallWebViewScrollsInsideIt)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    E2eDisc d("a-menu-folder-of-a-rather-long-name-so-that-the-reason-naming-the-module-beside-it-takes-many-lines");
    d.project.AddPage("MainPage", "Web");  // 300 x 200
    TMPHtml view(nullptr);
    view.SetName("Browser1");
    view.Style = "File";
    view.Files = "\\page.html";
    view.SetBounds(20, 20, 150, 100);
    d.project.Objects["MainPage"] += WriteHtmlRecord(view, "Web");
    d.Start({{"QTWEBENGINE_DISABLE_SANDBOX", "1"}});  // so that the missing module is the reason

    const QString window = WaitForWindow("Web");
    ASSERT_FALSE(window.isEmpty()) << "the menu did not come up";
    const QPoint origin = WindowPosition(window);
    // The text's part of the view, left of the scroll bar at its right edge.
    const QRect text(origin + QPoint(20, 20), QSize(120, 100));
    const auto shot = [&] { return QGuiApplication::primaryScreen()->grabWindow(0, text.x(), text.y(), text.width(), text.height()).toImage(); };
    TextRows top;
    EXPECT_TRUE(WaitUntil([&] { return (top = TextIn(text)).Lines() >= 3; })) << "the notice shows on " << top.Lines() << " lines";
    ASSERT_FALSE(top.Rows.empty());
    EXPECT_LT(top.Rows.front(), 10) << "the notice does not start at the view's top";
    EXPECT_NE(ScreenPixel(origin + QPoint(20 + 150 - 8, 20 + 50)), QColor(Qt::white)) << "no scroll bar";

    // The wheel over the view, until the picture stops changing: the end of the text.
    QImage before = shot(), now;
    PointAt(window, 80, 70);
    for (int turn = 0; turn < 30; ++turn) {
        Xdo({"click", "5"});
        QThread::msleep(100);
        now = shot();
        if (turn > 0 && now == before)
            break;
        before = now;
    }
    const TextRows end = TextIn(text);
    EXPECT_NE(end.Rows, top.Rows) << "the wheel did not scroll the notice";
    ASSERT_FALSE(end.Rows.empty());
    EXPECT_LT(end.Rows.back(), text.height() - 3) << "the last line is cut at the bottom";
}

// A menu made from a shipped page template shows its white headings from the start: nobody points
// at a splash screen. The pointer stays away from the page.
TEST(PlayerLooks, AMenuFromAShippedTemplateShowsItsWhiteHeadingsBeforeAnyHover)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    for (const ShippedPage& shipped : ShippedPages()) {
        const std::vector<QRect> headings = WhiteLabelPlaces(shipped);
        if (headings.empty())
            continue;
        SCOPED_TRACE(shipped.path.toStdString());
        E2eDisc d;
        const QString title = "Template " + QString::fromStdString(shipped.pageName);
        auto& page = d.project.AddPage("MainPage", shipped.pageName);
        page.Caption = title.toStdString();
        page.Width = 600;
        page.Height = 420;
        page.BackColor = page.GradualColor = TColor(0x602010);
        d.project.Objects["MainPage"] = shipped.objects;
        Xdo({"mousemove", "1000", "760"});
        d.Start();
        const QString window = WaitForWindow(title);
        ASSERT_FALSE(window.isEmpty()) << "the menu did not come up";
        const QPoint origin = WindowPosition(window);
        for (const QRect& heading : headings) {
            const QRect area = heading.translated(origin);
            int white = 0;
            EXPECT_TRUE(WaitUntil([&] {
                const QImage shot = QGuiApplication::primaryScreen()
                                        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                                        .toImage();
                white = 0;
                for (int y = 0; y < shot.height(); ++y)
                    for (int x = 0; x < shot.width(); ++x)
                        white += shot.pixel(x, y) == qRgb(255, 255, 255);
                return white >= 20;
            })) << "the heading at " << heading.x() << "," << heading.y() << " shows " << white << " white pixels";
        }
    }
}

}  // namespace

}  // namespace player_looks_e2e
