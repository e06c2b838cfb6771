// The build installed for all users with `cmake --install` into a prefix owned by root, as root does
// it with a strict umask: the tree holds the programs and everything they open beside themselves,
// stripped, and nothing else of the build; the folders the install made, the prefix and its
// missing parents among them, are open to every account, while folders that were there keep their
// mode. Its start command and links of any name, anywhere, start the designer as an ordinary user,
// which takes the installed folder for its own (its default project and templates), also when its
// file is replaced or deleted as it starts; a copy or link under another name says so in one line
// and ends at once. The README's commands install again over an install and remove it, and, into
// another prefix staged below a folder, make the start command and the menu entry found.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where the
// inner tests share one install.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/designer/e2e/BuiltInstall.h"
#include "tests/designer/e2e/OrdinaryUser.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/ProgramHeldAtStart.h"
#include "tests/support/TestApp.h"

namespace install_e2e {
namespace {

namespace fs = std::filesystem;
using namespace screen_kit;
using namespace ordinary_user;

const fs::path kBuiltApps = fs::path(PELLDRIN_BINARY_DIR) / "apps";
const std::vector<std::string> kModules = {
#ifdef PELLDRIN_WEBENGINE_MODULE
    "libpelldrin_webengine.so",
#endif
#ifdef PELLDRIN_MULTIMEDIA_MODULE
    "libpelldrin_multimedia.so",
#endif
};
const int kIconSizes[] = {16, 32, 48, 256};

// Every path under `root`, relative to it, links not followed.
std::set<std::string> PathsUnder(const fs::path& root)
{
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        paths.insert(entry.path().lexically_relative(root).string());
    return paths;
}

std::string Listed(const std::set<std::string>& paths)
{
    std::string text;
    for (const auto& path : paths)
        text += "\n  " + path;
    return text;
}

// The section names readelf lists for an ELF file.
QString Sections(const fs::path& file)
{
    return RunTool("readelf", {"-S", "-W", QString::fromStdString(file.string())});
}

// A path's mode bits, links not followed.
mode_t ModeOf(const fs::path& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

// Installs the build into `prefix` with the README's command, run by root under a strict umask;
// false with what the install said.
bool Install(const fs::path& prefix, std::string& said)
{
    return InstallBuild(QString::fromStdString(prefix.string()), 077, said);
}

// The commands the README's install section gives (each span in backticks), with `prefix` for the
// prefix its examples name, "/usr/local", as a reader installing elsewhere follows them.
QStringList ReadmeInstallCommands(const QString& prefix)
{
    const QString readme = QString::fromStdString(platform::ReadFileBytes(PELLDRIN_SOURCE_DIR "/README.md"));
    const qsizetype section = readme.indexOf("## Install for all users");
    if (section < 0)
        return {};
    const QString text = readme.mid(section, readme.indexOf("\n## ", section + 1) - section).replace('\n', ' ');
    QStringList commands;
    for (const auto& span : QRegularExpression("`([^`]*)`").globalMatch(text))
        commands << span.captured(1).simplified().replace("/usr/local", prefix);
    return commands;
}

// A source folder as a user's clone is to the README's commands: its scripts are the tree's own,
// its "build" the build folder of these tests, built already, so its build step (which installs
// packages and builds) is stood in for by one that does nothing.
QString SourceFolderOfThisBuild(const QString& folder)
{
    QDir().mkpath(folder + "/scripts");
    for (const char* script : {"install.sh", "uninstall.sh", "install-prefix.sh"})
        QFile::link(PELLDRIN_SOURCE_DIR "/scripts/" + QString(script), folder + "/scripts/" + script);
    QFile stand(folder + "/scripts/build-programs.sh");
    if (stand.open(QIODevice::WriteOnly))
        stand.write("#!/bin/sh\n");
    stand.close();
    stand.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::link(PELLDRIN_BINARY_DIR, folder + "/build");
    return folder;
}

struct TRun {
    bool Ended = false;
    int Exit = -1;
    std::string Said;
};

// Runs a command as a reader types it into a shell in `folder`, under a strict umask, with
// `variables` set.
TRun RunAsTyped(const QString& command, const QString& folder, const QProcessEnvironment& variables = {})
{
    QProcess shell;
    shell.setProcessChannelMode(QProcess::MergedChannels);
    shell.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(variables);
    shell.setProcessEnvironment(env);
    shell.start("sh", {"-c", "umask 027; " + command});
    TRun run;
    run.Ended = shell.waitForFinished(180000);
    run.Exit = shell.exitCode();
    run.Said = shell.readAll().toStdString();
    return run;
}

// One install for all the cases: into a prefix whose name holds a blank and letters beyond ASCII,
// made with its parent by the install in a folder that was there, which every account may pass
// through but not list, in a temporary folder only root may write.
class InstallOnScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!Inner())
            return;
        base_ = new QTemporaryDir();
        ::chmod(QFile::encodeName(base_->path()).constData(), 0755);
        const fs::path existing = fs::path(base_->path().toStdString()) / "Menü 日本";
        fs::create_directory(existing);
        ::chmod(existing.c_str(), 0711);
        prefix_ = existing / "Neu" / "Präfix 日本";
        installed_ = Install(prefix_, installOutput_);
    }
    static void TearDownTestSuite()
    {
        delete base_;
        base_ = nullptr;
    }
    void SetUp() override
    {
        SCREEN_INNER_ONLY();
        ASSERT_TRUE(installed_) << "cmake --install failed:\n" << installOutput_;
    }
    // What a designer the user started in `folder` did: whether it showed its window (on the X
    // server, unless it draws off screen) and opened its default project there, whose main page's
    // working copy lies in the user's state folder under the installed folder's name; with its
    // program file and state as the system saw them while it ran. It is ended then.
    struct TStarted {
        QString Window;
        bool Opened = false;
        QString Work;
        QString Listed;  // the user's state folder
        bool Running = false;
        std::string Said;
        std::string Exe;     // the link to its program file
        std::string Status;  // its process state: its rights among them
    };
    static TStarted AwaitDesigner(QProcess& designer, const QString& folder, bool onScreen)
    {
        TStarted started;
        if (!designer.waitForStarted()) {
            started.Said = designer.errorString().toStdString();
            return started;
        }
        const QDir kept(folder + "/home/.local/state/Pelldrin");
        bool ended = false;
        started.Opened = WaitFor(
                             [&] {
                                 const QStringList folders = kept.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
                                 started.Work = folders.size() == 1 ? kept.filePath(folders[0]) : QString();
                                 ended = designer.waitForFinished(1);
                                 return ended || QFileInfo::exists(started.Work + "/Temp/MainPage");
                             },
                             30000) &&
                         QFileInfo::exists(started.Work + "/Temp/MainPage");
        started.Listed = kept.entryList(QDir::Dirs | QDir::NoDotAndDotDot).join(", ");
        if (onScreen)
            started.Window = WindowId("Pelldrin", ended ? 0 : 30000);
        // Still running after a last moment: a process that has already ended is not waited for.
        designer.waitForFinished(100);
        started.Running = designer.state() != QProcess::NotRunning;
        if (started.Running) {
            const std::string process = "/proc/" + std::to_string(designer.processId());
            std::error_code ec;
            started.Exe = fs::read_symlink(process + "/exe", ec).string();
            started.Status = platform::ReadFileBytes(process + "/status");
        }
        designer.kill();
        designer.waitForFinished(10000);
        started.Said = designer.readAll().toStdString();
        return started;
    }
    static void ExpectTheDefaultProjectOpened(const TStarted& started, bool onScreen = true)
    {
        if (onScreen) {
            EXPECT_FALSE(started.Window.isEmpty())
                << "no designer window; on screen: " << VisibleWindowTitles().toStdString() << "; the designer ("
                << (started.Running ? "running" : "ended") << ") said " << started.Said;
        }
        ASSERT_TRUE(started.Opened) << "no working copy of the default project's main page in "
                                    << started.Listed.toStdString() << "; the designer said " << started.Said;
        EXPECT_TRUE(QFileInfo(started.Work).fileName().startsWith("pelldrin-")) << started.Work.toStdString();
        EXPECT_EQ(Inflated(started.Work + "/Temp/MainPage"),
                  Inflated(QString::fromStdString((ProgramFolder() / "CDROM/AutoRunSrc/MainPage").string())));
    }
    static fs::path Prefix() { return prefix_; }
    static fs::path ProgramFolder() { return prefix_ / "lib" / "pelldrin"; }
    // A folder for one case's files, which the ordinary user may read.
    static QString CaseFolder(const std::string& name)
    {
        const QString folder = base_->path() + "/" + QString::fromStdString(name);
        QDir().mkpath(folder);
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        return folder;
    }

private:
    static inline QTemporaryDir* base_ = nullptr;
    static inline fs::path prefix_;
    static inline bool installed_ = false;
    static inline std::string installOutput_;
};

