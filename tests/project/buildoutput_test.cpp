// Building the disc folder and the single executable with a small stand-in for the player: the
// output files, the Run commands, a running menu, and builds that must fail or stay inside the
// project folder.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstring>

#include "SessionFake.h"
#include "classlib/Graphics.h"
#include "platform/DiscSync.h"
#include "platform/ExeResources.h"
#include "platform/Files.h"
#include "project/Archive.h"
#include "project/BuildOutput.h"
#include "project/ProjectFile.h"
#include "tests/platform/ElfFixture.h"
#include "tests/support/Compressed.h"
#include "tests/support/FakeProcessList.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedMessages.h"

namespace fs = std::filesystem;

namespace {

struct BuildFixture : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        session.App = dir.filePath("app").toStdString();
        session.Project = dir.filePath("disc").toStdString();
        fs::create_directories(session.Project);
        fs::create_directories(session.App);
        player = elf_fixture::ElfWithEmptyBlock(65536);
        platform::WriteFileBytes(session.App + "/Vessaro.exe", player);
        fs::permissions(session.App + "/Vessaro.exe", fs::perms(0755));
        auto page = NewPageRecord(TPageDefaults::Folder);
        page->TabName = "MainPage";
        page->PageName = "Main";
        session.Pages.push_back(std::move(page));
        WriteBytes(fs::path(session.App) / "Temp" / "MainPage", Compressed("objects"));
        session.ProjectSettings().FileDescription = "Demo Menu";
    }
    fs::path Disc() const { return session.Project; }
    std::vector<std::string> DiscFiles() const { return TreeOf(Disc()); }
    // Builds a folder or a single executable without a word, and finds the disc files expected; a
    // module among them is the one beside the designer (written there as "module bytes"). A single
    // executable carries the module inside its archive when `inside` says so, and only then.
    void ExpectBuiltFiles(bool singleExecutable, const std::string& module, const std::vector<std::string>& expected,
                          bool inside = false)
    {
        ASSERT_TRUE(singleExecutable ? SaveExecutable1Click(session) : Save2Click(session));
        EXPECT_EQ(DiscFiles(), expected);
        if (fs::exists(Disc() / module)) {
            EXPECT_EQ(ReadBytes(Disc() / module), "module bytes");
        }
        if (singleExecutable) {
            TFileStream file((Disc() / "autorun.exe").string(), TFileStream::fmOpenRead);
            int found = 0;
            for (const TArchiveEntry& entry : ReadArchiveEntries(file, "autorun.exe"))
                if (entry.Name == module) {
                    ++found;
                    EXPECT_EQ(ReadArchiveEntry(file, entry), "module bytes");
                }
            EXPECT_EQ(found, inside ? 1 : 0);
        }
        EXPECT_TRUE(messages->Prompts.empty());
    }

    QTemporaryDir dir;
    FakeSession session;
    std::string player;
    ScriptedMessages* messages = new ScriptedMessages;
    ScopedMessages messageScope{std::unique_ptr<IMessageService>(messages)};
    platform::RecordingShell* shell = new platform::RecordingShell;
    platform::ScopedShell shellScope{std::unique_ptr<platform::IShell>(shell)};
    platform::FakeProcessList* processes = new platform::FakeProcessList;
    platform::ScopedProcessList processScope{std::unique_ptr<platform::IProcessList>(processes)};
};

