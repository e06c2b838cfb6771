// The built designer under a virtual X server: "Save Normal and Run" (Ctrl+T) is stopped only by
// the user's own menu of this project, still running. Another account's "autorun.exe" run from the
// project folder and one of the user's own that ended and waits to be collected leave it alone: it
// builds the menu and starts it. While that menu runs, Ctrl+T shows the box that names the folder
// of the menu that stops it, and builds nothing.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where its
// inner test does the work; the inner test skips when it is not run that way.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <signal.h>
#include <unistd.h>

#include "platform/Files.h"
#include "platform/ProcessList.h"
#include "tests/designer/e2e/OrdinaryUser.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/MessageBoxText.h"
#include "tests/support/StartedProgram.h"
#include "tests/support/TestApp.h"

namespace save_run_e2e {
namespace {

using namespace screen_kit;

constexpr TColor kPageColor = TColor(0x00FFFF);  // yellow
const QRgb kPageRgb = qRgb(255, 255, 0);

SCREEN_OUTER_TEST(SaveRunEndToEnd, SaveRunOnScreen, OnlyTheUsersOwnRunningMenuStopsIt)
{
    SCREEN_INNER_ONLY();
    if (!ordinary_user::CanStartAsUser())
        GTEST_SKIP() << "starting a program as another account needs root and setpriv";
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    run.Project = QFileInfo(run.App).path() + QString::fromUtf8("/Projekt Men\u00fc \u65e5\u672c");
    WriteOnePageProject(run.App, run.Project, kPageColor, "");
    const TEndMenuOf endMenu{run.Project.toStdString()};
    // Programs named "autorun.exe" from the project folder: another account's, running, and one of
    // the user's own that ended at once and is left uncollected.
    const std::string player = (run.Project + "/autorun.exe").toStdString();
    ASSERT_TRUE(QFile::copy("/bin/sleep", run.Project + "/autorun.exe"));
    platform::SetFileMode(player, 0755);
    const TStartedProgram others(player, {"600"}, ordinary_user::kUser);
    const TStartedProgram ended(player, {"0"});
    ASSERT_TRUE(others.AwaitProgram(player, 10000)) << "another account's program: state " << others.State();
    ASSERT_TRUE(ended.AwaitState('Z', 10000)) << "the ended program: state " << ended.State();

    ASSERT_TRUE(run.StartDesigner());
    ASSERT_TRUE(FindColourBox(kPageRgb, 30000)) << "the page never showed: " << run.Designer.readAll().toStdString();
    const QString window = TProgramRun::DesignerWindow();
    FocusWindow(window);
    Keys({"ctrl+t"});
    // A build on a loaded machine: the menu it starts shows its page with "[Running]" in its title.
    const bool started = WaitFor([] { return !XdoSearch("\\[Running\\]").isEmpty(); }, 90000);
    ASSERT_TRUE(started) << "no menu started; on screen: " << VisibleWindowTitles().toStdString()
                         << "; the designer said " << run.Designer.readAll().toStdString();
    EXPECT_TRUE(MessageBoxWindow("Information", 1).isEmpty()) << "the designer said a menu was running";
    EXPECT_NE(platform::ReadFileBytes(player), platform::ReadFileBytes("/bin/sleep")) << "the menu was not built";

    // The user's own menu of the project now runs: Ctrl+T names its folder and builds nothing.
    const auto built = platform::StampOfFile(player);
    FocusWindow(window);
    Keys({"ctrl+t"});
    const QString box = MessageBoxWindow("Information", 30000);
    ASSERT_FALSE(box.isEmpty()) << "nothing stopped the second run; on screen: " << VisibleWindowTitles().toStdString();
    const QString text = CopiedMessageBoxText(box);
    EXPECT_TRUE(text.contains("Saving Or Running ...")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"" + QDir::cleanPath(run.Project) + "\"")) << text.toStdString();
    ASSERT_TRUE(PressUntilGone("Information", "Return")) << "the box stayed";
    EXPECT_EQ(platform::StampOfFile(player), built) << "the menu was built again";
    EXPECT_EQ(XdoSearch("\\[Running\\]").size(), 1) << "a second menu started";
}

}  // namespace
}  // namespace save_run_e2e
