// The built player on a virtual X server with inputs far beyond any real menu:
// - a main page of 40,000 objects, which the toolkit would paint by recursion deeper than the
//   stack: the player refuses it with a message and ends when it is answered, without a crash;
// - a page cursor of 1,024 animated frames of 256 x 256 (a small file of PNG frames): refused
//   with a message, after which the page shows as usual;
// - forty objects showing one 4096 x 4096 picture (a page file of a few MB): the picture is held
//   once, and an 8192 x 8192 picture, past the image reader's own limit, shows;
// - a page shaped by an 8192 x 8192 checkerboard, which would cut the window into more pieces than
//   the window system takes: the page keeps its rectangle, the screen's size, says so and plays on;
// - a stored 16384 x 16384 picture, past the pixel bound, on the main page or a sub page: the page
//   shows with the picture's object empty and the picture named.
#include <gtest/gtest.h>

#include "E2eDesktop.h"
#include "objects/MyImage.h"
#include "objects/MyImageG.h"
#include "objects/MyLabel.h"
#include "tests/support/CursorFiles.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/SolidPng.h"
#include "tests/support/StoredPicture.h"

namespace player_limits_e2e {
namespace {

using cursor_files::AnimatedCursor;
using cursor_files::PngCursor;

// The object text of `count` small labels.
AnsiString ManyLabels(int count)
{
    AnsiString text;
    for (int i = 0; i < count; ++i)
        text += "object Label" + std::to_string(i + 1) + ": TMLabel\r\n  Left = " + std::to_string(i % 280) +
                "\r\n  Top = " + std::to_string(i % 180) + "\r\n  Width = 20\r\n  Height = 12\r\n  Caption = 'x'\r\nend\r\n";
    return text;
}

// The first visible window of the process other than `except`; empty when none came in time.
QString WindowOfProcess(const QProcess& process, const QString& title, int timeoutMs = 30000)
{
    QString found;
    WaitUntil(
        [&] {
            found = XdoSearch("^" + title + "$", {"--pid", QString::number(process.processId())}).value(0);
            return !found.isEmpty();
        },
        timeoutMs);
    return found;
}

TEST(PlayerLimits, APageOfTooManyObjectsIsRefusedWithAMessageNotACrash)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    E2eDisc d;
    d.project.Settings.SetCaption("Limits");
    d.project.AddPage("MainPage", "Menu");
    d.project.Objects["MainPage"] = ManyLabels(40000);
    d.Start();

    const QString box = WindowOfProcess(d.player, "Limits");
    ASSERT_FALSE(box.isEmpty()) << "no message; the player " << (d.player.state() == QProcess::NotRunning ? "ended" : "runs")
                                << ", exit status " << int(d.player.exitStatus()) << ": "
                                << d.player.readAllStandardError().toStdString();
    EXPECT_TRUE(WaitForWindow("Menu", 500).isEmpty()) << "the page showed";
    Xdo({"windowactivate", "--sync", box});
    Xdo({"key", "Return"});
    ASSERT_TRUE(d.player.waitForFinished(15000)) << "the player did not end after the message";
    EXPECT_EQ(d.player.exitStatus(), QProcess::NormalExit) << "crashed";
}

TEST(PlayerLimits, ACursorOfTooManyFramePixelsIsRefusedAndThePageShows)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    E2eDisc d;
    d.project.Settings.SetCaption("Limits");
    d.project.AddPage("MainPage", "Menu").CursorFile = "\\big.ani";
    const std::string cursor = AnimatedCursor(PngCursor(256), 1024);
    ASSERT_LT(cursor.size(), size_t(2) << 20) << "a small file";
    platform::WriteFileBytes(d.project.Folder() + "/big.ani", cursor);
    d.Start();

    const QString box = WindowOfProcess(d.player, "Limits");
    ASSERT_FALSE(box.isEmpty()) << "no message about the cursor: " << d.player.readAllStandardError().toStdString();
    Xdo({"windowactivate", "--sync", box});
    Xdo({"key", "Return"});
    EXPECT_FALSE(WaitForWindow("Menu").isEmpty()) << "the page did not show after the message";
    EXPECT_EQ(d.player.state(), QProcess::Running);
}