TEST_F(BuildFixture, SaveNormalBuildsTheDiscFolder)
{
    session.Modified = true;
    ASSERT_TRUE(Save2Click(session));
    EXPECT_EQ(DiscFiles(), (std::vector<std::string>{"AutoRunSrc", "AutoRunSrc/MainPage", "AutoRunSrc/autorun.bin",
                                                     "AutoRunSrc/autorun.pro", "autorun.exe", "autorun.ico",
                                                     "autorun.inf"}));
    EXPECT_EQ(ReadBytes(Disc() / "autorun.inf"), "[autorun]\r\nOPEN=AUTORUN.EXE\r\nICON=AUTORUN.ICO\r\n");
    EXPECT_EQ(ReadBytes(Disc() / "AutoRunSrc" / "autorun.pro"), "1\r\n");
    EXPECT_EQ(ReadBytes(Disc() / "autorun.ico"), session.DesignerIcon);  // no CD icon picture
    EXPECT_EQ(fs::status(Disc() / "autorun.exe").permissions() & fs::perms::all, fs::perms(0755));
    EXPECT_EQ(fs::file_size(Disc() / "autorun.exe"), player.size());
    EXPECT_FALSE(session.Modified);
    EXPECT_FALSE(session.ProgressShown);
    // The status bar names the folder the menu was built in.
    EXPECT_EQ(session.Calls, (std::vector<std::string>{"Progress saving", "SaveSettings",
                                                       "Status Menu built in \"" + session.Project + "\"",
                                                       "CloseProgress"}));
    EXPECT_TRUE(shell->Requests.empty());
}

TEST_F(BuildFixture, TheCdIconPictureBecomesAutorunIco)
{
    TIcon icon;
    icon.LoadFromFile(PELLDRIN_SOURCE_DIR "/resources/icons/player.ico");
    session.CdIcon.Assign(icon);
    ASSERT_TRUE(Save2Click(session));
    EXPECT_EQ(ReadBytes(Disc() / "autorun.ico"), ReadBytes(PELLDRIN_SOURCE_DIR "/resources/icons/player.ico"));
}

TEST_F(BuildFixture, SaveNormalAndRunStartsTheMenuWithTheTestRunSwitch)
{
    ASSERT_TRUE(SaveRunClick(session));
    ASSERT_EQ(shell->Requests.size(), 1u);
    EXPECT_EQ(shell->Requests[0], (platform::RecordingShell::Request{"open", session.Project + "\\autorun.exe",
                                                                      "5678qvzmbk8765", ""}));
    EXPECT_FALSE(fs::exists(Disc() / "AutoRunSrc" / "autorun.pro"));
    EXPECT_EQ(session.Calls[1], "Focus");
}

// Only the user's own menu of this project, still running, stops the Run commands, and the box
// names its folder; nothing else named "autorun.exe" does: another account's, an ended one waiting
// to be collected, one in another folder, or one of another letter case.
TEST_F(BuildFixture, OnlyTheUsersOwnRunningMenuOfTheProjectStopsTheRunCommands)
{
    const uid_t me = ::geteuid();
    const std::string here = session.Project + "/autorun.exe";
    const std::string other = dir.filePath("other").toStdString();
    fs::create_directories(other);
    const std::string link = dir.filePath("link to the project").toStdString();
    fs::create_directory_symlink(session.Project, link);
    struct Case {
        const char* what;
        platform::ProcessEntry process;
        bool stops;
    } cases[] = {
        {"the user's menu of the project", {10, me, false, here}, true},
        {"the same, started through a link to the folder", {11, me, false, link + "/autorun.exe"}, true},
        {"another account's menu of the project", {12, me + 1, false, here}, false},
        {"the user's menu that ended", {13, me, true, here}, false},
        {"an ended one the system names no more", {14, me, true, ""}, false},
        {"the user's menu of another folder", {15, me, false, other + "/autorun.exe"}, false},
        {"another letter case", {16, me, false, session.Project + "/AUTORUN.EXE"}, false},
        {"another program of the folder", {17, me, false, session.Project + "/autorun.exe~build"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages->Prompts.clear();
        shell->Requests.clear();
        session.Calls.clear();
        fs::remove_all(Disc());
        fs::create_directories(Disc());
        processes->Running = {{1, me + 1, false, here}, {2, me, true, here}, c.process};
        EXPECT_EQ(SaveRunClick(session), !c.stops);
        EXPECT_EQ(SaveSingleExecutableandRun1Click(session), !c.stops);
        if (!c.stops) {
            EXPECT_TRUE(messages->Prompts.empty());
            EXPECT_EQ(shell->Requests.size(), 2u);
            continue;
        }
        ASSERT_EQ(messages->Prompts.size(), 2u);
        EXPECT_EQ(messages->Prompts[0].Text,
                  "Saving Or Running ...\r\n\r\nThe menu in \"" + session.Project + "\" is running: close it first.");
        EXPECT_EQ(messages->Prompts[0].Caption, "Information");
        EXPECT_EQ(messages->Prompts[0].Flags, MB_OK | MB_ICONINFORMATION);
        EXPECT_TRUE(DiscFiles().empty());
        EXPECT_TRUE(shell->Requests.empty());
        EXPECT_TRUE(session.Calls.empty());
        // "Save Normal" does not ask.
        EXPECT_TRUE(Save2Click(session));
        EXPECT_EQ(messages->Prompts.size(), 2u);
    }
}

TEST_F(BuildFixture, ASingleExecutableLeavesOnlyTheDiscFiles)
{
    ASSERT_TRUE(SaveExecutable1Click(session));
    EXPECT_EQ(DiscFiles(), (std::vector<std::string>{"autorun.exe", "autorun.ico", "autorun.inf"}));
    EXPECT_EQ(fs::status(Disc() / "autorun.exe").permissions() & fs::perms::all, fs::perms(0755));
    TFileStream file(session.Project + "/autorun.exe", TFileStream::fmOpenRead);
    const auto entries = ReadArchiveEntries(file, "autorun.exe");
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.push_back(entry.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"autorun.exe", "autorun.bin", "autorun.pro", "MainPage"}));
    EXPECT_EQ(entries[0].Size, int64_t(player.size()));
    // The status bar names the file written.
    EXPECT_NE(std::find(session.Calls.begin(), session.Calls.end(),
                        "Status Single executable written: \"" + session.Project + "/autorun.exe\""),
              session.Calls.end());
    EXPECT_EQ(ReadArchiveEntry(file, entries[2]), "2\r\n");
}

