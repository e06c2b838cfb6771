// The built designer run as a real program under a virtual X server, driven with real mouse and
// key events through xdotool: a project written by the storage writers is opened, one object is
// dragged on the grid and widened by its bottom-right handle, the project is saved, the saved page
// file is read back with Python's zlib, and the built player shows the object where it was put.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where the
// inner test does the work; the inner test skips when it is not run that way.
#include <gtest/gtest.h>

#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"

namespace designer_e2e {
namespace {

using namespace screen_kit;

// The page's colour, found nowhere else on the screen: it tells where the page lies.
constexpr TColor kPageColor = TColor(0xFF00FF);
const QColor kPageRgb(255, 0, 255);
constexpr int kLeft = 40, kTop = 48, kWidth = 80, kHeight = 24;

void WriteProject(const QString& app, const QString& project)
{
    WriteOnePageProject(app, project, kPageColor, ButtonEntry("Go", QRect(kLeft, kTop, kWidth, kHeight), "Welcome"));
}

TEST(DesignerEndToEnd, DragAndHandleDragOnTheGridAreSavedAndPlayed)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("DesignerOnScreen.*");
}

TEST(DesignerOnScreen, DragAndHandleDrag)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by DesignerEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteProject(run.App, run.Project);
    ASSERT_TRUE(run.StartDesigner());
    const std::optional<QRect> page = FindColourBox(kPageRgb.rgb(), 30000);
    ASSERT_TRUE(page) << "the page never showed: " << run.Designer.readAll().toStdString();
    ASSERT_EQ(page->size(), QSize(400, 300));
    const QPoint origin = page->topLeft();
    const QString window = TProgramRun::DesignerWindow();

    // Select the object, then drag it by (+13, -5): with grid 8 it moves by (+8, 0).
    const QPoint grip = origin + QPoint(kLeft + 10, kTop + 10);
    Xdo({"mousemove", "--sync", QString::number(grip.x()), QString::number(grip.y()), "click", "1"});
    // Its handles show on the screen, drawn straight onto the window: the top middle one's upper
    // rows lie on the page, in the designer's colour of a single selection (red).
    const QPoint topHandle = origin + QPoint(kLeft + kWidth / 2, kTop - 2);
    const auto shows = [](QPoint at, const QColor& colour) {
        return [at, colour](const QImage& shot) { return shot.pixelColor(at) == colour; };
    };
    EXPECT_EQ(ScreenWhen(shows(topHandle, Qt::red), 10000).pixelColor(topHandle), QColor(Qt::red))
        << "the selected object's top handle";
    QThread::msleep(400);
    DragBy(grip, QPoint(13, -5));
    // The bottom-right handle of the moved object, dragged the same way: 8 wider, as high.
    const QPoint handle = origin + QPoint(kLeft + 8 + kWidth - 1, kTop + kHeight - 1);
    DragBy(handle, QPoint(13, -5));
    // The handles went with the object: where the top one was, the page shows again.
    EXPECT_EQ(ScreenWhen(shows(topHandle, kPageRgb), 10000).pixelColor(topHandle), kPageRgb)
        << "the page where the top handle was";

    // "Save Normal" from its short cut.
    if (!window.isEmpty())
        Xdo({"windowfocus", "--sync", window});
    Xdo({"key", "--clearmodifiers", "ctrl+s"});
    const QString text = InflatedWhenItHolds(run.Project + "/AutoRunSrc/MainPage", "Width = 88");
    EXPECT_TRUE(text.contains("Left = 48")) << text.toStdString();
    EXPECT_TRUE(text.contains("Top = 48")) << text.toStdString();
    EXPECT_TRUE(text.contains("Width = 88")) << text.toStdString();
    EXPECT_TRUE(text.contains("Height = 24")) << text.toStdString();
    ASSERT_TRUE(run.EndDesignerAfterBuild()) << "Save Normal built no player";

    // The built player shows the page with the object in its new place and size.
    run.StartPlayer();
    const std::optional<QRect> played = FindColourBox(kPageRgb.rgb(), 30000);
    ASSERT_TRUE(played) << "the player showed no page";
    const QImage shot = ScreenShot();
    const QPoint p = played->topLeft();
    EXPECT_NE(shot.pixelColor(p + QPoint(48 + 84, 48 + 12)), kPageRgb) << "the widened part of the object";
    EXPECT_EQ(shot.pixelColor(p + QPoint(48 + 92, 48 + 12)), kPageRgb) << "the page right of the object";
    EXPECT_EQ(shot.pixelColor(p + QPoint(44, 48 + 12)), kPageRgb) << "the page where the object stood";
}

}  // namespace

}  // namespace designer_e2e