TEST_F(InstallOnScreen, TheTreeHoldsTheProgramsTheirFilesAndNothingElseOfTheBuild)
{
    // Exactly these paths: the default project and the templates as the build packed them.
    // The program folder also holds the record of what the install made, which the removal reads.
    std::set<std::string> expected = {"bin", "bin/pelldrin", "lib", "lib/pelldrin", "lib/pelldrin/Pelldrin.exe",
                                      "lib/pelldrin/Vessaro.exe", "lib/pelldrin/install_manifest.txt", "share",
                                      "share/applications",
                                      "share/applications/pelldrin.desktop", "share/icons", "share/icons/hicolor"};
    for (const auto& module : kModules)
        expected.insert("lib/pelldrin/" + module);
    for (const char* shipped : {"CDROM", "Option"}) {
        expected.insert(std::string("lib/pelldrin/") + shipped);
        for (const auto& path : PathsUnder(kBuiltApps / shipped))
            expected.insert(std::string("lib/pelldrin/") + shipped + "/" + path);
    }
    for (int size : kIconSizes) {
        const std::string folder = "share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size);
        expected.insert({folder, folder + "/apps", folder + "/apps/pelldrin.png"});
    }
    const std::set<std::string> found = PathsUnder(Prefix());
    std::set<std::string> missing, extra;
    std::set_difference(expected.begin(), expected.end(), found.begin(), found.end(), std::inserter(missing, missing.end()));
    std::set_difference(found.begin(), found.end(), expected.begin(), expected.end(), std::inserter(extra, extra.end()));
    EXPECT_TRUE(missing.empty()) << "missing:" << Listed(missing);
    EXPECT_TRUE(extra.empty()) << "not asked for:" << Listed(extra);

    // Everything can be read by every user, and the folders and programs entered and run.
    for (const auto& path : found) {
        struct stat st;
        ASSERT_EQ(::lstat((Prefix() / path).c_str(), &st), 0) << path;
        if (S_ISLNK(st.st_mode))
            continue;
        const bool runs = S_ISDIR(st.st_mode) || path.ends_with(".exe") || path.ends_with(".so");
        EXPECT_EQ(st.st_mode & 07777, runs ? 0755u : 0644u) << path;
        EXPECT_EQ(st.st_uid, 0u) << path;
    }

    // The start command is a relative link into the tree.
    const fs::path start = Prefix() / "bin" / "pelldrin";
    ASSERT_TRUE(fs::is_symlink(start));
    EXPECT_TRUE(fs::read_symlink(start).is_relative()) << fs::read_symlink(start);
    EXPECT_EQ(fs::canonical(start), fs::canonical(ProgramFolder() / "Pelldrin.exe"));

    // The player and the modules are the build's stripped files, byte for byte, with the player's
    // resource block; the default project and the templates are the build's.
    for (std::string file : kModules) {
        EXPECT_EQ(platform::ReadFileBytes((ProgramFolder() / file).string()), platform::ReadFileBytes((kBuiltApps / file).string()))
            << file;
    }
    EXPECT_EQ(platform::ReadFileBytes((ProgramFolder() / "Vessaro.exe").string()),
              platform::ReadFileBytes((kBuiltApps / "Vessaro.exe").string()));
    for (const char* shipped : {"CDROM", "Option"})
        EXPECT_EQ(FilesUnder(QString::fromStdString((ProgramFolder() / shipped).string())),
                  FilesUnder(QString::fromStdString((kBuiltApps / shipped).string())))
            << shipped;
    // The designer carries no debug information and no symbol table.
    const QString sections = Sections(ProgramFolder() / "Pelldrin.exe");
    ASSERT_TRUE(sections.contains(".text")) << sections.toStdString();
    EXPECT_FALSE(sections.contains(".debug_")) << sections.toStdString();
    EXPECT_FALSE(sections.contains(".symtab")) << sections.toStdString();
}

