// The built designer under a virtual X server, driven with real key events: a save whose project
// folder "AutoRunSrc" is a mount point of its own, which no rename can move, in a project folder
// named beyond ASCII. The save says why it failed and leaves the project folder as it found it.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where its
// inner test does the work; the inner test skips when it is not run that way.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <unistd.h>

#include "tests/designer/e2e/ScreenKit.h"
#include "tests/designer/e2e/TwoPageProject.h"
#include "tests/support/BindMount.h"
#include "tests/support/TestApp.h"

namespace failed_swap_e2e {
namespace {

using namespace screen_kit;
using namespace two_page_project;

// The save's folders beside the project's own, by name: none may stay behind.
std::string SaveLeftovers(const QString& project)
{
    return QDir(project)
        .entryList({"AutoRunSrc~*"}, QDir::AllEntries | QDir::Hidden | QDir::System)
        .join(", ")
        .toStdString();
}

TEST(FailedSwapEndToEnd, ASaveOntoAMountedSourceFolderLeavesNothingBehind)
{
    if (screen_kit::Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    screen_kit::RunInnerTests("FailedSwapOnScreen.ASaveOntoAMountedSourceFolderLeavesNothingBehind");
}

TEST(FailedSwapOnScreen, ASaveOntoAMountedSourceFolderLeavesNothingBehind)
{
    SCREEN_INNER_ONLY();
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a folder onto itself needs root";
    TProgramRun run;
    run.Project = QFileInfo(run.App).path() + QString::fromUtf8("/Projekt Men\u00fc \u65e5\u672c");
    run.Player.setWorkingDirectory(run.Project);
    const std::string started = StartOnTwoPageProject(run);
    ASSERT_TRUE(started.empty()) << started;
    const BindMount mounted((run.Project + "/AutoRunSrc").toStdString());
    if (!mounted.Reason().empty())
        GTEST_SKIP() << mounted.Reason();
    const auto before = FilesUnder(run.Project);

    FocusDesigner();
    Keys({"ctrl+s"});
    const QString box = MessageBoxWindow("Pelldrin", 40000);
    ASSERT_FALSE(box.isEmpty()) << "the save said nothing; on screen: " << VisibleWindowTitles().toStdString();
    EXPECT_EQ(SaveLeftovers(run.Project), "") << "left while the error shows";
    PressReturnIn(box);
    EXPECT_TRUE(WaitFor([&] { return !VisibleWindowIds("Pelldrin").contains(box); }, 10000)) << "the error stayed";
    EXPECT_EQ(SaveLeftovers(run.Project), "");
    EXPECT_TRUE(FilesUnder(run.Project) == before) << "the project folder holds " << PathsOf(FilesUnder(run.Project));
    EXPECT_FALSE(QFileInfo::exists(run.Project + "/autorun.exe")) << "a menu was built from a failed save";
    run.Designer.kill();
    run.Designer.waitForFinished();
}

}  // namespace
}  // namespace failed_swap_e2e