TEST_F(BuildFixture, TheWebEngineModuleGoesBesideThePlayerOnlyWhenAPageShowsAWebView)
{
    const std::string module = "libpelldrin_webengine.so";
    auto sub = NewPageRecord(TPageDefaults::Folder);
    sub->TabName = "SUBWeb";
    sub->PageName = "Web";
    session.Pages.push_back(std::move(sub));
    const std::string label = "object Label1: TMLabel\r\n  Caption = 'object X : TMPHtml'\r\nend\r\n";
    const std::string webView = "object Browser1 : TMPHtml\r\n  Files = \\web\\index.html\r\n  Style = File\r\nend\r\n";
    struct Case {
        const char* Name;
        std::string SubPage;  // the second page's stored objects
        bool DesignerHasModule;
        bool SingleExecutable;
        std::vector<std::string> Expected;
        bool Inside = false;  // the single executable carries the module
    };
    const std::vector<std::string> folder = {"AutoRunSrc", "AutoRunSrc/MainPage", "AutoRunSrc/SUBWeb",
                                             "AutoRunSrc/autorun.bin", "AutoRunSrc/autorun.pro",
                                             "autorun.exe", "autorun.ico", "autorun.inf"};
    std::vector<std::string> withModule = folder;
    withModule.push_back(module);
    const std::vector<std::string> single = {"autorun.exe", "autorun.ico", "autorun.inf"};
    const std::vector<Case> cases = {
        {"a web view on a sub page", webView, true, false, withModule},
        {"the same as a single executable", label + webView, true, true, single, true},
        // A text that only looks like a record inside another object's property is no web view;
        // the module an earlier build put there goes.
        {"no web view", label, true, false, folder},
        {"no web view, single executable", label, true, true, single},
        {"a designer without the module", webView, false, false, folder},
    };
    platform::WriteFileBytes(session.App + "/" + module, "module bytes");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteWorkingCopy(fs::path(session.App) / "Temp" / "SUBWeb", Compressed(c.SubPage));
        if (!c.DesignerHasModule)
            fs::remove(session.App + "/" + module);
        ExpectBuiltFiles(c.SingleExecutable, module, c.Expected, c.Inside);
    }
}