TEST_F(InstallOnScreen, TheFoldersTheInstallMadeLetEveryAccountStartTheDesigner)
{
    // The prefix and the parent the install made are open to all; the folder that was there keeps
    // its mode (others pass through it, without listing it).
    EXPECT_EQ(ModeOf(Prefix()), 0755u);
    EXPECT_EQ(ModeOf(Prefix().parent_path()), 0755u);
    EXPECT_EQ(ModeOf(Prefix().parent_path().parent_path()), 0711u);

    // Any account, with no more rights than any other, starts the start command. It reaches the
    // tree through the test's temporary folder, which is for all to pass through unless TMPDIR
    // is not.
    for (fs::path above = Prefix().parent_path().parent_path().parent_path(); above != above.parent_path();
         above = above.parent_path()) {
        if (!(ModeOf(above) & S_IXOTH)) {
            std::printf("%s is closed to other accounts: the start by another account is not tried\n", above.c_str());
            return;
        }
    }
    const QString folder = CaseFolder("other account");
    QProcess designer;
    StartAsOtherAccount(designer, QString::fromStdString((Prefix() / "bin" / "pelldrin").string()),
                        UsersEnvironment(folder, TUser::AtADesktop));
    const TStarted started = AwaitDesigner(designer, folder, false);
    ExpectTheDefaultProjectOpened(started, false);
    EXPECT_TRUE(QString::fromStdString(started.Status).contains(QRegularExpression("\nCapEff:\\s*0+\n")))
        << started.Status;
    EXPECT_FALSE(QString::fromStdString(started.Said).contains("ermission denied")) << started.Said;
}

