// The built designer under a virtual X server, started by an ordinary user from a program folder
// that user cannot write: by a user at a desktop from one installed for all users (owned by root),
// and by a system account without a home from one on a read-only mount, under openbox. The
// designer starts on its project in a folder named beyond ASCII, keeps its lock, working pages and
// settings in the user's own folders, leaves the program folder as it was, and saves; a second copy
// started from the same folder says that one is already running and ends.
//
// Each outer test starts this same program again under xvfb-run (with the X platform), where its
// inner test does the work; the inner tests skip when they are not run that way.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/designer/e2e/OrdinaryUser.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/designer/e2e/TwoPageProject.h"
#include "tests/support/BindMount.h"
#include "tests/support/TestApp.h"

namespace shared_install_e2e {
namespace {

using namespace screen_kit;
using namespace ordinary_user;
using namespace two_page_project;

// Starts the run's designer as the user.
void StartAsUser(TProgramRun& run, QProcess& designer, TUser user)
{
    ordinary_user::StartAsUser(designer, run.App + "/Pelldrin.exe", UsersEnvironment(QFileInfo(run.App).path(), user));
}

// A run whose program folder holds the designer, the player and the settings it ships with, all
// root's, and whose project, in a folder named beyond ASCII, is the user's. False when it cannot be made.
bool PrepareRun(TProgramRun& run)
{
    if (!run.Ready())
        return false;
    run.Project = QFileInfo(run.App).path() + QString::fromUtf8("/Projekt Men\u00fc \u65e5\u672c");
    run.Player.setWorkingDirectory(run.Project);
    WriteTwoPageProject(run.Project);
    WriteTwoPageSettings(run.App, run.Project);
    // The run's folder itself stays root's: only the project and the user's folders are the user's.
    ::chmod(QFile::encodeName(run.App).constData(), 0755);
    GiveToUser(run.Project);
    return true;
}

// The designer's files in the user's state folder, or in the system account's own folder of the
// temporary folder: one folder for this program folder.
QString UsersWorkFolder(const TProgramRun& run, TUser user)
{
    const QString base = QFileInfo(run.App).path();
    const QDir kept(user == TUser::SystemAccount ? base + "/tmp/Pelldrin-" + QString::number(kUser) + "/Pelldrin"
                                                 : base + "/home/.local/state/Pelldrin");
    const QStringList folders = kept.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return folders.size() == 1 ? kept.filePath(folders[0]) : QString();
}

void StartFromAFolderTheUserCannotWrite(TProgramRun& run, TUser user)
{
    const auto installed = FilesUnder(run.App);
    StartAsUser(run, run.Designer, user);
    ASSERT_TRUE(run.Designer.waitForStarted()) << run.Designer.errorString().toStdString();
    ASSERT_TRUE(FindColourBox(kMagentaRgb, 30000)) << "the project never showed; on screen: "
                                                   << VisibleWindowTitles().toStdString() << "; the designer ("
                                                   << (run.Designer.waitForFinished(500) ? "ended" : "running")
                                                   << ") said " << run.Designer.readAll().toStdString();
    EXPECT_FALSE(TProgramRun::DesignerWindow().isEmpty()) << "no designer window";
    EXPECT_TRUE(MessageBoxWindow("Information", 500).isEmpty()) << "the designer says it is already running";
    const QString work = UsersWorkFolder(run, user);
    ASSERT_FALSE(work.isEmpty()) << "no working folder of the user's own";
    EXPECT_TRUE(QFileInfo::exists(work + "/Temp/MainPage")) << "the main page's working copy is not in " << work.toStdString();
    EXPECT_TRUE(QFileInfo::exists(work + "/Pelldrin.lock"));

    // A second copy from the same folder finds the first and ends, leaving its pages alone.
    QProcess second;
    StartAsUser(run, second, user);
    ASSERT_TRUE(second.waitForStarted());
    const QString box = MessageBoxWindow("Information", 30000);
    ASSERT_FALSE(box.isEmpty()) << "the second copy said nothing; on screen: " << VisibleWindowTitles().toStdString()
                                << "; it said " << second.readAll().toStdString();
    PressReturnIn(box);
    ASSERT_TRUE(second.waitForFinished(20000)) << "the second copy did not end";
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(QFileInfo::exists(work + "/Temp/MainPage")) << "the second copy took the first one's pages";

    // The save writes the project and its player; the settings go to the user's settings folder.
    const QString projectFile = run.Project + "/AutoRunSrc/autorun.bin";
    const QDateTime was = QFileInfo(projectFile).lastModified();
    FocusDesigner();
    Keys({"ctrl+s"});
    // A designer built with sanitizers on two busy cores takes over 30 s to save and build the player.
    const bool built = WaitFor([&] { return QFileInfo::exists(run.Project + "/autorun.exe"); }, 90000);
    ASSERT_TRUE(built && run.EndDesignerAfterBuild()) << "Save Normal built no player; on screen: "
                                                      << VisibleWindowTitles().toStdString() << "; the designer said "
                                                      << run.Designer.readAll().toStdString();
    EXPECT_NE(QFileInfo(projectFile).lastModified(), was) << "the project file was not saved";
    EXPECT_TRUE(Inflated(run.Project + "/AutoRunSrc/MainPage").contains("Caption = 'Go'"));
    EXPECT_EQ(QFileInfo(run.Project + "/autorun.exe").ownerId(), kUser);
    const QString settings = user == TUser::SystemAccount
                                 ? work + "/Pelldrin.ini"
                                 : QFileInfo(run.App).path() + "/home/.config/Pelldrin/Pelldrin.ini";
    EXPECT_TRUE(QFileInfo::exists(settings)) << "no settings in the user's settings folder";
    EXPECT_EQ(FilesUnder(run.App), installed) << PathsOf(FilesUnder(run.App));
}

#define SHARED_OUTER(name) SCREEN_OUTER_TEST(SharedInstallEndToEnd, SharedInstallOnScreen, name)

SHARED_OUTER(StartsFromAFolderOwnedByRoot)
{
    SCREEN_INNER_ONLY();
    if (!CanStartAsUser())
        GTEST_SKIP() << "starting the designer as another user needs root and setpriv";
    TProgramRun run;
    ASSERT_TRUE(PrepareRun(run));
    StartFromAFolderTheUserCannotWrite(run, TUser::AtADesktop);
}

SHARED_OUTER(StartsFromAReadOnlyMountWithoutAHomeUnderOpenbox)
{
    SCREEN_INNER_ONLY();
    if (!CanStartAsUser())
        GTEST_SKIP() << "starting the designer as another user needs root and setpriv";
    TProgramRun run;
    ASSERT_TRUE(PrepareRun(run));
    // The program folder mounted read-only onto itself, as from a disc.
    const BindMount readOnly(run.App.toStdString(), true);
    if (!readOnly.Reason().empty())
        GTEST_SKIP() << readOnly.Reason();
    ASSERT_NE(::access(QFile::encodeName(run.App).constData(), W_OK), 0) << "the mount can be written";
    UnderOpenbox([&] { StartFromAFolderTheUserCannotWrite(run, TUser::SystemAccount); });
}

}  // namespace
}  // namespace shared_install_e2e