TEST_F(BuildFixture, TheMultimediaModuleGoesBesideEveryBuiltPlayer)
{
    const std::string module = "libpelldrin_multimedia.so";
    const std::vector<std::string> folder = {"AutoRunSrc", "AutoRunSrc/MainPage", "AutoRunSrc/autorun.bin",
                                             "AutoRunSrc/autorun.pro", "autorun.exe", "autorun.ico", "autorun.inf"};
    std::vector<std::string> withModule = folder;
    withModule.push_back(module);
    const struct {
        const char* Name;
        bool DesignerHasModule;
        bool SingleExecutable;
        std::vector<std::string> Expected;
        bool Inside = false;  // the single executable carries the module
    } cases[] = {
        {"a folder", true, false, withModule},
        {"a single executable", true, true, {"autorun.exe", "autorun.ico", "autorun.inf"}, true},
        // The module an earlier build put there goes with the designer's.
        {"a designer without the module", false, false, folder},
    };
    platform::WriteFileBytes(session.App + "/" + module, "module bytes");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (!c.DesignerHasModule)
            fs::remove(session.App + "/" + module);
        ExpectBuiltFiles(c.SingleExecutable, module, c.Expected, c.Inside);
    }
}

// A shell that notes what the project folder held when the menu was started.
class WitnessShell : public platform::RecordingShell {
public:
    explicit WitnessShell(std::string folder) : folder_(std::move(folder)) {}
    bool Open(const std::string& path, const std::string& params, const std::string& dir) override
    {
        SourceThere = fs::exists(fs::path(folder_) / "AutoRunSrc");
        return RecordingShell::Open(path, params, dir);
    }
    bool SourceThere = true;

private:
    std::string folder_;
};

TEST_F(BuildFixture, SaveSingleExecutableAndRunRemovesTheSourceBeforeTheMenuStarts)
{
    auto* witness = new WitnessShell(session.Project);
    platform::ScopedShell scope{std::unique_ptr<platform::IShell>(witness)};
    ASSERT_TRUE(SaveSingleExecutableandRun1Click(session));
    ASSERT_EQ(witness->Requests.size(), 1u);
    EXPECT_EQ(witness->Requests[0].Params, "");
    EXPECT_FALSE(witness->SourceThere);
    EXPECT_EQ(DiscFiles(), (std::vector<std::string>{"autorun.exe", "autorun.ico", "autorun.inf"}));
}

// A copy of the player that falls short (a full disk; here a file-size limit, which stops the
// write the same way) ends the build with the system's reason and leaves no partial copy behind.
TEST_F(BuildFixture, APlayerCopyThatFallsShortSaysWhyAndLeavesNothingBehind)
{
    platform::WriteFileBytes(session.App + "/Vessaro.exe", elf_fixture::ElfWithEmptyBlock(1 << 20));
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 256 << 10;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool built = Save2Click(session);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(built);
    ASSERT_EQ(messages->Prompts.size(), 1u);
    EXPECT_NE(messages->Prompts[0].Text.find("Cannot create file \"" + session.Project + "/autorun.exe\". " +
                                             std::strerror(EFBIG)),
              std::string::npos)
        << messages->Prompts[0].Text;
    for (const std::string& name : DiscFiles())
        EXPECT_EQ(name.find("autorun.exe"), std::string::npos) << name;
}

