// What keeps a program out of a folder of the user's, said as the user can act on it: the folder on
// the way that refused the making and whose it is, or what stands in the place of a file.
#include "platform/UserFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cerrno>
#include <filesystem>
#include <functional>

#include "platform/Files.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

struct UserFoldersFixture : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::string Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)).toStdString(); }
    // Another account's folder: made here, then given away (only root may).
    void MakeOthers(const std::string& folder) const
    {
        fs::create_directories(folder);
        // Only root may give a folder away to uid euid+1; cases that need this are skipped
        // otherwise.
        ASSERT_EQ(::chown(folder.c_str(), ::geteuid() + 1, ::getegid()), 0) << folder;
    }
    QTemporaryDir dir;
};

TEST_F(UserFoldersFixture, AFolderThatCannotBeMadeIsNamedWithTheFolderThatRefusedItAndWhoseItIs)
{
    // The non-ASCII name must appear in the message exactly as written.
    const std::string state = Path("state Menü");
    const struct {
        const char* what;
        std::function<void()> make;
        std::string path;  // the folder that could not be made
        int error;
        std::string why;
        bool asRoot;
    } cases[] = {
        {"another account's state folder", [&] { MakeOthers(state); }, state + "/Pelldrin/CDROM-1", EACCES,
         "cannot be made in \"" + state + "\", another account's folder: Permission denied", true},
        {"another account's state folder on a read-only disc: the disc refused it", [&] { MakeOthers(state); },
         state + "/Pelldrin/CDROM-1", EROFS, "cannot be made in \"" + state + "\": Read-only file system", true},
        {"a state folder of the user's own on a read-only disc", [&] { fs::create_directories(state); },
         state + "/Pelldrin/CDROM-1", EROFS, "cannot be made in \"" + state + "\": Read-only file system", false},
        {"a state folder not there, in another account's home", [&] { MakeOthers(Path("home")); },
         Path("home") + "/.local/state/Pelldrin", EACCES,
         "cannot be made in \"" + Path("home") + "\", another account's folder: Permission denied", true},
        {"a file in place of the state folder", [&] { WriteFileBytes(state, "not a folder"); },
         state + "/Pelldrin/CDROM-1", ENOTDIR, "\"" + state + "\" is not a folder", false},
    };
    // Removing the state path first keeps each case's setup from leaking into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases skipped for non-root count as passes, with no failure reported.
        if (c.asRoot && ::geteuid() != 0)
            continue;
        fs::remove_all(state);
        c.make();
        // EACCES under a foreign owner names the owner; EROFS gives only the system's reason; a
        // missing folder is reported at its nearest existing ancestor; a file in the way is named
        // as not a folder.
        EXPECT_EQ(WhyNoFolder(c.path, c.error), c.why);
    }
}

TEST_F(UserFoldersFixture, AFileThatCannotBeOpenedIsNamedWithWhatStandsInItsPlace)
{
    const std::string folder = Path("kept");
    const struct {
        const char* what;
        std::function<void()> make;
        int error;
        std::string why;
        bool asRoot;
    } cases[] = {
        {"a link in place of the lock",
         [&] {
             fs::create_directories(folder);
             // The link's target does not exist; the link itself is what blocks the file, so it is
             // reported with ELOOP.
             fs::create_symlink(Path("elsewhere"), folder + "/Pelldrin.lock");
         },
         ELOOP, "\"Pelldrin.lock\" there is a link", false},
        {"another account's lock",
         [&] {
             fs::create_directories(folder);
             WriteFileBytes(folder + "/Pelldrin.lock", "");
             ASSERT_EQ(::chown((folder + "/Pelldrin.lock").c_str(), ::geteuid() + 1, ::getegid()), 0);
         },
         EACCES, "\"Pelldrin.lock\" there is another account's: Permission denied", true},
        {"another account's folder", [&] { MakeOthers(folder); }, EACCES,
         "another account's folder: Permission denied", true},
        {"a folder of the user's own", [&] { fs::create_directories(folder); }, EROFS, "Read-only file system", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.asRoot && ::geteuid() != 0)
            continue;
        fs::remove_all(folder);
        c.make();
        // Each message names what blocks the file: a link, another account's lock, another
        // account's folder, or only the system's reason for the user's own folder.
        EXPECT_EQ(WhyNoFileIn(folder, "Pelldrin.lock", c.error), c.why);
    }
}

}  // namespace
