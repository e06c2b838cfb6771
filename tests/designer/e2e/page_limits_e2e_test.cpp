// The built designer under a virtual X server, started on a project whose main page holds 40,000
// objects: more than a page may hold, and more than the toolkit paints within its stack. The page
// is refused with a message instead of a crash, and a save keeps its file as it was. And a page
// the designer fills to the limit by mouse (from one object short of it) is saved, played and
// opened again, where one object more is refused.
#include <gtest/gtest.h>

#include "project/PageLimits.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"

namespace page_limits_e2e {
namespace {

using namespace screen_kit;

constexpr TColor kPageColor = TColor(0xFF00FF);
const QRgb kPageRgb = qRgb(255, 0, 255);

AnsiString ManyLabels(int count)
{
    AnsiString text;
    for (int i = 0; i < count; ++i)
        text += "object Label" + std::to_string(i + 1) + ": TMLabel\r\n  Left = " + std::to_string(i % 380) +
                "\r\n  Top = " + std::to_string(i % 280) + "\r\n  Width = 20\r\n  Height = 12\r\n  Caption = 'x'\r\nend\r\n";
    return text;
}

// A visible window titled so and narrower than the main window: the program's message box.
QString MessageTitled(const QString& title)
{
    for (const QString& id : VisibleWindowIds(title))
        for (const QString& line : RunTool("xdotool", {"getwindowgeometry", "--shell", id}).split('\n'))
            if (line.startsWith("WIDTH=") && line.mid(6).toInt() < 700)
                return id;
    return {};
}

TEST(PageLimitsEndToEnd, APageOfTooManyObjectsIsRefusedAndKept)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("PageLimitsOnScreen.*");
}

TEST(PageLimitsOnScreen, RefusedAtStartAndKeptBySave)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by PageLimitsEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteOnePageProject(run.App, run.Project, kPageColor, ManyLabels(40000));
    const QString pageFile = run.Project + "/AutoRunSrc/MainPage";
    const AnsiString stored = platform::ReadFileBytes(pageFile.toStdString());
    ASSERT_TRUE(run.StartDesigner());

    // The message, titled by the program, while the project opens.
    QString message;
    for (int i = 0; i < 120 && message.isEmpty() && run.Designer.state() == QProcess::Running; ++i) {
        message = MessageTitled("Pelldrin");
        if (message.isEmpty())
            QThread::msleep(250);
    }
    ASSERT_FALSE(message.isEmpty()) << "no message; the designer "
                                    << (run.Designer.state() == QProcess::Running ? "runs" : "ended") << ": "
                                    << run.Designer.readAll().toStdString();
    Xdo({"windowactivate", "--sync", message});
    Xdo({"key", "Return"});
    QThread::msleep(500);
    ASSERT_EQ(run.Designer.state(), QProcess::Running) << "the designer ended";
    QString window;
    for (int i = 0; i < 80 && window.isEmpty(); ++i) {
        window = TProgramRun::DesignerWindow();
        if (window.isEmpty())
            QThread::msleep(250);
    }
    ASSERT_FALSE(window.isEmpty()) << "the main window never showed";
    EXPECT_FALSE(FindColourBox(kPageRgb, 1000)) << "the refused page was built";

    // Save Normal: the refused page's file goes into the saved project as it was.
    Xdo({"windowfocus", "--sync", window});
    Xdo({"key", "--clearmodifiers", "ctrl+s"});
    ASSERT_TRUE(run.EndDesignerAfterBuild()) << "Save Normal built no player";
    EXPECT_TRUE(platform::ReadFileBytes(pageFile.toStdString()) == stored) << "the page file changed";
}

// A page of one object less than a page may hold: small labels in rows at its top, its lower part
// free.
AnsiString LabelsAtTheTop(int count)
{
    AnsiString text;
    for (int i = 0; i < count; ++i)
        text += "object Label" + std::to_string(i + 1) + ": TMLabel\r\n  Left = " + std::to_string(i % 100 * 3) +
                "\r\n  Top = " + std::to_string(i / 100 * 3) + "\r\n  Width = 3\r\n  Height = 3\r\n  Caption = 'x'\r\n"
                "  PageName = 'Welcome'\r\nend\r\n";
    return text;
}

// The tool bar's label tool, from the designer window's top-left corner.
const QPoint kLabelTool(46, 69);

// The objects of a saved page file, as the lines that begin one.
int ObjectLines(const QString& pageFile)
{
    return int(Inflated(pageFile).count(QRegularExpression("(^|\n)object ")));
}

SCREEN_OUTER_TEST(FullPageEndToEnd, FullPageOnScreen, APageFilledToTheLimitIsSavedPlayedAndOpenedAgain)
{
    SCREEN_INNER_ONLY();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteOnePageProject(run.App, run.Project, kPageColor, LabelsAtTheTop(kMaxPageObjects - 1));
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(run.StartDesigner());
    const std::optional<QRect> page = FindColourBox(kPageRgb, 60000);
    ASSERT_TRUE(page) << "the page never showed: " << run.Designer.readAll().toStdString();
    PrintTime("a page of " + QString::number(kMaxPageObjects - 1) + " objects shown", clock.elapsed() / 1000.0);
    const QString window = TProgramRun::DesignerWindow();
    const QPoint tool = WindowRect(window).topLeft() + kLabelTool;

    // One label more, placed by mouse, fills the page; the next is refused with a message.
    ClickAt(tool);
    ClickAt(page->topLeft() + QPoint(40, 200));
    ClickAt(tool);
    ClickAt(page->topLeft() + QPoint(200, 200));
    QString box;
    ASSERT_TRUE(WaitFor([&] { return !(box = MessageTitled("Information")).isEmpty(); }, 15000))
        << "the object past the limit was placed; on screen: " << VisibleWindowTitles().toStdString();
    EXPECT_TRUE(PressUntilGone("Information", "Return"));

    // Saved, with the page's own pictures beside its objects, and the menu built.
    FocusWindow(window);
    Keys({"ctrl+s"});
    ASSERT_TRUE(run.EndDesignerAfterBuild()) << "Save Normal built no player";
    const QString pageFile = run.Project + "/AutoRunSrc/MainPage";
    EXPECT_EQ(ObjectLines(pageFile), kMaxPageObjects + 4);

    // The menu plays the page.
    clock.restart();
    run.StartPlayer();
    ASSERT_TRUE(run.Player.waitForStarted()) << "the menu did not start";
    EXPECT_TRUE(FindColourBox(kPageRgb, 60000)) << "the menu did not show the page; on screen: "
                                                << VisibleWindowTitles().toStdString();
    PrintTime("the full page played", clock.elapsed() / 1000.0);
    EXPECT_EQ(run.Player.state(), QProcess::Running) << run.Player.readAll().toStdString();
    run.Player.kill();
    run.Player.waitForFinished();
    ASSERT_TRUE(WaitFor([] { return !FindColourBox(kPageRgb, 0); }, 10000)) << "the menu's page stayed";

    // The designer opens it again, unrefused.
    clock.restart();
    ASSERT_TRUE(run.StartDesigner());
    EXPECT_TRUE(FindColourBox(kPageRgb, 60000)) << "the saved page was not shown again; on screen: "
                                                << VisibleWindowTitles().toStdString();
    PrintTime("the full page opened again", clock.elapsed() / 1000.0);
    EXPECT_TRUE(MessageTitled("Pelldrin").isEmpty()) << "the designer said something at the open";
}

}  // namespace

}  // namespace page_limits_e2e
