// Locks on files and folders: one holder at a time, the holder told by its process and program,
// and the lock gone with its holder.
#include "platform/FileLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <filesystem>
#include <chrono>
#include <set>
#include <thread>

#include "tests/support/StartedProgram.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

TEST(FileLock, AFolderIsLockedByOneHolderAtATimeAndItsHolderIsTold)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.filePath("Menü").toStdString();
    fs::create_directories(folder);
    EXPECT_FALSE(LockHolderOf(folder)) << "nobody holds it yet";
    {
        TFileLock first;
        ASSERT_TRUE(first.AcquireFolder(folder));
        EXPECT_EQ(first.Identity(), IdentityOf(folder));
        EXPECT_TRUE(fs::is_empty(folder)) << "the lock adds nothing to the folder";
        TFileLock second;
        EXPECT_FALSE(second.AcquireFolder(folder));
        EXPECT_FALSE(second.Held());
        const auto holder = LockHolderOf(folder);
        ASSERT_TRUE(holder);
        EXPECT_EQ(holder->Pid, getpid());
        ASSERT_TRUE(holder->Facts);
        EXPECT_EQ(holder->Facts->Owner, ::getuid());
        EXPECT_EQ(holder->Facts->Program, ExecutablePath());
        // Moved, the lock stays held by its new owner.
        TFileLock moved = std::move(first);
        EXPECT_FALSE(first.Held());
        EXPECT_TRUE(moved.Held());
        EXPECT_FALSE(second.AcquireFolder(folder));
    }
    TFileLock after;
    EXPECT_TRUE(after.AcquireFolder(folder)) << "the lock went with its holder";
    EXPECT_FALSE(after.AcquireFolder(dir.filePath("missing").toStdString()));
}

// Another account's program holding the lock (the lock tool, started as that account, which becomes
// the program it runs) is told with that account.
TEST(FileLock, AHolderOfAnotherAccountIsToldWithItsAccount)
{
    if (::geteuid() != 0 || !fs::exists("/usr/bin/setpriv") || !fs::exists("/usr/bin/flock"))
        GTEST_SKIP() << "starting a program as another account needs root, setpriv and flock";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.filePath("Menü").toStdString();
    fs::create_directories(folder);
    const uid_t other = 65534;
    // Without a child of its own, which would outlive the test's end of it and keep the lock.
    const TStartedProgram holding("/usr/bin/flock", {"--no-fork", folder, "sleep", "60"}, other);
    std::optional<LockHolder> holder;
    for (int waited = 0; waited < 10000 && !holder; waited += 20) {
        holder = LockHolderOf(folder);
        if (!holder)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(holder) << "the lock tool never held the folder";
    EXPECT_EQ(holder->Pid, holding.Pid());
    ASSERT_TRUE(holder->Facts);
    EXPECT_EQ(holder->Facts->Owner, other);
    EXPECT_EQ(fs::path(holder->Facts->Program).filename(), "sleep");
    TFileLock mine;
    EXPECT_FALSE(mine.AcquireFolder(folder));
}

TEST(FileLock, UniqueFoldersHaveNamesOfTheirOwnAndTheModeOfANewFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string prefix = dir.path().toStdString() + "\\AutoRunSrc~new~";
    std::set<std::string> made;
    const mode_t mask = ::umask(022);
    ::umask(mask);
    for (int i = 0; i < 20; ++i) {
        const std::string folder = MakeUniqueFolder(prefix);
        ASSERT_EQ(folder.size(), prefix.size() + 6) << folder;
        EXPECT_EQ(folder.rfind(prefix, 0), 0u);
        EXPECT_TRUE(DirectoryExists(folder));
        struct stat st {};
        ASSERT_EQ(::stat(HostPath(folder).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0777 & ~mask);
        made.insert(folder);
    }
    EXPECT_EQ(made.size(), 20u);
    EXPECT_TRUE(MakeUniqueFolder(dir.filePath("missing/AutoRunSrc~new~").toStdString()).empty());
}

}  // namespace