TEST_F(InstallOnScreen, TheMenuEntryStartsTheStartCommandWithTheDesignersIcon)
{
    const QString entry = QString::fromStdString(
        platform::ReadFileBytes((Prefix() / "share" / "applications" / "pelldrin.desktop").string()));
    const QStringList lines = entry.split('\n');
    // The prefix holds a blank: the command is quoted.
    EXPECT_TRUE(lines.contains("Exec=\"" + QString::fromStdString((Prefix() / "bin" / "pelldrin").string()) + "\""))
        << entry.toStdString();
    EXPECT_TRUE(lines.contains("Icon=pelldrin")) << entry.toStdString();
    EXPECT_TRUE(lines.contains("Type=Application")) << entry.toStdString();
    if (QStandardPaths::findExecutable("desktop-file-validate").isEmpty()) {
        std::printf("desktop-file-validate is not installed (scripts/setup.sh installs it): the entry's rules are not checked\n");
    } else {
        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start("desktop-file-validate",
                       {QString::fromStdString((Prefix() / "share" / "applications" / "pelldrin.desktop").string())});
        ASSERT_TRUE(validate.waitForFinished(20000));
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();
        EXPECT_EQ(validate.readAll().trimmed().toStdString(), "");
    }
    for (int size : kIconSizes) {
        const fs::path icon = Prefix() / "share/icons/hicolor" / (std::to_string(size) + "x" + std::to_string(size)) /
                              "apps/pelldrin.png";
        const QImage image(QString::fromStdString(icon.string()), "PNG");
        EXPECT_EQ(image.size(), QSize(size, size)) << icon;
        // The drawing: a disc on a transparent ground.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << icon;
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 4)), 255) << icon;
    }
}

