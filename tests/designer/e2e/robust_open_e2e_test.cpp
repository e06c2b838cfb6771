// The built designer opening, saving and building unlucky projects under a virtual X server,
// driven with real mouse and key events through xdotool: a project that shares its TabNames with
// the open one, page files too large to read, a project file that is a FIFO, a damaged CD icon,
// the mouse wheel over the page tabs, a page file that is missing, a save stopped between its two
// renames, what an interrupted build left behind, and a disk that fills up while the player is
// copied.
//
// Each outer test starts this same program again under xvfb-run (with the X platform), where its
// inner test does the work; the inner tests skip when they are not run that way.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <filesystem>
#include <fstream>

#include "project/BoundedInflate.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/designer/e2e/TwoPageProject.h"
#include "tests/support/MessageBoxText.h"
#include "tests/support/NotRegularFiles.h"
#include "tests/support/TestApp.h"

namespace robust_open_e2e {
namespace {

using namespace screen_kit;
// The two-page project's colours, found nowhere else on the screen, and its FocusDesigner.
using namespace two_page_project;
namespace fs = std::filesystem;

// The designer's settings: a yellow design area, `project` as the one to open and `recent` in the
// Reopen menu.
void WriteSettings(const QString& app, const QString& project, const QStringList& recent = {})
{
    WriteDesignerSettings(app, project, "BackColor=" + std::to_string(kYellow) + "\r\n", recent);
}

QString Sibling(const TProgramRun& run, const QString& name) { return QFileInfo(run.Project).path() + "/" + name; }

// Whether the designer shows a message box, and what it wrote, for a failure's message. (The text
// of a box is checked by the unit tests of the same messages.)
std::string Said(TProgramRun& run)
{
    const bool box = !MessageBoxWindow("Pelldrin", 500).isEmpty() || !MessageBoxWindow("Warning", 100).isEmpty();
    return (box ? "a message box is shown; " : "no message box; ") + run.Designer.readAll().toStdString();
}

std::vector<std::string> Names(const QString& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder.toStdString(), ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Waits (bounded) until the folder's names are the expected ones; what they were last otherwise.
std::vector<std::string> NamesWhen(const QString& folder, const std::vector<std::string>& expected)
{
    std::vector<std::string> names;
    WaitFor([&] { return (names = Names(folder)) == expected; }, 20000);
    return names;
}

#define ROBUST_OUTER(name) SCREEN_OUTER_TEST(RobustOpenEndToEnd, RobustOnScreen, name)

// File > Reopen of a project whose main page is also "MainPage", as every project's is.
ROBUST_OUTER(ReopenTakesAProjectSharingTheOpenOnesTabNames)
{
    SCREEN_INNER_ONLY();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    const QString other = Sibling(run, "other");
    WriteProjectFiles(run.Project, {{"MainPage", "Welcome", kMagenta, ""}, {"SubPage0", "More", kMagenta, ""}});
    WriteProjectFiles(other, {{"MainPage", "Elsewhere", kCyan, ""}, {"SubPage0", "More", kCyan, ""}});
    WriteSettings(run.App, run.Project, {other});
    ASSERT_TRUE(run.StartDesigner());
    ASSERT_TRUE(FindColourBox(kMagentaRgb, 30000)) << "the first project never showed: " << Said(run);

    FocusDesigner();
    Xdo({"key", "--clearmodifiers", "alt+f"});
    QThread::msleep(400);
    Xdo({"key", "Down", "Down", "Down", "Right"});
    QThread::msleep(400);
    Xdo({"key", "Return"});
    ASSERT_TRUE(FindColourBox(kCyanRgb, 20000)) << "the other project did not open: " << Said(run);
    EXPECT_FALSE(FindColourBox(kMagentaRgb, 500)) << "the first project is still shown";
}

// Three sub-page files of 2 GB (sparse): the open is refused at once with the file's name, and
// the designer never reads them.
ROBUST_OUTER(PageFilesTooLargeAreRefusedWithTheirName)
{
    SCREEN_INNER_ONLY();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteProjectFiles(run.Project, {{"MainPage", "Welcome", kMagenta, ""},
                                    {"SubPage1", "One", kMagenta, ""},
                                    {"SubPage2", "Two", kMagenta, ""},
                                    {"SubPage3", "Three", kMagenta, ""}});
    for (const char* page : {"SubPage1", "SubPage2", "SubPage3"})
        fs::resize_file((run.Project + "/AutoRunSrc/" + page).toStdString(), uintmax_t(2) << 30);
    WriteSettings(run.App, run.Project);
    ASSERT_TRUE(run.StartDesigner());
    const QString box = MessageBoxWindow("Pelldrin", 30000);
    ASSERT_FALSE(box.isEmpty()) << "no message: " << run.Designer.readAll().toStdString();
    std::ifstream status("/proc/" + std::to_string(run.Designer.processId()) + "/status");
    std::string line;
    long rssKb = -1;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            rssKb = std::stol(line.substr(6));
    EXPECT_GT(rssKb, 0);
    EXPECT_LT(rssKb, 1024 * 1024) << "the designer holds " << rssKb << " kB";
}

// A damaged "AutoRun.ico" is reported as the icon's fault, and the project opens.
ROBUST_OUTER(ADamagedCdIconIsReportedAndTheProjectOpens)
{
    SCREEN_INNER_ONLY();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteProjectFiles(run.Project, {{"MainPage", "Welcome", kMagenta, ""}});
    platform::WriteFileBytes(run.Project.toStdString() + "/AutoRun.ico", "this is no icon");
    WriteSettings(run.App, run.Project);
    ASSERT_TRUE(run.StartDesigner());
    const QString box = MessageBoxWindow("Pelldrin", 30000);
    ASSERT_FALSE(box.isEmpty()) << "no message: " << run.Designer.readAll().toStdString();
    PressReturnIn(box);
    EXPECT_TRUE(FindColourBox(kMagentaRgb, 20000)) << "the project did not open: " << Said(run);
}

// Started on a project, in a folder named beyond ASCII, whose project file is a FIFO: the designer
// names the file as the host writes it, never waits on it, and offers the wizard for the folder.
ROBUST_OUTER(AProjectFileThatIsAFifoIsNamedAtTheStart)
{
    SCREEN_INNER_ONLY();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    const QString project = Sibling(run, "Projekt Men\u00fc \u65e5\u672c");
    WriteProjectFiles(project, {{"MainPage", "Welcome", kMagenta, ""}});
    const std::string projectFile = project.toStdString() + "/AutoRunSrc/autorun.bin";
    ASSERT_TRUE(PutNotRegular(NotRegular::Fifo, projectFile));
    const FifoReaderWatch watch(projectFile);
    WriteSettings(run.App, project);
    ASSERT_TRUE(run.StartDesigner());
    const QString box = MessageBoxWindow("Pelldrin", 30000);
    ASSERT_FALSE(box.isEmpty()) << "no message: " << run.Designer.readAll().toStdString();
    const QString said = CopiedMessageBoxText(box);
    EXPECT_TRUE(said.contains("\"" + QString::fromStdString(projectFile) + "\" is not a regular file")) << said.toStdString();
    PressReturnIn(box);
    EXPECT_FALSE(WindowId("New Project Step by Step", 30000).isEmpty()) << "no wizard: " << Said(run);
    EXPECT_FALSE(watch.Opened()) << "the designer opened the FIFO";
}

// The mouse wheel over the page tabs shows the page it highlights, and Delete Current Page asks
// about that page.
ROBUST_OUTER(TheWheelOverThePageTabsShowsThePageItHighlights)
{
    SCREEN_INNER_ONLY();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteProjectFiles(run.Project, {{"MainPage", "Welcome", kMagenta, ""}, {"SubPage0", "Products", kCyan, ""}});
    WriteSettings(run.App, run.Project);
    ASSERT_TRUE(run.StartDesigner());
    ASSERT_TRUE(FindColourBox(kMagentaRgb, 30000)) << "the main page never showed: " << Said(run);
    const std::optional<QRect> area = FindColourBox(kYellowRgb, 10000);
    ASSERT_TRUE(area) << "the design area is not shown";
    // The tab row lies right above the design area.
    const QPoint tabs = area->topLeft() + QPoint(12, -14);
    Xdo({"mousemove", "--sync", QString::number(tabs.x()), QString::number(tabs.y())});
    QThread::msleep(150);
    Xdo({"click", "5"});
    ASSERT_TRUE(FindColourBox(kCyanRgb, 15000)) << "the highlighted page is not shown";

    // Delete Current Page asks about the page shown; Yes deletes it, and the save keeps the other.
    FocusDesigner();
    Xdo({"key", "--clearmodifiers", "alt+p"});
    QThread::msleep(400);
    Xdo({"key", "Down", "Return"});
    const QString box = MessageBoxWindow("Information", 15000);
    ASSERT_FALSE(box.isEmpty()) << "Delete Current Page asked nothing";
    PressReturnIn(box);
    ASSERT_TRUE(FindColourBox(kMagentaRgb, 15000)) << "the main page did not come back: " << Said(run);
    FocusDesigner();
    Xdo({"key", "--clearmodifiers", "ctrl+s"});
    ASSERT_TRUE(run.EndDesignerAfterBuild()) << "Save Normal built no player";
    const QString saved = Inflated(run.Project + "/AutoRunSrc/autorun.bin");
    EXPECT_TRUE(saved.contains(" TabName = MainPage\r\n")) << saved.toStdString();
    EXPECT_FALSE(saved.contains(" TabName = SubPage0\r\n")) << saved.toStdString();
}

// A page file that the project file lists is missing: the open names it, the page keeps its name,
// and saving writes no empty file in its place.
ROBUST_OUTER(AMissingPageFileIsNamedAndNotSavedEmpty)
{
    SCREEN_INNER_ONLY();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteProjectFiles(run.Project,
                      {{"MainPage", "Welcome", kMagenta, ""}, {"AgreementPage", "Agreement", kCyan, "", false}});
    WriteSettings(run.App, run.Project);
    ASSERT_TRUE(run.StartDesigner());
    const QString box = MessageBoxWindow("Warning", 30000);
    ASSERT_FALSE(box.isEmpty()) << "no message: " << run.Designer.readAll().toStdString();
    PressReturnIn(box);
    ASSERT_TRUE(FindColourBox(kMagentaRgb, 20000)) << "the project did not open: " << Said(run);

    FocusDesigner();
    Xdo({"key", "--clearmodifiers", "ctrl+s"});
    ASSERT_TRUE(run.EndDesignerAfterBuild()) << "Save Normal built no player";
    EXPECT_EQ(Names(run.Project + "/AutoRunSrc"), (std::vector<std::string>{"MainPage", "autorun.bin", "autorun.pro"}));
    EXPECT_TRUE(Inflated(run.Project + "/AutoRunSrc/autorun.bin").contains(" TabName = AgreementPage\r\n"));
}

// Killed between the two renames of a save: "AutoRunSrc" is aside as "AutoRunSrc~old" and the
// whole new one waits as "AutoRunSrc~new". The start finishes the save and opens the new one.
ROBUST_OUTER(TheStartFinishesASaveStoppedBetweenItsRenames)
{
    SCREEN_INNER_ONLY();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteProjectFiles(run.Project, {{"MainPage", "Welcome", kMagenta, ""}}, "AutoRunSrc~old");
    WriteProjectFiles(run.Project, {{"MainPage", "Welcome", kCyan, ""}}, "AutoRunSrc~new");
    WriteSettings(run.App, run.Project);
    ASSERT_TRUE(run.StartDesigner());
    ASSERT_TRUE(FindColourBox(kCyanRgb, 30000)) << "the saved project did not open: " << Said(run);
    EXPECT_EQ(NamesWhen(run.Project, {"AutoRunSrc"}), std::vector<std::string>{"AutoRunSrc"});
}

// What an interrupted build left in the project folder goes at the next start; the user's files stay.
ROBUST_OUTER(TheStartRemovesWhatAnInterruptedBuildLeft)
{
    SCREEN_INNER_ONLY();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteProjectFiles(run.Project, {{"MainPage", "Welcome", kMagenta, ""}});
    const std::string project = run.Project.toStdString();
    platform::WriteFileBytes(project + "/autorun.exe~build", std::string(1 << 20, 'x'));
    platform::WriteFileBytes(project + "/autoruntemp.exe", std::string(1 << 20, 'x'));
    platform::WriteFileBytes(project + "/autorun.ico~new~a1B2c3", "part of an icon");
    // The user's own files, named like an output with a dot and six letters or digits, stay.
    const std::vector<std::string> kept = {"AutoRun.Ico.Old123", "AutoRunSrc", "autorun.exe.backup",
                                           "autorun.inf.backup", "notes.txt"};
    for (const std::string& name : kept)
        if (name != "AutoRunSrc")
            platform::WriteFileBytes(project + "/" + name, "the user's");
    WriteSettings(run.App, run.Project);
    ASSERT_TRUE(run.StartDesigner());
    ASSERT_TRUE(FindColourBox(kMagentaRgb, 30000)) << "the project did not open: " << Said(run);
    EXPECT_EQ(NamesWhen(run.Project, kept), kept);
}

// The project folder on a small file system of its own, too small for the player: "Save Normal"
// says why the copy failed and leaves no partial copy filling the disk.
ROBUST_OUTER(AFullDiskDuringThePlayerCopySaysWhyAndLeavesNothing)
{
    SCREEN_INNER_ONLY();
    if (QStandardPaths::findExecutable("unshare").isEmpty())
        GTEST_SKIP() << "unshare is not installed";
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    const QString staging = Sibling(run, "staging");
    WriteProjectFiles(staging, {{"MainPage", "Welcome", kMagenta, ""}});
    WriteSettings(run.App, run.Project);
    QDir().mkpath(run.Project);
    // A file system of half the player's size, in a mount namespace of the designer's own.
    const qint64 playerSize = QFileInfo(run.App + "/Vessaro.exe").size();
    const QString size = QString::number(std::max<qint64>(playerSize / 2048, 256)) + "k";
    QProcess probe;
    probe.start("unshare", {"-rm", "mount", "-t", "tmpfs", "-o", "size=" + size, "tmpfs", run.Project});
    if (!probe.waitForFinished(10000) || probe.exitCode() != 0)
        GTEST_SKIP() << "no mount namespace can be made here: " << probe.readAllStandardError().toStdString();
    run.Designer.start("unshare", {"-rm", "sh", "-c",
                                   "mount -t tmpfs -o size=\"$1\" tmpfs \"$2\" && cp -R \"$3\"/. \"$2\" && exec \"$4\"",
                                   "sh", size, run.Project, staging, run.App + "/Pelldrin.exe"});
    ASSERT_TRUE(run.Designer.waitForStarted());
    ASSERT_TRUE(FindColourBox(kMagentaRgb, 30000)) << "the project did not open: " << Said(run);
    // The designer's own view of the project folder.
    const QString seen = "/proc/" + QString::number(run.Designer.processId()) + "/root" + run.Project;

    FocusDesigner();
    Xdo({"key", "--clearmodifiers", "ctrl+s"});
    const QString box = MessageBoxWindow("Pelldrin", 30000);
    ASSERT_FALSE(box.isEmpty()) << "the build said nothing; the folder holds " << ::testing::PrintToString(Names(seen));
    EXPECT_EQ(Names(seen), (std::vector<std::string>{"AutoRunSrc", "autorun.ico", "autorun.inf"}));
    // The disk is not kept full: what the failed copy wrote is gone.
    const fs::space_info space = fs::space(seen.toStdString());
    EXPECT_GT(space.available, space.capacity / 2) << "free " << space.available << " of " << space.capacity;
}

}  // namespace

}  // namespace robust_open_e2e