// A picture object of the page showing a PNG, stretched into its place.
void AddPicture(E2eDisc& d, const AnsiString& name, const std::string& png, const QRect& place)
{
    TPNGObject graphic;
    TMemoryStream stream(png);
    graphic.LoadFromStream(stream);
    TMImage image(nullptr);
    Place(image, name.c_str(), place.x(), place.y(), place.width(), place.height());
    image.PageName = "Menu";
    image.SetDisplayStyle("Stretch");
    image.Picture().SetGraphic(&graphic);
    d.project.AddObject("MainPage", image);
}

TEST(PlayerLimits, FortyObjectsOfOneLargePictureHoldItOnce)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    E2eDisc d;
    d.project.AddPage("MainPage", "Menu");
    const std::string png = solid_png::SolidPng(4096, 4096, 200, 30, 30);
    for (int i = 0; i < 40; ++i)
        AddPicture(d, "Image" + std::to_string(i + 1), png, QRect(7 * i, 10, 6, 40));
    d.Start();

    const QString window = WaitForWindow("Menu");
    ASSERT_FALSE(window.isEmpty()) << "the menu did not come up: " << d.player.readAllStandardError().toStdString();
    const QPoint last = WindowPosition(window) + QPoint(7 * 39 + 3, 30);
    QColor seen;
    EXPECT_TRUE(WaitUntil([&] { return (seen = ScreenPixel(last)) == QColor(200, 30, 30); }))
        << "the last picture shows " << seen.name().toStdString();
    // 64 MB of pixels once, beside the program; forty copies were 2.6 GB.
    const int64_t peak = PeakMegabytes(d.player);
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 1024) << "the player held " << peak << " MB";
}

TEST(PlayerLimits, APicturePastTheImageReadersOwnLimitShows)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    E2eDisc d;
    d.project.AddPage("MainPage", "Menu");
    AddPicture(d, "Image1", solid_png::SolidPng(8192, 8192, 30, 200, 30), QRect(10, 10, 100, 100));
    d.Start();

    const QString window = WaitForWindow("Menu");
    ASSERT_FALSE(window.isEmpty()) << "the menu did not come up: " << d.player.readAllStandardError().toStdString();
    const QPoint inside = WindowPosition(window) + QPoint(60, 60);
    QColor seen;
    EXPECT_TRUE(WaitUntil([&] { return (seen = ScreenPixel(inside)) == QColor(30, 200, 30); }))
        << "the 8192 x 8192 picture shows " << seen.name().toStdString();
}

// Answers the message box `box` with Enter, given the keyboard (no window manager hands it over).
void Answer(const QString& box)
{
    Xdo({"windowfocus", "--sync", box});
    Xdo({"key", "Return"});
}

TEST(PlayerLimits, APageShapedByAVeryLargeCheckerboardKeepsItsRectangleAndSaysSo)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    E2eDisc d;
    d.project.Settings.SetCaption("Limits");
    ::A_CForm& main = d.project.AddPage("MainPage", "Menu");
    main.PageShape = "ShapeImageNormal";
    TPNGObject checkerboard;
    TMemoryStream stream(solid_png::CheckerboardPng(8192, 8192));
    checkerboard.LoadFromStream(stream);
    TMyImageG shape(nullptr);
    shape.SetName("ShapeImage");
    shape.SetAutoSize(true);
    shape.Picture().SetGraphic(&checkerboard);
    d.project.AddObject("MainPage", shape);
    d.Start();

    const QString box = WindowOfProcess(d.player, "Limits", 60000);
    ASSERT_FALSE(box.isEmpty()) << "no message; the player " << (d.player.state() == QProcess::NotRunning ? "ended" : "runs")
                                << ": " << d.player.readAllStandardError().toStdString();
    // The page's window is up, whole (the unit tests read its region), cut to the screen's size
    // and centred on it, not placed for the picture's size off the screen.
    const QString page = XdoSearch("^Menu$", {"--pid", QString::number(d.player.processId())}).value(0);
    ASSERT_FALSE(page.isEmpty()) << "no page window";
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QRect area;
    WaitUntil([&] {
        for (const QString& line : Xdo({"getwindowgeometry", "--shell", page}).split('\n')) {
            const int value = line.section('=', 1).toInt();
            if (line.startsWith("X="))
                area.moveLeft(value);
            else if (line.startsWith("Y="))
                area.moveTop(value);
            else if (line.startsWith("WIDTH="))
                area.setWidth(value);
            else if (line.startsWith("HEIGHT="))
                area.setHeight(value);
        }
        return area == screen;
    });
    EXPECT_EQ(area, screen) << area.x() << "," << area.y() << " " << area.width() << " x " << area.height();
    Answer(box);
    EXPECT_FALSE(d.player.waitForFinished(1000)) << "the player ended: " << d.player.readAllStandardError().toStdString();
    // The page's pictures of 8192 x 8192 (256 MB each) and its window; the region made of the
    // checkerboard took 2.4 GB before it ended the program.
    const int64_t peak = PeakMegabytes(d.player);
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 1600) << "the player held " << peak << " MB";
}

