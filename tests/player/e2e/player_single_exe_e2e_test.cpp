// A single executable built by the designer's own command is the whole menu: copied into a folder
// without the modules beside it, it unpacks the ones it carries into a private temporary folder,
// plays its auto-start clip (which has a sound track, on a machine without a sound server) and
// shows its web page, and the folder is gone once the menu ends. A menu that was killed leaves its
// folder to the next start, which removes it; a temporary folder mounted "noexec", or full, does
// not keep the clip from playing; and a clip that is not beside the menu is named in an error box.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <csignal>

#include "objects/MyHtml.h"
#include "objects/MyMediaPlayer.h"
#include "platform/MultimediaModule.h"
#include "project/BuildOutput.h"
#include "project/SaveProject.h"
#include "tests/project/SessionFake.h"
#include "E2eDesktop.h"
#include "NamesBeyondAscii.h"
#include "tests/support/MountedFolder.h"

namespace player_single_exe_e2e {
namespace {

namespace fs = std::filesystem;

QStringList EntriesOf(const QString& folder, QDir::Filters filters = QDir::AllEntries | QDir::NoDotAndDotDot)
{
    return QDir(folder).entryList(filters, QDir::Name);
}

QStringList ModuleFoldersIn(const QString& folder) { return EntriesOf(folder).filter(QRegularExpression("^autorun-")); }

// The two modules the build puts beside the player.
std::vector<QString> BuiltModules()
{
    return {QString(VESSARO_DIR) + "/" + platform::kMultimediaModuleFile, QString(VESSARO_DIR) + "/" + kWebEngineModuleFile};
}

const NamesBeyondAscii kAsciiNames{"ASCII", "disc", "clip.mp4", "page.html", "sound.wav", "", ""};

// A folder holding the designer's build of a one-page menu as a single executable, copied alone
// onto a disc folder with the files its page names: the clip (unless left out), the web page and
// the sound, all named as `names` says.
struct BuiltMenu {
    QTemporaryDir dir;
    std::string disc;  // the host's bytes: Qt text cannot hold a name that is no UTF-8
    QString temp;
    bool Built = false;

    explicit BuiltMenu(bool withClip = true, const NamesBeyondAscii& names = kAsciiNames)
    {
        FakeSession session;
        session.App = dir.filePath("app").toStdString();
        session.Project = dir.filePath("project").toStdString();
        fs::create_directories(session.App + "/Temp");
        fs::create_directories(session.Project);
        fs::copy_file(VESSARO_EXE, session.App + "/Vessaro.exe");
        for (const QString& module : BuiltModules())
            fs::copy_file(module.toStdString(), session.App + "/" + QFileInfo(module).fileName().toStdString());

        auto page = NewPageRecord(TPageDefaults::SingleExe);
        page->TabName = "MainPage";
        page->PageName = page->Caption = "Whole Menu";
        page->Width = 420;
        page->Height = 200;
        page->BorderStyle = "None";
        page->GradualStyle = "None";
        page->StartAction = "None";
        page->Closeb = "False";
        session.Pages.push_back(std::move(page));
        TMMediaPlayer media(nullptr);
        media.SetName("MediaPlayer1");
        media.SetFiles(names.ClipReference());
        media.Vessaro = true;
        media.SetBounds(0, 0, 160, 140);
        TMPHtml view(nullptr);
        view.SetName("Browser1");
        view.Style = "File";
        view.Files = names.PageReference();
        view.SetBounds(200, 0, 220, 200);
        WriteBytes(fs::path(session.App) / "Temp" / "MainPage",
                   Compressed(ComponentToText(media) + NamedMenuButtons(names) + WriteHtmlRecord(view, "Whole Menu")));
        if (!SaveExecutable1Click(session))
            return;
        EXPECT_EQ(TreeOf(session.Project), (std::vector<std::string>{"autorun.exe", "autorun.ico", "autorun.inf"}));

        // The disc: the single executable and the files its pages name, no module.
        disc = dir.path().toStdString() + "/" + names.Folder;
        temp = dir.filePath("tmp");
        fs::create_directories(disc);
        QDir().mkpath(temp);
        std::error_code error;
        if (!fs::copy_file(session.Project + "/autorun.exe", disc + "/autorun.exe", error))
            return;
        if (withClip && !CopyNamedClip(disc, names))
            return;
        Built = WriteNamedFiles(disc, names);
    }
    // Qt's removal of the temporary folder walks it by Qt text, which does not find a name that is
    // no UTF-8.
    ~BuiltMenu()
    {
        std::error_code ignored;
        fs::remove_all(disc, ignored);
    }