TEST_F(InstallOnScreen, TheStartCommandAndLinksOfAnyNameStartTheInstalledDesigner)
{
    const QString installed = QString::fromStdString((ProgramFolder() / "Pelldrin.exe").string());
    const QString startCommand = QString::fromStdString((Prefix() / "bin" / "pelldrin").string());
    const struct {
        const char* How;
        const char* LinkName;  // none: the start command itself
        QString Target;
    } starts[] = {
        {"the start command", nullptr, {}},
        {"a link of another name in another folder", "Menü Designer", installed},
        {"a link named Pelldrin.exe in another folder, to the start command", "Pelldrin.exe", startCommand},
    };
    const std::set<std::string> tree = PathsUnder(Prefix());
    int n = 0;
    for (const auto& start : starts) {
        SCOPED_TRACE(start.How);
        const QString folder = CaseFolder("start" + std::to_string(n++));
        QString program = startCommand;
        if (start.LinkName) {
            QDir().mkpath(folder + "/links");
            program = folder + "/links/" + QString::fromUtf8(start.LinkName);
            ASSERT_TRUE(QFile::link(start.Target, program));
        }
        QProcess designer;
        StartAsUser(designer, program, UsersEnvironment(folder, TUser::AtADesktop));
        const TStarted started = AwaitDesigner(designer, folder, true);
        ExpectTheDefaultProjectOpened(started);
        // Nothing was put beside the link.
        if (start.LinkName) {
            EXPECT_EQ(QDir(folder + "/links").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                      QStringList{QString::fromUtf8(start.LinkName)});
        }
        EXPECT_EQ(PathsUnder(Prefix()), tree) << "the designer changed what is installed";
    }
}

TEST_F(InstallOnScreen, ADesignerWhoseFileIsReplacedOrDeletedAsItStartsStartsAsUsual)
{
    // An install of its own, whose designer an update replaces, or which is removed, while a user
    // starts it: the user's designer runs the file it was started from, which the system now names
    // "... (deleted)".
    const fs::path prefix = fs::path(CaseFolder("replaced").toStdString()) / "Präfix";
    std::string said;
    ASSERT_TRUE(Install(prefix, said)) << said;
    const fs::path installed = prefix / "lib" / "pelldrin" / "Pelldrin.exe";
    for (const bool replaced : {true, false}) {
        SCOPED_TRACE(replaced ? "replaced" : "deleted");
        // The user's start has opened the file and runs what it opened, whatever becomes of its name.
        const int file = ::open(installed.c_str(), O_RDONLY);
        ASSERT_GE(file, 0) << installed;
        if (replaced) {
            const fs::path next = installed.string() + ".new";
            ASSERT_TRUE(fs::copy_file(installed, next));
            fs::rename(next, installed);
        } else {
            fs::remove(installed);
        }
        const QString folder = CaseFolder(replaced ? "replaced user" : "deleted user");
        QProcess designer;
        StartAsUser(designer, "/proc/self/fd/" + QString::number(file), UsersEnvironment(folder, TUser::AtADesktop));
        const TStarted started = AwaitDesigner(designer, folder, true);
        ::close(file);
        ExpectTheDefaultProjectOpened(started);
        if (started.Running) {
            EXPECT_EQ(started.Exe, installed.string() + " (deleted)") << "the designer ran some other file";
        }
    }
}