// A stored picture past the pixel bound, on the main page or on a sub page opened from it: the
// page shows, the picture's object is empty (the page's colour shows in its place), and one box
// names the picture. The pages are larger than the box, which comes in the screen's middle.
TEST(PlayerLimits, AStoredPicturePastTheBoundLeavesItsObjectEmptyAndThePageShows)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    TMImage image(nullptr);
    Place(image, "Image1", 10, 10, 100, 100);
    image.SetDisplayStyle("Stretch");
    const AnsiString stored = WithStoredPng(image, solid_png::SolidPng(16384, 16384, 200, 30, 30));
    for (const bool onSubPage : {false, true}) {
        SCOPED_TRACE(onSubPage ? "sub page" : "main page");
        E2eDisc d;
        d.project.Settings.SetCaption("Limits");
        const auto addPage = [&](const AnsiString& tab, const AnsiString& name) {
            ::A_CForm& page = d.project.AddPage(tab, name);
            page.Width = 600;
            page.Height = 400;
            page.BackColor = page.GradualColor = clYellow;
        };
        addPage("MainPage", "Menu");
        if (onSubPage) {
            addPage("SubPage", "Second");
            TMLabel open(nullptr);
            Place(open, "Label1", 500, 300, 80, 40);
            open.SetCaption("");
            open.SetTransparent(false);
            open.SetColor(clBlue);
            open.ClickAction = "Show SubPage";
            open.Files = "Second";
            d.project.AddObject("MainPage", open);
        }
        d.project.Objects[onSubPage ? "SubPage" : "MainPage"] += stored;
        d.Start();

        const QString main = WaitForWindow("Menu", 30000);
        ASSERT_FALSE(main.isEmpty()) << "the menu did not come up: " << d.player.readAllStandardError().toStdString();
        QString page = main;
        if (onSubPage) {
            WaitUntil([&] {
                // The box may come before the sub page opens: it is answered first.
                if (const QString box = WindowOfProcess(d.player, "Limits", 100); !box.isEmpty())
                    Answer(box);
                ClickAt(main, 540, 320);
                return !(page = WaitForWindow("Second", 1000)).isEmpty();
            });
            ASSERT_FALSE(page.isEmpty()) << "the sub page did not open: " << d.player.readAllStandardError().toStdString();
        } else {
            const QString box = WindowOfProcess(d.player, "Limits");
            ASSERT_FALSE(box.isEmpty()) << "the picture was not named: " << d.player.readAllStandardError().toStdString();
            Answer(box);
        }
        QColor seen;
        EXPECT_TRUE(WaitUntil([&] { return (seen = ScreenPixel(WindowPosition(page) + QPoint(60, 60))) == QColor(Qt::yellow); }, 10000))
            << "the picture's place shows " << seen.name().toStdString();
        // One box in all, answered above or still to come for the sub page.
        QStringList boxes;
        WaitUntil([&] { return (boxes = XdoSearch("^Limits$", {"--pid", QString::number(d.player.processId())})).size() > 1; }, 2000);
        // The page and its hidden helpers carry the program's title too: boxes are the others.
        const QString pageSize = QString("%1x%2").arg(600).arg(400);
        boxes.removeIf([&](const QString& id) { return Xdo({"getwindowgeometry", id}).contains(pageSize); });
        EXPECT_LE(boxes.size(), 1) << "the picture was named more than once";
        EXPECT_EQ(d.player.state(), QProcess::Running);
    }
}

}  // namespace

}  // namespace player_limits_e2e