    // Starts the menu from the disc with `tmp` as its temporary folder.
    void Start(QProcess& player, const QString& tmp, const QStringList& more = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
        env.insert("TMPDIR", tmp);
        // No sound server: the clip's sound track is played to nowhere.
        env.insert("PULSE_SERVER", "unix:/nonexistent");
        for (const QString& setting : more)
            env.insert(setting.section('=', 0, 0), setting.section('=', 1));
        player.setProcessEnvironment(env);
        StartPlayerIn(player, disc);
    }
};

bool SkipWithoutModules(std::string& why)
{
    if (!HaveXServerAndXdotool()) {
        why = "needs an X server (run under xvfb-run) and xdotool";
        return true;
    }
    for (const QString& module : BuiltModules())
        if (!QFile::exists(module)) {
            why = "this build has no " + module.toStdString();
            return true;
        }
    return false;
}

TEST(PlayerSingleExe, CopiedAloneItPlaysItsClipShowsItsPageAndLeavesNoFolder)
{
    TestAppWithObjects();
    if (std::string why; SkipWithoutModules(why))
        GTEST_SKIP() << why;
    BuiltMenu menu;
    ASSERT_TRUE(menu.Built);
    const QString temp = menu.temp;

    QProcess player;
    menu.Start(player, temp);
    ASSERT_TRUE(player.waitForStarted());
    const QString window = WaitForWindow("Whole Menu", 30000);
    ASSERT_FALSE(window.isEmpty()) << "the menu did not come up: " << player.readAllStandardError().toStdString();

    // One private folder holds the two modules while the menu runs (Qt may keep its runtime folder
    // there too).
    const QStringList unpacked = EntriesOf(temp).filter(QRegularExpression("^autorun-"));
    ASSERT_EQ(unpacked.size(), 1) << unpacked.join(' ').toStdString();
    EXPECT_TRUE(unpacked[0].startsWith("autorun-"));
    EXPECT_EQ(QFileInfo(temp + "/" + unpacked[0]).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    EXPECT_EQ(EntriesOf(temp + "/" + unpacked[0]),
              (QStringList{platform::kMultimediaModuleFile, kWebEngineModuleFile}));

    QColor video, web;
    const bool played = WaitUntil([&] { return IsLaterFrame(video = ScreenPixel(WindowPosition(window) + QPoint(80, 50))); }, 20000);
    EXPECT_TRUE(played) << "the clip did not move on from its first second; last pixel " << video.name().toStdString();
    const bool shown = WaitUntil([&] { return (web = ScreenPixel(WindowPosition(window) + QPoint(400, 180))) == QColor(0, 255, 0); }, 30000);
    EXPECT_TRUE(shown) << "the web page did not show; last pixel " << web.name().toStdString();

    ClickAt(window, 80, 170);
    ASSERT_TRUE(player.waitForFinished(20000)) << "the menu did not end";
    EXPECT_EQ(player.exitCode(), 0) << player.readAllStandardError().toStdString();
    EXPECT_TRUE(EntriesOf(temp).filter(QRegularExpression("^autorun-")).isEmpty()) << EntriesOf(temp).join(' ').toStdString();
}

// The same whole menu copied onto a folder named beyond ASCII, its clip, page and sound named so
// too.
TEST(PlayerNames, ASingleExecutableOnAFolderNamedBeyondAsciiPlaysItsClipAndShowsItsPage)
{
    TestAppWithObjects();
    if (std::string why; SkipWithoutModules(why))
        GTEST_SKIP() << why;
    for (const NamesBeyondAscii& names : NamesBeyondAsciiTable()) {
        SCOPED_TRACE(names.Script);
        BuiltMenu menu(true, names);
        ASSERT_TRUE(menu.Built);
        QProcess player;
        menu.Start(player, menu.temp);
        ASSERT_TRUE(player.waitForStarted());
        const QString window = WaitForWindow("Whole Menu", 30000);
        ASSERT_FALSE(window.isEmpty()) << "the menu did not come up: " << player.readAllStandardError().toStdString();
        ASSERT_NO_FATAL_FAILURE(WaitForClipAndPage(window));
        EXPECT_TRUE(XdoSearch("^ERROR$").isEmpty()) << "the menu said something was wrong";
        ASSERT_NO_FATAL_FAILURE(PlaySoundAndLeave(player, window));
    }
}

// Ends a menu that shows an error box: the box is not answered, since giving a box the keyboard
// under a window server without a window manager changes where the keyboard goes for the tests
// after this one.
void EndWithBoxUp(QProcess& player)
{
    player.kill();
    ASSERT_TRUE(player.waitForFinished(20000)) << "the menu did not end";
}

// Ends the menu with its Leave button and checks it ended well.
void Leave(QProcess& player, const QString& window)
{
    ClickAt(window, 80, 170);
    ASSERT_TRUE(player.waitForFinished(20000))
        << "the menu did not end" << (XdoSearch("^Whole Menu$").isEmpty() ? ", its page is gone" : ", its page shows")
        << "; it said: " << player.readAllStandardError().toStdString();
    EXPECT_EQ(player.exitCode(), 0) << player.readAllStandardError().toStdString();
}

// A menu killed (or stopped with Ctrl+C) never removes its folder: the next start of a menu does.
TEST(PlayerSingleExe, AKilledMenusFolderGoesAtTheNextStart)
{
    TestAppWithObjects();
    if (std::string why; SkipWithoutModules(why))
        GTEST_SKIP() << why;
    BuiltMenu menu;
    ASSERT_TRUE(menu.Built);
    for (const bool interrupt : {false, true}) {
        SCOPED_TRACE(interrupt ? "Ctrl+C" : "killed");
        QProcess first;
        menu.Start(first, menu.temp);
        ASSERT_TRUE(first.waitForStarted());
        ASSERT_FALSE(WaitForWindow("Whole Menu", 30000).isEmpty()) << first.readAllStandardError().toStdString();
        ASSERT_TRUE(WaitUntil([&] { return ModuleFoldersIn(menu.temp).size() == 1; }, 10000));
        const QStringList left = ModuleFoldersIn(menu.temp);
        if (interrupt)
            ::kill(pid_t(first.processId()), SIGINT);
        else
            first.kill();
        ASSERT_TRUE(first.waitForFinished(20000)) << "the menu did not end";
        EXPECT_EQ(ModuleFoldersIn(menu.temp), left) << "the stopped menu removed its folder after all";

        QProcess second;
        menu.Start(second, menu.temp);
        ASSERT_TRUE(second.waitForStarted());
        const QString window = WaitForWindow("Whole Menu", 30000);
        ASSERT_FALSE(window.isEmpty()) << second.readAllStandardError().toStdString();
        QStringList now;
        EXPECT_TRUE(WaitUntil([&] { return (now = ModuleFoldersIn(menu.temp)).size() == 1 && now != left; }, 10000))
            << "left: " << left.join(' ').toStdString() << ", now: " << now.join(' ').toStdString();
        // Its Leave button answers once the page is whole: on a busy machine a click that came
        // while the page was still starting was lost, and the menu never ended.
        ASSERT_NO_FATAL_FAILURE(WaitForClipAndPage(window));
        Leave(second, window);
        EXPECT_TRUE(ModuleFoldersIn(menu.temp).isEmpty()) << ModuleFoldersIn(menu.temp).join(' ').toStdString();
    }
}

// A temporary folder mounted "noexec" holds no module that can load: the menu loads them from the
// user's runtime folder and its clip plays. Where no place allows it, the clip says why instead of
// staying black.
TEST(PlayerSingleExe, ATemporaryFolderMountedNoexecDoesNotSilenceTheClip)
{
    TestAppWithObjects();
    if (std::string why; SkipWithoutModules(why))
        GTEST_SKIP() << why;
    MountedFolder noexec("noexec,size=64m");
    if (!noexec.Mounted())
        GTEST_SKIP() << noexec.Reason();
    BuiltMenu menu;
    ASSERT_TRUE(menu.Built);
    const QString hardened = QString::fromStdString(noexec.Path());
    QTemporaryDir runtime;

    QProcess player;
    menu.Start(player, hardened, {"XDG_RUNTIME_DIR=" + runtime.path()});
    ASSERT_TRUE(player.waitForStarted());
    const QString window = WaitForWindow("Whole Menu", 30000);
    ASSERT_FALSE(window.isEmpty()) << player.readAllStandardError().toStdString();
    EXPECT_TRUE(ModuleFoldersIn(hardened).isEmpty()) << ModuleFoldersIn(hardened).join(' ').toStdString();
    EXPECT_EQ(ModuleFoldersIn(runtime.path()).size(), 1) << EntriesOf(runtime.path()).join(' ').toStdString();
    QColor video;
    EXPECT_TRUE(WaitUntil([&] { return IsLaterFrame(video = ScreenPixel(WindowPosition(window) + QPoint(80, 50))); }, 20000))
        << "the clip did not play; last pixel " << video.name().toStdString();
    Leave(player, window);
    EXPECT_TRUE(ModuleFoldersIn(runtime.path()).isEmpty());

    QProcess nowhere;
    menu.Start(nowhere, hardened, {"XDG_RUNTIME_DIR=" + hardened, "XDG_CACHE_HOME=" + hardened});
    ASSERT_TRUE(nowhere.waitForStarted());
    const QString box = WaitForWindow("ERROR", 30000);
    // The web view gives the same reason as the clip, not a module file missing beside the menu.
    QString errors = QString::fromLocal8Bit(nowhere.readAllStandardError());
    ASSERT_FALSE(box.isEmpty()) << "the clip that cannot play said nothing: " << errors.toStdString();
    const QString reason = "The web view cannot be shown: The menu's web engine module has no folder to be loaded from";
    EXPECT_TRUE(WaitUntil([&] {
        nowhere.waitForReadyRead(50);
        errors += QString::fromLocal8Bit(nowhere.readAllStandardError());
        return errors.contains(reason);
    }, 10000)) << errors.toStdString();
    EXPECT_FALSE(errors.contains("is missing")) << errors.toStdString();
    EndWithBoxUp(nowhere);
}

// A full temporary folder takes no module, though a folder can still be made in it: the menu
// leaves what it began there and loads the modules from the user's runtime folder. Where every
// place is full, the menu plays without them and says why.
TEST(PlayerSingleExe, AFullTemporaryFolderIsLeftForTheNextPlace)
{
    TestAppWithObjects();
    if (std::string why; SkipWithoutModules(why))
        GTEST_SKIP() << why;
    MountedFolder full("size=1m");
    if (!full.Mounted())
        GTEST_SKIP() << full.Reason();
    ASSERT_TRUE(full.Fill());
    BuiltMenu menu;
    ASSERT_TRUE(menu.Built);
    const QString fullPath = QString::fromStdString(full.Path());
    QTemporaryDir runtime;

    QProcess player;
    menu.Start(player, fullPath, {"XDG_RUNTIME_DIR=" + runtime.path()});
    ASSERT_TRUE(player.waitForStarted());
    const QString window = WaitForWindow("Whole Menu", 30000);
    ASSERT_FALSE(window.isEmpty()) << "the menu did not come up: " << player.readAllStandardError().toStdString();
    EXPECT_TRUE(ModuleFoldersIn(fullPath).isEmpty()) << ModuleFoldersIn(fullPath).join(' ').toStdString();
    EXPECT_EQ(ModuleFoldersIn(runtime.path()).size(), 1) << EntriesOf(runtime.path()).join(' ').toStdString();
    ASSERT_NO_FATAL_FAILURE(WaitForClipAndPage(window));
    Leave(player, window);
    EXPECT_TRUE(ModuleFoldersIn(runtime.path()).isEmpty());

    QProcess nowhere;
    menu.Start(nowhere, fullPath, {"XDG_RUNTIME_DIR=" + fullPath, "XDG_CACHE_HOME=" + fullPath});
    ASSERT_TRUE(nowhere.waitForStarted());
    const QString box = WaitForWindow("ERROR", 30000);
    QString errors = QString::fromLocal8Bit(nowhere.readAllStandardError());
    ASSERT_FALSE(box.isEmpty()) << "the clip that cannot play said nothing: " << errors.toStdString();
    EXPECT_FALSE(WaitForWindow("Whole Menu", 5000).isEmpty()) << "the menu did not come up";
    const QString reason = "The web view cannot be shown: The menu's web engine module has no folder to be loaded from";
    EXPECT_TRUE(WaitUntil([&] {
        nowhere.waitForReadyRead(50);
        errors += QString::fromLocal8Bit(nowhere.readAllStandardError());
        return errors.contains(reason) && errors.contains("No space left on device");
    }, 10000)) << errors.toStdString();
    EXPECT_TRUE(ModuleFoldersIn(fullPath).isEmpty()) << ModuleFoldersIn(fullPath).join(' ').toStdString();
    EndWithBoxUp(nowhere);
}

// A clip that is not beside the single executable is named in an error box over its page (the
// text, and that it is said once, are the unit tests' to read).
TEST(PlayerSingleExe, AClipNotBesideTheMenuIsSaid)
{
    TestAppWithObjects();
    if (std::string why; SkipWithoutModules(why))
        GTEST_SKIP() << why;
    BuiltMenu menu(false);
    ASSERT_TRUE(menu.Built);
    QProcess player;
    menu.Start(player, menu.temp);
    ASSERT_TRUE(player.waitForStarted());
    ASSERT_FALSE(WaitForWindow("Whole Menu", 30000).isEmpty()) << player.readAllStandardError().toStdString();
    EXPECT_FALSE(WaitForWindow("ERROR", 30000).isEmpty()) << "the missing clip said nothing: " << player.readAllStandardError().toStdString();
    EndWithBoxUp(player);
}

}  // namespace

}  // namespace player_single_exe_e2e
