// The built designer under a virtual X server, started by an ordinary user from a program folder
// that user cannot write: by a user at a desktop from one installed for all users (owned by root),
// and by a system account without a home from one on a read-only mount, under openbox. The
// designer starts on its project in a folder named beyond ASCII, keeps its lock, working pages and
// settings in the user's own folders, leaves the program folder as it was, and saves; a second copy
// started from the same folder says that one is already running and ends. The system account's own
// folder of the temporary folder, left open to all with a link to another account's folder put in
// it, is closed again and the link is not followed. A user at a desktop, under openbox, adds the
// selected object to the shared install's object template group: the template goes to the user's
// data folder, named beyond ASCII, and shows in the template strip beside the shared one.
//
// Each outer test starts this same program again under xvfb-run (with the X platform), where its
// inner test does the work; the inner tests skip when they are not run that way.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "classlib/ComponentText.h"
#include "objects/MyLabel.h"
#include "project/TemplateIcon.h"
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

// Starts the run's designer as the user, with `dataHome` as the user's data folder when given.
void StartAsUser(TProgramRun& run, QProcess& designer, TUser user, const QString& dataHome = QString())
{
    QProcessEnvironment env = UsersEnvironment(QFileInfo(run.App).path(), user);
    if (!dataHome.isEmpty())
        env.insert("XDG_DATA_HOME", dataHome);
    ordinary_user::StartAsUser(designer, run.App + "/Pelldrin.exe", env);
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

// A label in a colour found nowhere else on the screen, opaque, on the main page.
const QRgb kOrangeRgb = qRgb(255, 128, 0);
const QRect kLabel(40, 120, 120, 40);
AnsiString OrangeLabelEntry()
{
    TForm holder(nullptr);
    auto* label = new TMLabel(&holder);
    label->SetName("Label1");
    label->SetParent(&holder);
    label->SetCaption("");
    label->SetBounds(kLabel.x(), kLabel.y(), kLabel.width(), kLabel.height());
    label->SetTransparent(false);
    label->SetColor(TColor(0x0080FF));
    label->FontOutColor = TColor(0x0080FF);
    label->CommentName = "Label1";
    return PageObjectEntry(*label, "Welcome") + "\r\n";
}

// The shared install's object template group "Formen": one label template with a teal icon.
const QColor kSharedIconRgb(0, 200, 200);
void WriteSharedGroup(const QString& app)
{
    const AnsiString group = app.toStdString() + "/Option/Objects/Formen";
    platform::ForceDirectories(group + "/ICONS");
    TForm holder(nullptr);
    auto* label = new TMLabel(&holder);
    label->SetName("Label1");
    label->SetParent(&holder);
    label->SetCaption("Shared");
    platform::WriteFileBytes(group + "/Label001", Compressed(ComponentToText(*label)));
    QImage icon(kObjectIconSize, QImage::Format_RGB32);
    icon.fill(kSharedIconRgb);
    SaveTemplateIcon(group + "/ICONS/Label001", icon);
}

void AddTheSelectedObjectAsTheUser(TProgramRun& run)
{
    WriteProjectFiles(run.Project, {{"MainPage", "Welcome", kMagenta, OrangeLabelEntry()}});
    GiveToUser(run.Project);
    WriteSharedGroup(run.App);
    const QString data = UsersFolder(QFileInfo(run.App).path(), QString::fromUtf8("Daten Men\u00fc \u65e5\u672c"));
    const auto installed = FilesUnder(run.App);
    StartAsUser(run, run.Designer, TUser::AtADesktop, data);
    ASSERT_TRUE(run.Designer.waitForStarted()) << run.Designer.errorString().toStdString();
    const std::optional<QRect> page = FindColourBox(kMagentaRgb, 30000);
    ASSERT_TRUE(page) << "the project never showed; on screen: " << VisibleWindowTitles().toStdString()
                      << "; the designer said " << run.Designer.readAll().toStdString();
    const std::optional<QRect> shared = FindPatch(kSharedIconRgb, QSize(40, 30), 20000);
    ASSERT_TRUE(shared) << "the strip shows no shared template";
    // The strip's row of icons, across the window, below the page.
    const QRect strip(0, shared->top() - 4, ScreenShot().width(), shared->height() + 8);
    ASSERT_TRUE(PatchIn(ScreenShot(), QColor(kOrangeRgb), strip).isEmpty()) << "orange in the strip before";

    // The label clicked, then Tools > "Add Selected Object To Current Object Template Group".
    ClickAt(page->topLeft() + kLabel.center());
    FocusDesigner();
    Keys({"alt+t", "Down", "Down", "Down", "Down", "Return"});
    const QString group = data + "/Pelldrin/Option/Objects/Formen";
    const QString added = group + "/Label002";
    const bool written =
        WaitFor([&] { return QFileInfo::exists(added) && QFileInfo::exists(group + "/ICONS/Label002"); }, 20000);
    ASSERT_TRUE(written) << "no template in the user's data folder; on screen: " << VisibleWindowTitles().toStdString()
                         << "; the designer said " << run.Designer.readAll().toStdString();
    EXPECT_EQ(QFileInfo(added).ownerId(), kUser);
    EXPECT_TRUE(Inflated(added).contains("object Label1: TMLabel")) << Inflated(added).toStdString();
    // Its icon beside the shared one in the strip: the orange label fitted into 64 x 48.
    const std::optional<QRect> icon = FindPatch(QColor(kOrangeRgb), QSize(30, 10), 20000, strip);
    ASSERT_TRUE(icon) << "the new template does not show in the strip";
    EXPECT_GT(icon->left(), shared->right()) << "listed before the shared Label001";
    EXPECT_EQ(FilesUnder(run.App), installed) << PathsOf(FilesUnder(run.App));
    EXPECT_TRUE(MessageBoxWindow("Information", 500).isEmpty()) << "the designer said something";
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
    // The account's own folder of the temporary folder was left open to all, and a link "Pelldrin"
    // to another account's folder was put in it meanwhile: the designer never follows it.
    const QString base = QFileInfo(run.App).path();
    const QString theirs = base + "/theirs";
    QDir().mkpath(theirs);
    ::chmod(QFile::encodeName(theirs).constData(), 0777);
    ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), kUser - 1, kUser - 1), 0);
    const QString own = UsersFolder(base, "tmp") + "/Pelldrin-" + QString::number(kUser);
    UsersFolder(base, "tmp/Pelldrin-" + QString::number(kUser));
    ::chmod(QFile::encodeName(own).constData(), 0777);
    ASSERT_TRUE(QFile::link(theirs, own + "/Pelldrin"));
    UnderOpenbox([&] { StartFromAFolderTheUserCannotWrite(run, TUser::SystemAccount); });
    EXPECT_TRUE(QDir(theirs).isEmpty()) << "the designer wrote through the link into " << theirs.toStdString();
    EXPECT_FALSE(QFileInfo(own + "/Pelldrin").isSymLink()) << "the link stayed";
    EXPECT_EQ(QFileInfo(own).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther |
                                              QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup),
              QFileDevice::Permissions()) << "others may still enter the folder";
}

SHARED_OUTER(AddsAnObjectTemplateToTheUsersDataFolderUnderOpenbox)
{
    SCREEN_INNER_ONLY();
    if (::geteuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty())
        GTEST_SKIP() << "starting the designer as another user needs root and setpriv";
    TProgramRun run;
    ASSERT_TRUE(PrepareRun(run));
    UnderOpenbox([&] { AddTheSelectedObjectAsTheUser(run); });
}

}  // namespace
}  // namespace shared_install_e2e