// What an interrupted build leaves under names of its own goes at the next build, and is therefore
// neither packed nor burned; files of the user's, whatever their names, stay: also those that look
// like an output's name with six letters or digits after a dot, as temporary files once were named.
TEST_F(BuildFixture, TheNextBuildRemovesWhatAnInterruptedOneLeft)
{
    for (const char* leftover : {"autorun.exe~build", "autoruntemp.exe", "autorun.ico~new~a1B2c3",
                                 "AUTORUN.INF~new~Zz9Yy8", "autoruntemp.exe~new~Qw3Er4", "libpelldrin_multimedia.so~build",
                                 "libpelldrin_webengine.so~new~k7L8m9"})
        WriteBytes(Disc() / leftover, std::string(4096, 'x'));
    const std::vector<std::string> kept = {"AutoRun.Ico.Old123", "autorun.exe.backup", "autorun.ico.a1B2c3",
                                           "autorun.ico.a1B2c3d4", "autorun.ico.old", "autorun.ico~new~a1B2",
                                           "autorun.inf.backup", "media/autorun.exe~build", "notes.txt"};
    for (const std::string& name : kept)
        WriteBytes(Disc() / name, "the user's");
    ASSERT_TRUE(SaveExecutable1Click(session));
    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {"autorun.exe", "autorun.ico", "autorun.inf", "media"});
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> files = DiscFiles();
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, expected);
    TFileStream file(session.Project + "/autorun.exe", TFileStream::fmOpenRead);
    EXPECT_EQ(ReadArchiveEntries(file, "autorun.exe").size(), 4u);
}

// The user's own file in "AutoRunSrc" stays at a start as well, and the leftover there goes.
TEST_F(BuildFixture, TheUsersFilesBesideTheProjectFileStay)
{
    WriteBytes(Disc() / "AutoRunSrc" / "autorun.pro~new~x1Y2z3", "1");
    WriteBytes(Disc() / "AutoRunSrc" / "autorun.pro.backup", "the user's");
    WriteBytes(Disc() / "AutoRunSrc" / "AUTORUN.PRO.Old123", "the user's");
    RemoveBuildLeftovers(session.Project);
    EXPECT_FALSE(fs::exists(Disc() / "AutoRunSrc" / "autorun.pro~new~x1Y2z3"));
    EXPECT_TRUE(fs::exists(Disc() / "AutoRunSrc" / "autorun.pro.backup"));
    EXPECT_TRUE(fs::exists(Disc() / "AutoRunSrc" / "AUTORUN.PRO.Old123"));
}

// What the project folder held at each flush a build asked for; refuses the kinds it is told to.
struct BuildDiscSync : platform::IDiscSync {
    struct Flush {
        std::string Kind;
        std::string Path;
        bool SourceThere = false;  // "AutoRunSrc\autorun.bin"
        bool PackingThere = false;  // "autoruntemp.exe"
        size_t PackedEntries = 0;  // of the archive in "autorun.exe"
    };
    fs::path Project;
    std::vector<Flush> Flushes;
    size_t RefusedAt = SIZE_MAX;  // the flush refused, counted from 0

    bool Record(const char* kind, const std::string& path)
    {
        Flush flush{kind, path, fs::exists(Project / "AutoRunSrc" / "autorun.bin"),
                    fs::exists(Project / "autoruntemp.exe")};
        try {
            TFileStream file((Project / "autorun.exe").string(), TFileStream::fmOpenRead);
            flush.PackedEntries = ReadArchiveEntries(file, "autorun.exe").size();
        } catch (const Exception&) {
        }
        Flushes.push_back(flush);
        return Flushes.size() - 1 != RefusedAt;
    }
    bool SyncFilesIn(const std::string& folder, const std::vector<std::string>&) override
    {
        return Record("files", folder);
    }
    bool SyncWritten(const std::string& path) override { return Record("written", path); }
    bool SyncFolder(const std::string& path) override { return Record("folder", path); }
};

