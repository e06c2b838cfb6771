// The built designer under a virtual X server, on a project without an icon, as a user first meets
// it: the tool bar's CD icon shows a picture rather than a gap; a label placed with the label tool
// shows "New Label" whole on its one line; a web view placed while a row of the label below the web
// view's last row is picked leaves one row of the grid picked, not two; and "Pelldrin Help" without
// a help file says so.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where the
// inner test does the work; the inner test skips when it is not run that way.
#include <gtest/gtest.h>

#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"

namespace first_sight_e2e {
namespace {

using namespace screen_kit;

constexpr TColor kPageColor = TColor(0xFF00FF);
const QColor kPageRgb(255, 0, 255);

// Where things lie in the designer's window (it is not framed under the virtual server).
const QRect kCommandBar(0, 20, 1100, 30);      // the bar of file, page and edit commands
const QPoint kLabelTool(46, 69);
const QPoint kWebViewTool(480, 69);
const QRect kGridKeys(25, 118, 120, 660);       // the property grid's key column, right of its icons
const QPoint kFirstRowKey(60, 136);             // the key cell of the grid's first row

bool Saturated(QRgb pixel) { return QColor(pixel).hsvSaturation() > 100 && QColor(pixel).value() > 60; }

// The rightmost column of the bar holding a coloured pixel: the right edge of the Exit picture.
int RightmostColour(const QImage& shot, QRect bar)
{
    for (int x = bar.right(); x >= bar.left(); --x)
        for (int y = bar.top(); y <= bar.bottom(); ++y)
            if (Saturated(shot.pixel(x, y)))
                return x;
    return -1;
}

int ColouredIn(const QImage& shot, QRect area)
{
    int coloured = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            coloured += shot.valid(x, y) && Saturated(shot.pixel(x, y));
    return coloured;
}

int DarkIn(const QImage& shot, QRect area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += shot.valid(x, y) && qGray(shot.pixel(x, y)) < 80;
    return dark;
}

// The heights of the runs of picked rows down the grid's key column: rows mostly in the selection's
// blue, whatever their text.
std::vector<int> PickedRuns(const QImage& shot, QRect keys)
{
    auto picked = [&](int y) {
        int blue = 0;
        for (int x = keys.left(); x <= keys.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            blue += c.blue() > 150 && c.blue() - c.red() > 60;
        }
        return blue * 3 > keys.width();
    };
    std::vector<int> runs;
    for (int y = keys.top(); y <= keys.bottom(); ++y) {
        if (!picked(y))
            continue;
        if (y == keys.top() || !picked(y - 1))
            runs.push_back(0);
        ++runs.back();
    }
    return runs;
}

std::string Describe(const std::vector<int>& runs)
{
    std::string text;
    for (int run : runs)
        text += std::to_string(run) + " ";
    return text;
}

TEST(FirstSightEndToEnd, IconLabelGridAndHelpAsAUserMeetsThem)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("FirstSightOnScreen.*");
}

TEST(FirstSightOnScreen, IconLabelGridAndHelp)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by FirstSightEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteOnePageProject(run.App, run.Project, kPageColor, "");
    ASSERT_TRUE(run.StartDesigner());
    const std::optional<QRect> page = FindColourBox(kPageRgb.rgb(), 30000);
    ASSERT_TRUE(page) << "the page never showed: " << run.Designer.readAll().toStdString();
    const QPoint origin = page->topLeft();
    const QString window = TProgramRun::DesignerWindow();
    ASSERT_FALSE(window.isEmpty());
    const QPoint at = WindowRect(window).topLeft();

    // The CD icon stands just left of the Exit button, whose picture is the bar's last coloured
    // one: the 32 pixels there hold a picture.
    const QRect bar = kCommandBar.translated(at);
    QImage shot = ScreenShot();
    const int exitRight = RightmostColour(shot, bar);
    ASSERT_GT(exitRight, bar.left() + 100) << "no Exit picture on the bar";
    const QRect icon(exitRight - 62, bar.top(), 32, bar.height());
    EXPECT_GT(ColouredIn(shot, icon), 100) << "the CD icon is an empty gap";

    // A new label: "Label" stands on the first line beside "New", not wrapped away under it.
    ClickAt(at + kLabelTool);
    ClickAt(origin + QPoint(40, 40));
    const QRect secondWord(origin + QPoint(40 + 30, 40 + 2), QSize(20, 11));
    shot = ScreenWhen([&](const QImage& s) { return DarkIn(s, secondWord) > 15; }, 10000);
    EXPECT_GT(DarkIn(shot, secondWord), 15) << "the new label shows only the first word of \"New Label\"";

    // The label's tenth row picked (the key column: no cell editor opens), then a web view placed:
    // the grid shows the web view's last row picked, one row high.
    ClickAt(at + kFirstRowKey);
    QThread::msleep(300);
    for (int i = 0; i < 9; ++i)
        Keys({"Down"});
    ClickAt(at + kWebViewTool);
    ClickAt(origin + QPoint(200, 120));
    const QRect keys = kGridKeys.translated(at);
    std::vector<int> runs;
    // Seven rows for a web view: the grid has refilled when a picked row shows below its first one.
    ASSERT_TRUE(WaitFor([&] { return !(runs = PickedRuns(ScreenShot(), keys)).empty(); }, 10000)) << "no row picked";
    AwaitStill(keys);
    runs = PickedRuns(ScreenShot(), keys);
    ASSERT_EQ(runs.size(), 1u) << Describe(runs);
    EXPECT_LE(runs[0], 20) << "rows picked, in pixels: " << Describe(runs);

    // Help without a help file says so.
    Xdo({"windowfocus", "--sync", window});
    Keys({"alt+h", "Return"});
    const QString message = MessageBoxWindow("Information", 10000);
    ASSERT_FALSE(message.isEmpty()) << "\"Pelldrin Help\" without a help file said nothing";
    PressReturnIn(message);
}

}  // namespace

}  // namespace first_sight_e2e
