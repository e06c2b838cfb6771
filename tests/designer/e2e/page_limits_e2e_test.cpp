// The built designer under a virtual X server, started on a project whose main page holds 40,000
// objects: more than a page may hold, and more than the toolkit paints within its stack. The page
// is refused with a message instead of a crash, and a save keeps its file as it was.
#include <gtest/gtest.h>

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

}  // namespace

}  // namespace page_limits_e2e