// A single executable survives a power cut: the packed file is flushed before it is renamed into
// place, and the folder holding its name after, while "AutoRunSrc" is still there; only then does
// "AutoRunSrc" go. A flush that fails keeps "AutoRunSrc".
TEST_F(BuildFixture, TheSingleExecutableIsOnDiscBeforeTheSourceGoes)
{
    auto* sync = new BuildDiscSync;
    sync->Project = session.Project;
    size_t flushes = 0;
    {
        platform::ScopedDiscSync scope{std::unique_ptr<platform::IDiscSync>(sync)};
        ASSERT_TRUE(SaveExecutable1Click(session));
        flushes = sync->Flushes.size();
        ASSERT_GE(flushes, 2u);
        const BuildDiscSync::Flush& file = sync->Flushes[sync->Flushes.size() - 2];
        EXPECT_EQ(file.Kind, "written");
        EXPECT_EQ(fs::path(platform::HostPath(file.Path)), Disc() / "autoruntemp.exe");
        EXPECT_TRUE(file.PackingThere);
        EXPECT_TRUE(file.SourceThere);
        const BuildDiscSync::Flush& folder = sync->Flushes.back();
        EXPECT_EQ(folder.Kind, "folder");
        EXPECT_EQ(fs::path(platform::HostPath(folder.Path)), Disc());
        EXPECT_FALSE(folder.PackingThere);
        EXPECT_EQ(folder.PackedEntries, 4u) << "the single executable was not in place";
        EXPECT_TRUE(folder.SourceThere) << "the source went before the single executable was on disc";
        EXPECT_FALSE(fs::exists(Disc() / "AutoRunSrc"));
    }
    // The build's own two flushes come last, after those of the project's save.
    for (const size_t refused : {flushes - 2, flushes - 1}) {
        SCOPED_TRACE(refused);
        auto* refusing = new BuildDiscSync;
        refusing->Project = session.Project;
        refusing->RefusedAt = refused;
        platform::ScopedDiscSync scope{std::unique_ptr<platform::IDiscSync>(refusing)};
        messages->Prompts.clear();
        EXPECT_FALSE(SaveExecutable1Click(session));
        ASSERT_EQ(messages->Prompts.size(), 1u);
        EXPECT_NE(messages->Prompts[0].Text.find("to the disc"), std::string::npos) << messages->Prompts[0].Text;
        EXPECT_TRUE(fs::exists(Disc() / "AutoRunSrc" / "autorun.bin"));
        EXPECT_FALSE(fs::exists(Disc() / "autoruntemp.exe"));
    }
}

// "AutoRunSrc" goes once its project is in the single executable, its project file first: an
// interrupted removal leaves no folder that passes for a project whose pages are missing.
TEST_F(BuildFixture, RemovingTheSourceTakesTheProjectFileFirst)
{
    for (const char* name : {"AGREEMENTPAGE", "autorun.bin", "MainPage", "autorun.pro"})
        WriteBytes(Disc() / "AutoRunSrc" / name, "x");
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, (Disc() / "AutoRunSrc").c_str(), IN_DELETE), 0);
    RemoveProjectSource(session.Project);
    alignas(inotify_event) char buffer[4096];
    const ssize_t n = read(watch, buffer, sizeof buffer);
    close(watch);
    ASSERT_GT(n, 0);
    EXPECT_STREQ(reinterpret_cast<const inotify_event*>(buffer)->name, "autorun.bin");
    EXPECT_FALSE(fs::exists(Disc() / "AutoRunSrc"));
}

TEST_F(BuildFixture, AMissingPlayerFailsTheBuildAndKeepsTheSource)
{
    fs::remove(session.App + "/Vessaro.exe");
    for (auto command : {&Save2Click, &SaveExecutable1Click}) {
        messages->Prompts.clear();
        EXPECT_FALSE(command(session));
        ASSERT_EQ(messages->Prompts.size(), 1u);
        EXPECT_NE(messages->Prompts[0].Text.find("Vessaro.exe\" is missing"), std::string::npos) << messages->Prompts[0].Text;
        EXPECT_FALSE(session.ProgressShown);
        EXPECT_TRUE(fs::exists(Disc() / "AutoRunSrc" / "autorun.bin"));
        EXPECT_FALSE(fs::exists(Disc() / "autorun.exe"));
        EXPECT_FALSE(fs::exists(Disc() / "autoruntemp.exe"));
        for (const std::string& call : session.Calls)
            EXPECT_NE(call.rfind("Status", 0), 0u) << "a failed build is reported as built: " << call;
    }
}

