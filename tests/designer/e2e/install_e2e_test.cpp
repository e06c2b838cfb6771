// The build installed for all users with `cmake --install` into a prefix owned by root, as root does
// it with a strict umask: the tree holds the programs and everything they open beside themselves,
// stripped, and nothing else of the build; its start command and links of any name, anywhere,
// start the designer as an ordinary user, which takes the installed folder for its own (its default
// project and templates); a copy or link under another name ends at once.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where the
// inner tests share one install.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <set>
#include <sys/stat.h>

#include "tests/designer/e2e/OrdinaryUser.h"
#include "tests/designer/e2e/ScreenKit.h"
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

// One install for all the cases: into a prefix whose name holds a blank and letters beyond ASCII,
// in a temporary folder only root may write.
class InstallOnScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!Inner())
            return;
        base_ = new QTemporaryDir();
        prefix_ = fs::path(base_->path().toStdString()) / "Präfix 日本";
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        // A strict umask, as root's may be: the tree is still for all users.
        const mode_t was = ::umask(077);
        install.start(PELLDRIN_CMAKE_COMMAND,
                      {"--install", PELLDRIN_BINARY_DIR, "--prefix", QString::fromStdString(prefix_.string())});
        const bool ended = install.waitForFinished(180000);
        ::umask(was);
        installOutput_ = install.readAll().toStdString();
        installed_ = ended && install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0;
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
    std::set<std::string> expected = {"bin", "bin/pelldrin", "lib", "lib/pelldrin", "lib/pelldrin/Pelldrin.exe",
                                      "lib/pelldrin/Vessaro.exe", "share", "share/applications",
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
        ASSERT_TRUE(designer.waitForStarted()) << designer.errorString().toStdString();
        const QString window = WindowId("Pelldrin", 30000);
        // Its working pages lie in the user's state folder under the installed folder's name, where
        // it opened its default project.
        const QDir kept(folder + "/home/.local/state/Pelldrin");
        QString work;
        const bool opened = WaitFor(
            [&] {
                const QStringList folders = kept.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
                work = folders.size() == 1 ? kept.filePath(folders[0]) : QString();
                return QFileInfo::exists(work + "/Temp/MainPage");
            },
            30000);
        const bool running = !designer.waitForFinished(100);
        designer.kill();
        designer.waitForFinished(10000);
        const std::string said = designer.readAll().toStdString();
        EXPECT_FALSE(window.isEmpty()) << "no designer window; on screen: " << VisibleWindowTitles().toStdString()
                                       << "; the designer (" << (running ? "running" : "ended") << ") said " << said;
        ASSERT_TRUE(opened) << "no working copy of the default project's main page in "
                            << kept.entryList(QDir::Dirs | QDir::NoDotAndDotDot).join(", ").toStdString()
                            << "; the designer said " << said;
        EXPECT_TRUE(QFileInfo(work).fileName().startsWith("pelldrin-")) << work.toStdString();
        EXPECT_EQ(Inflated(work + "/Temp/MainPage"),
                  Inflated(QString::fromStdString((ProgramFolder() / "CDROM/AutoRunSrc/MainPage").string())));
        // Nothing was put beside the link.
        if (start.LinkName) {
            EXPECT_EQ(QDir(folder + "/links").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                      QStringList{QString::fromUtf8(start.LinkName)});
        }
    }
}

TEST_F(InstallOnScreen, UnderAnyOtherNameAProgramEndsAtOnce)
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
    for (const QString& program : {folder + "/pelldrin", folder + "/Vessaro.exe", folder + "/links/autorun.exe",
                                   folder + "/links/Pelldrin.exe", player}) {
        SCOPED_TRACE(program.toStdString());
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(program, {});
        ASSERT_TRUE(run.waitForStarted()) << run.errorString().toStdString();
        const bool ended = run.waitForFinished(20000);
        if (!ended)
            run.kill();
        EXPECT_TRUE(ended) << "still running after 20 s; on screen: " << VisibleWindowTitles().toStdString();
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), 0);
        EXPECT_EQ(run.readAll().toStdString(), "");
    }
}

TEST(InstallEndToEnd, InstalledForAllUsersAndStartedThroughLinks)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    if (!CanStartAsUser())
        GTEST_SKIP() << "installing as root and starting the designer as another user needs root and setpriv";
    TestApp();
    RunInnerTests("InstallOnScreen.*", 4);
}

}  // namespace
}  // namespace install_e2e
