// The process list as the system tells it (whose each process is, whether it has ended, which
// program file it runs) and what a user's own running program of a folder is: another account's
// process or a defunct one never is.
#include "platform/ProcessList.h"
#include "platform/Files.h"
#include "tests/support/FakeProcessList.h"
#include "tests/support/StartedProgram.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <pwd.h>
#include <filesystem>

namespace fs = std::filesystem;
using namespace platform;

namespace {

constexpr uid_t kOtherAccount = 65534;

std::optional<ProcessEntry> EntryOf(pid_t pid)
{
    const std::vector<ProcessEntry> processes = ProcProcessList().Processes();
    const auto found = std::find_if(processes.begin(), processes.end(), [&](const ProcessEntry& p) { return p.Pid == pid; });
    return found == processes.end() ? std::nullopt : std::optional<ProcessEntry>(*found);
}

// A copy of a system program under the name `name` in `folder`, open to every account.
std::string CopyOf(const char* program, const fs::path& folder, const std::string& name)
{
    fs::create_directories(folder);
    const fs::path copy = folder / name;
    fs::copy_file(program, copy);
    fs::permissions(copy, fs::perms(0755));
    return copy.string();
}

struct ProcessListFixture : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    fs::path Folder(const char* name) const { return fs::path(dir.path().toStdString()) / name; }
    QTemporaryDir dir;
};

TEST_F(ProcessListFixture, EachProcessWithItsOwnerStateAndProgramFile)
{
    const std::string player = CopyOf("/bin/sleep", Folder("menu"), "autorun.exe");
    const TStartedProgram live(player, {"60"});
    ASSERT_TRUE(live.AwaitProgram(player, 10000)) << "state " << live.State();
    std::optional<ProcessEntry> entry = EntryOf(live.Pid());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Owner, ::geteuid());
    EXPECT_FALSE(entry->Defunct);
    EXPECT_EQ(entry->Program, player);

    // A program file replaced while it runs is still named as it was started.
    fs::remove(player);
    fs::copy_file("/bin/sleep", player);
    entry = EntryOf(live.Pid());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Program, player);

    const std::string ended = CopyOf("/bin/true", Folder("ended"), "autorun.exe");
    const TStartedProgram defunct(ended, {});
    ASSERT_TRUE(defunct.AwaitState('Z', 10000)) << "state " << defunct.State();
    entry = EntryOf(defunct.Pid());
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->Defunct);
    EXPECT_EQ(entry->Owner, ::geteuid());
}

TEST_F(ProcessListFixture, OnlyTheUsersOwnLiveProgramOfThatFolderIsRunning)
{
    const fs::path menu = Folder("Men\xc3\xbc (1)");
    const std::string player = CopyOf("/bin/sleep", menu, "autorun.exe");
    const fs::path link = Folder("link to the menu");
    fs::create_directory_symlink(menu, link);
    // Programs of the same name elsewhere, or of another name here, are other programs.
    const std::string elsewhere = CopyOf("/bin/sleep", Folder("elsewhere"), "autorun.exe");
    const std::string otherName = CopyOf("/bin/sleep", menu, "AUTORUN.EXE");
    const TStartedProgram a(elsewhere, {"60"});
    const TStartedProgram b(otherName, {"60"});
    ASSERT_TRUE(a.AwaitProgram(elsewhere, 10000) && b.AwaitProgram(otherName, 10000));
    EXPECT_FALSE(OwnProgramRunning(menu.string(), "autorun.exe"));

    {
        // One that ended and waits to be collected runs no more.
        const std::string ended = CopyOf("/bin/true", Folder("ended"), "autorun.exe");
        const TStartedProgram defunct(ended, {});
        ASSERT_TRUE(defunct.AwaitState('Z', 10000)) << "state " << defunct.State();
        EXPECT_FALSE(OwnProgramRunning(Folder("ended").string(), "autorun.exe"));
    }
    if (::geteuid() == 0 && fs::exists("/usr/bin/setpriv")) {
        // Another account's, from this very folder.
        const TStartedProgram others(player, {"60"}, kOtherAccount);
        ASSERT_TRUE(others.AwaitProgram(player, 10000)) << "state " << others.State();
        ASSERT_EQ(EntryOf(others.Pid())->Owner, kOtherAccount);
        EXPECT_FALSE(OwnProgramRunning(menu.string(), "autorun.exe"));
    }

    const TStartedProgram own(player, {"60"});
    ASSERT_TRUE(own.AwaitProgram(player, 10000));
    for (const fs::path& folder : {menu, link}) {
        const std::optional<ProcessEntry> running = OwnProgramRunning(folder.string(), "autorun.exe");
        ASSERT_TRUE(running) << folder;
        EXPECT_EQ(running->Pid, own.Pid());
    }
    EXPECT_FALSE(OwnProgramRunning(menu.string(), "Autorun.exe"));
    EXPECT_FALSE(OwnProgramRunning(Folder("missing").string(), "autorun.exe"));
    if (::geteuid() != 0)
        GTEST_SKIP() << "another account's program can only be started by root: not tried";
}

// What any account may learn of a process: its account, and its program file or the name it was
// started by; a user number without a name is named by its number.
TEST_F(ProcessListFixture, TheFactsOfAProcessNameItsAccountAndProgram)
{
    const std::optional<ProcessFacts> own = FactsOfProcess(::getpid());
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Owner, ::getuid());
    EXPECT_EQ(own->Program, ExecutablePath());
    {
        const std::string ended = CopyOf("/bin/true", Folder("ended"), "autorun.exe");
        const TStartedProgram defunct(ended, {});
        ASSERT_TRUE(defunct.AwaitState('Z', 10000)) << "state " << defunct.State();
        // A defunct process has no program file left to tell: the system's short name for it.
        const std::optional<ProcessFacts> facts = FactsOfProcess(defunct.Pid());
        ASSERT_TRUE(facts);
        EXPECT_EQ(facts->Program, "autorun.exe");
    }
    EXPECT_FALSE(FactsOfProcess(0));

    const passwd* nobody = ::getpwnam("nobody");
    if (nobody) {
        EXPECT_EQ(AccountName(nobody->pw_uid), "nobody");
    }
    uid_t unnamed = 4000000000u;
    while (::getpwuid(unnamed))
        --unnamed;
    EXPECT_EQ(AccountName(unnamed), std::to_string(unnamed));
    if (::geteuid() == 0 && fs::exists("/usr/bin/setpriv")) {
        const std::string player = CopyOf("/bin/sleep", Folder("menu"), "autorun.exe");
        const TStartedProgram others(player, {"60"}, kOtherAccount);
        ASSERT_TRUE(others.AwaitProgram(player, 10000)) << "state " << others.State();
        const std::optional<ProcessFacts> facts = FactsOfProcess(others.Pid());
        ASSERT_TRUE(facts);
        EXPECT_EQ(facts->Owner, kOtherAccount);
        EXPECT_EQ(facts->Program, player);
    }
}

TEST(ProcessList, ATestReplacesTheServiceForAScope)
{
    auto fake = std::make_unique<FakeProcessList>();
    fake->Running = {{42, 0, false, "/x/autorun.exe"}};
    {
        ScopedProcessList scope(std::move(fake));
        ASSERT_EQ(ProcessList().Processes().size(), 1u);
        EXPECT_EQ(ProcessList().Processes()[0].Pid, 42);
    }
    EXPECT_NE(dynamic_cast<ProcProcessList*>(&ProcessList()), nullptr);
}

}  // namespace