TEST_F(BuildFixture, AStoredFileThePackerCannotReadFailsTheSingleExecutable)
{
    // The working copy is stored; then a file in the source folder cannot be read by the packer.
    const bool built = [&] {
        auto* unreadable = new WitnessShell(session.Project);  // unused; keeps the shell quiet
        platform::ScopedShell scope{std::unique_ptr<platform::IShell>(unreadable)};
        session.OnProgress = [&](int done, int total) {
            if (done == total)  // the save is complete: spoil the source before packing
                fs::create_symlink("/proc/self/mem", Disc() / "AutoRunSrc" / "Unreadable");
        };
        return SaveExecutable1Click(session);
    }();
    EXPECT_FALSE(built);
    ASSERT_EQ(messages->Prompts.size(), 1u);
    EXPECT_NE(messages->Prompts[0].Text.find("Unreadable"), std::string::npos) << messages->Prompts[0].Text;
    EXPECT_TRUE(fs::exists(Disc() / "AutoRunSrc" / "autorun.bin"));
    EXPECT_FALSE(fs::exists(Disc() / "autoruntemp.exe"));
    // The plain build went through: the player copy is there, without an archive.
    TFileStream file(session.Project + "/autorun.exe", TFileStream::fmOpenRead);
    EXPECT_FALSE(HasArchiveTrailer(file));
}

TEST_F(BuildFixture, OutputLinksAreReplacedNeverWrittenThrough)
{
    const fs::path outside = dir.filePath("outside").toStdString();
    for (const char* name : {"autorun.inf", "autorun.ico", "autorun.exe", "autoruntemp.exe", "autorun.exe~build"}) {
        WriteBytes(outside / name, "precious");
        fs::create_symlink(outside / name, Disc() / name);
    }
    session.OwnProjectFolder();
    ASSERT_TRUE(SaveExecutable1Click(session));
    for (const char* name : {"autorun.inf", "autorun.ico", "autorun.exe", "autoruntemp.exe", "autorun.exe~build"})
        EXPECT_EQ(ReadBytes(outside / name), "precious") << name;
    EXPECT_EQ(DiscFiles(), (std::vector<std::string>{"autorun.exe", "autorun.ico", "autorun.inf"}));
    EXPECT_FALSE(fs::is_symlink(Disc() / "autorun.exe"));
}

TEST_F(BuildFixture, ARunningMenuKeepsTheFileItRunsFrom)
{
    ASSERT_TRUE(Save2Click(session));
    const std::string running = ReadBytes(Disc() / "autorun.exe");
    std::ifstream menu(Disc() / "autorun.exe", std::ios::binary);  // the running menu's open file
    struct stat before {};
    ASSERT_EQ(stat((session.Project + "/autorun.exe").c_str(), &before), 0);
    ASSERT_TRUE(SaveExecutable1Click(session));
    struct stat after {};
    ASSERT_EQ(stat((session.Project + "/autorun.exe").c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino);  // replaced by a rename, not rewritten in place
    const std::string stillRunning(std::istreambuf_iterator<char>(menu), {});
    EXPECT_EQ(stillRunning, running);
    EXPECT_GT(fs::file_size(Disc() / "autorun.exe"), running.size());
}

TEST_F(BuildFixture, AFolderThatCannotHoldAProjectIsRefused)
{
    for (const char* folder : {"", "/", "relative"}) {
        session.Project = folder;
        messages->Prompts.clear();
        EXPECT_FALSE(Save2Click(session)) << folder;
        EXPECT_EQ(messages->Prompts.size(), 1u) << folder;
    }
    EXPECT_FALSE(fs::exists("/AutoRunSrc"));
}

TEST_F(BuildFixture, TheCdIconCommandTakesTheEditorsResult)
{
    session.EditorOk = false;
    session.EditorResult = [](TPicture& picture) { picture.LoadFromFile(PELLDRIN_SOURCE_DIR "/resources/icons/player.ico"); };
    CDIcon1Click(session);
    EXPECT_EQ(session.CdIcon.Graphic(), nullptr);  // cancelled
    session.EditorOk = true;
    CDIcon1Click(session);
    ASSERT_NE(session.CdIcon.Graphic(), nullptr);
    session.EditorResult = [](TPicture& picture) { picture.Clear(); };
    CDIcon1Click(session);
    EXPECT_EQ(session.CdIcon.Graphic(), nullptr);
}

}  // namespace
