// The built designer under a virtual X server: after a build the status bar says that it was
// written, and where. Save Normal (Ctrl+S) names the project folder the menu was built in, Save
// Single Executable (Ctrl+M) the executable's file; before either, the panel names the opened
// project's folder. The status bar is read from the screen, the files from the disc.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where the
// inner test does the work; the inner test skips when it is not run that way.
#include <gtest/gtest.h>

#include "tests/designer/e2e/ScreenKit.h"
#include "tests/designer/e2e/StatusBarInk.h"
#include "tests/support/TestApp.h"

namespace build_status_e2e {
namespace {

using namespace screen_kit;

constexpr TColor kPageColor = TColor(0x00FFFF);  // yellow
const QRgb kPageRgb = qRgb(255, 255, 0);

// Waits, at most 30 seconds (a build on a loaded machine), until the status bar's wide panel says
// `expected` best of `candidates`, then checks it. The panel matches the drawing of the text it
// shows all but exactly, and the drawing of any other text less, however alike their letters: what
// it says is the best candidate, never judged by how well the letters of a random folder name
// happen to match. A failure names what it said last and how well it and the next best matched.
void ExpectStatus(const QRect& panel, const QString& expected, const QStringList& candidates, const char* step)
{
    TPanelReading says;
    WaitFor(
        [&] {
            says = StatusPanelSays(ScreenShot(), panel, candidates);
            return says.Text == expected && says.Match > 0.9;
        },
        30000);
    EXPECT_EQ(says.Text.toStdString(), expected.toStdString())
        << step << " (ink match " << says.Match << ", the next best " << says.NextBest << ")";
    EXPECT_GT(says.Match, 0.9) << step << ": the panel's text is none of the candidates";
}

TEST(BuildStatusEndToEnd, TheStatusBarSaysWhereABuildWasWritten)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("BuildStatusOnScreen.*");
}

TEST(BuildStatusOnScreen, SaveNormalAndSaveSingleExecutable)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by BuildStatusEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteOnePageProject(run.App, run.Project, kPageColor, "");
    ASSERT_TRUE(run.StartDesigner());
    ASSERT_TRUE(FindColourBox(kPageRgb, 30000)) << "the page never showed: " << run.Designer.readAll().toStdString();
    const QString window = TProgramRun::DesignerWindow();
    const QRect panel = StatusPanelRect(WindowRect(window), 1);
    ASSERT_FALSE(panel.isEmpty()) << "the designer's window was not found";
    const QString folder = QDir::cleanPath(run.Project);
    const QString built = "Menu built in \"" + folder + "\"";
    const QString written = "Single executable written: \"" + folder + "/autorun.exe\"";
    // The folders the panel could name by mistake: the designer's own, the project's source folder.
    const QString source = folder + "/AutoRunSrc";
    const QStringList candidates = {folder, built, written, QDir::cleanPath(run.App), source};
    ExpectStatus(panel, folder, candidates, "the opened project");

    Xdo({"windowfocus", "--sync", window});
    Keys({"ctrl+s"});
    ExpectStatus(panel, built, candidates, "after Save Normal");
    EXPECT_TRUE(QFile::exists(run.Project + "/autorun.exe"));
    EXPECT_TRUE(QFile::exists(run.Project + "/AutoRunSrc/autorun.bin"));

    QFile::remove(run.Project + "/autorun.exe");
    Xdo({"windowfocus", "--sync", window});
    Keys({"ctrl+m"});
    ExpectStatus(panel, written, candidates, "after Save Single Executable");
    EXPECT_TRUE(QFile::exists(run.Project + "/autorun.exe"));
    EXPECT_FALSE(QFile::exists(run.Project + "/AutoRunSrc/autorun.bin")) << "the project went into the executable";
}

}  // namespace

}  // namespace build_status_e2e