TEST_F(InstallOnScreen, UnderAnyOtherNameAProgramSaysSoInOneLineAndEndsAtOnce)
{
    // Copies and links whose own file is not named as the program's rule asks.
    const QString folder = CaseFolder("other names");
    const QString designer = QString::fromStdString((ProgramFolder() / "Pelldrin.exe").string());
    const QString player = QString::fromStdString((ProgramFolder() / "Vessaro.exe").string());
    ASSERT_TRUE(QFile::copy(designer, folder + "/pelldrin"));
    ASSERT_TRUE(QFile::copy(player, folder + "/Vessaro.exe"));
    QDir().mkpath(folder + "/links");
    ASSERT_TRUE(QFile::link(player, folder + "/links/autorun.exe"));
    ASSERT_TRUE(QFile::link(folder + "/pelldrin", folder + "/links/Pelldrin.exe"));
    const struct {
        QString Program;
        QString File;  // the program's own file, which the line names
        bool Designer;
    } runs[] = {
        {folder + "/pelldrin", folder + "/pelldrin", true},
        {folder + "/Vessaro.exe", folder + "/Vessaro.exe", false},
        {folder + "/links/autorun.exe", player, false},
        {folder + "/links/Pelldrin.exe", folder + "/pelldrin", true},
        {player, player, false},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.Program.toStdString());
        QProcess program;
        program.start(run.Program, {});
        ASSERT_TRUE(program.waitForStarted()) << program.errorString().toStdString();
        const bool ended = program.waitForFinished(20000);
        if (!ended)
            program.kill();
        EXPECT_TRUE(ended) << "still running after 20 s; on screen: " << VisibleWindowTitles().toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_EQ(program.readAllStandardOutput().toStdString(), "");
        // One line: the file, that it does nothing under its name, and the names it answers to.
        const QString line = QString::fromUtf8(program.readAllStandardError());
        EXPECT_EQ(line.count('\n'), 1) << line.toStdString();
        EXPECT_TRUE(line.endsWith('\n')) << line.toStdString();
        EXPECT_TRUE(line.startsWith("\"" + run.File + "\" does nothing under the name \"" + QFileInfo(run.File).fileName() + "\""))
            << line.toStdString();
        EXPECT_EQ(line.contains("\"Pelldrin.exe\""), run.Designer) << line.toStdString();
        EXPECT_TRUE(line.contains("\"autorun.exe\"")) << line.toStdString();
    }
}

// Installing again into a prefix that was there keeps its mode and those of the folders in it, and
// the README's removal takes away every file of the installs and every folder they made, and no
// folder that was there.
TEST_F(InstallOnScreen, TheReadmesCommandsInstallAgainAndRemoveAndAFolderThatWasThereKeepsItsMode)
{
    const fs::path prefix = fs::path(CaseFolder("existing").toStdString()) / "Präfix 日本";
    fs::create_directory(prefix);
    ::chmod(prefix.c_str(), 0750);
    fs::create_directory(prefix / "share");
    ::chmod((prefix / "share").c_str(), 0700);
    for (const char* round : {"first install", "installed again"}) {
        SCOPED_TRACE(round);
        std::string said;
        ASSERT_TRUE(Install(prefix, said)) << said;
        EXPECT_EQ(ModeOf(prefix), 0750u);
        EXPECT_EQ(ModeOf(prefix / "share"), 0700u);
        for (const auto& entry : fs::recursive_directory_iterator(prefix)) {
            if (entry.is_directory() && !entry.is_symlink() && entry.path() != prefix / "share") {
                EXPECT_EQ(ModeOf(entry.path()), 0755u) << entry.path();
            }
        }
        EXPECT_TRUE(fs::is_regular_file(prefix / "lib/pelldrin/Pelldrin.exe"));
    }
    // A designer run by root, which keeps its pages beside itself: they go with the program folder.
    fs::create_directories(prefix / "lib/pelldrin/Temp");
    platform::WriteFileBytes((prefix / "lib/pelldrin/Temp/MainPage").string(), "root's page");

    // The removal as the README gives it, run from the source folder.
    QStringList removal;
    for (const QString& command : ReadmeInstallCommands("\"$PREFIX\""))
        if (command.startsWith("scripts/uninstall.sh"))
            removal << command;
    ASSERT_EQ(removal.size(), 1) << ReadmeInstallCommands("/usr/local").join("\n").toStdString();
    QProcessEnvironment env;
    env.insert("PREFIX", QString::fromStdString(prefix.string()));
    const TRun run = RunAsTyped(removal[0], SourceFolderOfThisBuild(CaseFolder("source")), env);
    ASSERT_TRUE(run.Ended) << "still running after 180 s";
    EXPECT_EQ(run.Exit, 0) << run.Said;
    EXPECT_EQ(PathsUnder(prefix), std::set<std::string>{"share"});
    EXPECT_EQ(ModeOf(prefix), 0750u);
    EXPECT_EQ(ModeOf(prefix / "share"), 0700u);
}

TEST(InstallEndToEnd, InstalledForAllUsersAndStartedThroughLinks)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    if (!CanStartAsUser())
        GTEST_SKIP() << "installing as root and starting the designer as another user needs root and setpriv";
    TestApp();
    RunInnerTests("InstallOnScreen.*-InstallOnScreen.ADesigner*:InstallOnScreen.TheReadmes*", 5);
}

TEST(InstallEndToEnd, UpdatedWhileStartedAndRemoved)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    if (!CanStartAsUser())
        GTEST_SKIP() << "installing as root and starting the designer as another user needs root and setpriv";
    TestApp();
    RunInnerTests("InstallOnScreen.ADesigner*:InstallOnScreen.TheReadmes*", 2);
}

// What a login gets from the profile file the install wrote below `stage`: its PATH and its
// XDG_DATA_DIRS, from those given (none: unset).
QStringList LoginVariables(const fs::path& stage, const QString& dataDirs)
{
    QProcess login;
    QProcessEnvironment env;
    env.insert("HOME", "/nonexistent");
    env.insert("PATH", "/usr/local/bin:/usr/bin:/bin");
    if (!dataDirs.isEmpty())
        env.insert("XDG_DATA_DIRS", dataDirs);
    login.setProcessEnvironment(env);
    login.start("/bin/sh", {"-c", ". \"$1\" && printf '%s\\n%s\\n' \"$PATH\" \"$XDG_DATA_DIRS\"", "login",
                            QString::fromStdString((stage / "etc/profile.d/pelldrin.sh").string())});
    login.waitForFinished(20000);
    return QString::fromUtf8(login.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// The first of the folders of a search list (PATH, XDG_DATA_DIRS) below `stage` that holds `name`.
fs::path FirstHolding(const fs::path& stage, const QString& folders, const std::string& name)
{
    for (const QString& folder : folders.split(':', Qt::SkipEmptyParts)) {
        const fs::path path = stage / (folder.toStdString().substr(1) + "/" + name);
        if (fs::exists(path))
            return path;
    }
    return {};
}

// Installed into /opt/menus below `stage`: a login finds the start command on its PATH, and a
// desktop the menu entry and its icon under its XDG_DATA_DIRS, where those of other programs are
// still found.
void ExpectFoundByShellsAndDesktops(const fs::path& stage)
{
    EXPECT_EQ(ModeOf(stage / "etc/profile.d/pelldrin.sh"), 0644u) << "every account's login reads it";
    for (const QString& dataDirs : {QString(), QString("/usr/share/xfce4:/usr/share")}) {
        SCOPED_TRACE("XDG_DATA_DIRS: " + (dataDirs.isEmpty() ? std::string("unset") : dataDirs.toStdString()));
        const QStringList login = LoginVariables(stage, dataDirs);
        ASSERT_EQ(login.size(), 2) << login.join(" | ").toStdString();
        EXPECT_TRUE(login[0].startsWith("/usr/local/bin:/usr/bin:/bin:")) << login[0].toStdString();
        for (const QString& kept : dataDirs.isEmpty() ? QStringList{"/usr/local/share", "/usr/share"} : dataDirs.split(':'))
            EXPECT_TRUE(login[1].split(':').contains(kept)) << login[1].toStdString();
        const fs::path command = FirstHolding(stage, login[0], "pelldrin");
        ASSERT_EQ(command, stage / "opt/menus/bin/pelldrin") << login[0].toStdString();
        EXPECT_EQ(fs::canonical(command), fs::canonical(stage / "opt/menus/lib/pelldrin/Pelldrin.exe"));
        const fs::path entry = FirstHolding(stage, login[1], "applications/pelldrin.desktop");
        ASSERT_EQ(entry, stage / "opt/menus/share/applications/pelldrin.desktop") << login[1].toStdString();
        const QStringList lines = QString::fromStdString(platform::ReadFileBytes(entry.string())).split('\n');
        EXPECT_TRUE(lines.contains("Exec=/opt/menus/bin/pelldrin")) << lines.join("\n").toStdString();
        EXPECT_TRUE(lines.contains("Icon=pelldrin")) << lines.join("\n").toStdString();
        for (int size : kIconSizes) {
            const std::string icon = "icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/pelldrin.png";
            EXPECT_EQ(FirstHolding(stage, login[1], icon), stage / "opt/menus/share" / icon);
        }
        if (!QStandardPaths::findExecutable("desktop-file-validate").isEmpty()) {
            const QString said = RunTool("desktop-file-validate", {QString::fromStdString(entry.string())});
            EXPECT_EQ(said.trimmed().toStdString(), "");
        }
    }
}

// The README's install, update and removal, word for word with another prefix, staged below a
// folder of the test's (DESTDIR) as any account may run them: shells and desktops find what the
// install put there, an update leaves it so, and the removal leaves what was there before, names
// what is each account's own, and keeps a folder the install made that holds what it did not put.
TEST(ReadmeInstallEndToEnd, AnotherPrefixIsFoundByShellsAndDesktopsUpdatedAndRemoved)
{
    if (Inner())
        GTEST_SKIP() << "not a desktop test";
    TestApp();
    QString install, removal;
    const QStringList commands = ReadmeInstallCommands("/opt/menus");
    for (const QString& command : commands) {
        if (command.startsWith("scripts/install.sh") && install.isEmpty())
            install = command;
        if (command.startsWith("scripts/uninstall.sh"))
            removal = command;
    }
    ASSERT_EQ(install, "scripts/install.sh /opt/menus") << commands.join("\n").toStdString();
    ASSERT_EQ(removal, "scripts/uninstall.sh /opt/menus") << commands.join("\n").toStdString();
    EXPECT_TRUE(commands.contains("git pull")) << "the update";

    QTemporaryDir base;
    const fs::path stage = fs::path(base.path().toStdString()) / "stage";
    // What the machine has before: folders the removal must leave.
    for (const char* folder : {"opt", "etc/profile.d", "usr/local/bin", "usr/local/share"})
        fs::create_directories(stage / folder);
    const std::set<std::string> before = PathsUnder(stage);
    const QString source = SourceFolderOfThisBuild(base.path() + "/source");
    QProcessEnvironment staged;
    staged.insert("DESTDIR", QString::fromStdString(stage.string()));
    const auto run = [&](const QString& command) {
        const TRun done = RunAsTyped(command, source, staged);
        EXPECT_TRUE(done.Ended) << command.toStdString() << ": still running after 180 s";
        EXPECT_EQ(done.Exit, 0) << command.toStdString() << " said:\n" << done.Said;
        return done.Said;
    };
    const fs::path designer = stage / "opt/menus/lib/pelldrin/Pelldrin.exe";
    std::set<std::string> installed;
    for (const char* round : {"installed", "updated"}) {
        SCOPED_TRACE(round);
        // Updated while a user runs the designer, which nothing may then write into.
        std::optional<TProgramHeldAtStart> running;
        if (fs::exists(designer)) {
            running.emplace(designer.string());
            if (running->Untraceable())
                std::cout << "not checked: an update while the designer runs (" << running->Why() << ")\n";
            else if (!running->Held())
                ADD_FAILURE() << "the installed designer cannot be held running: " << running->Why();
        }
        run(install);
        EXPECT_EQ(ModeOf(designer), 0755u) << "every account runs it";
        ExpectFoundByShellsAndDesktops(stage);
        if (installed.empty())
            installed = PathsUnder(stage);
        EXPECT_EQ(PathsUnder(stage), installed);
    }

    const QString said = QString::fromStdString(run(removal));
    EXPECT_EQ(PathsUnder(stage), before) << said.toStdString();
    for (const char* own : {"~/.config/Pelldrin/Pelldrin.ini", "~/.local/state/Pelldrin", "/tmp/Pelldrin-",
                            "~/.local/share/Pelldrin", "project folders"})
        EXPECT_TRUE(said.contains(own)) << own << " not named in:\n" << said.toStdString();

    run(install);
    platform::WriteFileBytes((stage / "opt/menus/share/notes.txt").string(), "the administrator's");
    const QString keeping = QString::fromStdString(run(removal));
    std::set<std::string> left = before;
    left.insert({"opt/menus", "opt/menus/share", "opt/menus/share/notes.txt"});
    EXPECT_EQ(PathsUnder(stage), left);
    EXPECT_TRUE(keeping.contains(QString::fromStdString((stage / "opt/menus/share").string()))) << keeping.toStdString();
}

}  // namespace
}  // namespace install_e2e
