// Private folders: made for this user alone, holding a lock while their program runs, so that a
// later start removes those that killed programs left behind and nothing else; and the places a
// program can load its modules from.
#include "platform/PrivateFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/support/MountedFolder.h"

namespace {

namespace fs = std::filesystem;

// Opening a QFile write-only creates the file, or empties it if it exists. The temporary QFile
// closes it at once, so the file is left empty.
void PutEmptyFile(const fs::path& path) { QFile(QString::fromStdString(path.string())).open(QIODevice::WriteOnly); }

// Sets an environment variable for a scope, or unsets it for nullopt.
class ScopedVariable {
public:
    // The earlier value is read before anything is changed, so the destructor can put it back.
    // nullopt unsets the variable, while an empty string sets it to empty; the cases below rely on
    // these being different.
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* was = std::getenv(name))
            was_ = was;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // Restores the value found on entry, or unsets the variable if it had none, so a variable the
    // test set is gone again afterwards.
    ~ScopedVariable()
    {
        if (was_)
            setenv(name_, was_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Kept as a pointer, not a copy: the callers pass string literals, which outlive the object.
    const char* name_;
    // Empty when the variable was unset on entry.
    std::optional<std::string> was_;
};

TEST(PrivateFolder, OnlyFoldersWhoseProgramIsGoneAreRemoved)
{
    QTemporaryDir parent;
    const fs::path root = parent.path().toStdString();
    platform::TPrivateFolder live(root.string(), "autorun-");
    struct stat st;
    ASSERT_EQ(::stat(live.Path().c_str(), &st), 0);
    // The prefix "autorun-" is 8 characters and 6 more follow, 14 in all, the same shape as the
    // hand-made "Ab12Cd" names below.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(fs::path(live.Path()).filename().string().size(), 14u);

    // A folder whose program was killed: its lock file is there and nobody holds it.
    const fs::path abandoned = root / "autorun-Ab12Cd";
    // The abandoned folder has a nested file, so removing it takes a recursive delete.
    fs::create_directories(abandoned / "inner");
    PutEmptyFile(abandoned / ".lock");
    PutEmptyFile(abandoned / "inner" / "libmodule.so");
    struct Kept {
        const char* Why;
        fs::path Path;
    };
    // This folder is unprefixed but has an unheld lock. The link kept[3] points at it, so
    // following links would make the link look abandoned.
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere);
    PutEmptyFile(elsewhere / ".lock");
    const Kept kept[] = {
        {"still being made: no lock file yet", root / "autorun-Xy34Zw"},
        {"another program's name", root / "other-Ab12Cd"},
        {"a name of another length", root / "autorun-Ab12Cd9"},
        {"a link, even to an abandoned-looking folder", root / "autorun-Link01"},
        {"a file", root / "autorun-File01"},
    };
    fs::create_directories(kept[0].Path);
    fs::create_directories(kept[1].Path);
    PutEmptyFile(kept[1].Path / ".lock");
    fs::create_directories(kept[2].Path);
    PutEmptyFile(kept[2].Path / ".lock");
    fs::create_directory_symlink(elsewhere, kept[3].Path);
    PutEmptyFile(kept[4].Path);

    // The root is given with a trailing slash here and without one further down, so both spellings
    // must work. Of all the prefixed entries, only the abandoned folder is counted.
    EXPECT_EQ(platform::RemoveAbandonedFolders(root.string() + "/", "autorun-"), 1);
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_TRUE(fs::exists(fs::path(live.Path()) / ".lock")) << "the folder of a running program was touched";
    for (const Kept& k : kept)
        EXPECT_TRUE(fs::exists(fs::symlink_status(k.Path))) << k.Why;
    EXPECT_TRUE(fs::exists(elsewhere / ".lock"));

    // The short-lived folder made and destroyed in the inner scope leaves nothing for the second
    // scan to count, and the live folder survives that scan.
    const std::string path = live.Path();
    { platform::TPrivateFolder gone(root.string(), "autorun-"); }
    EXPECT_EQ(platform::RemoveAbandonedFolders(root.string(), "autorun-"), 0);
    EXPECT_TRUE(fs::exists(path));
}

TEST(PrivateFolder, PlacesAreTheTemporaryRuntimeAndCacheFolders)
{
    struct Case {
        std::optional<std::string> Tmp, Runtime, Cache, Home;
        std::vector<std::string> Places;
    };
    // Row 1: the trailing slash of TMPDIR is dropped and the other variables are used as given.
    // Row 2: unset variables fall back to /tmp and $HOME/.cache, with no runtime entry. Row 3:
    // empty values count as unset, and "/h/" gives "/h/.cache". Row 4: without HOME, only /tmp is
    // left.
    const Case cases[] = {
        {"/t/", "/run/user/7", "/c", "/h", {"/t", "/run/user/7", "/c"}},
        {std::nullopt, std::nullopt, std::nullopt, "/h", {"/tmp", "/h/.cache"}},
        {"", "", "", "/h/", {"/tmp", "/h/.cache"}},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, {"/tmp"}},
    };
    for (const Case& c : cases) {
        // All four are destroyed at the end of each iteration, so each case starts from the
        // environment the test began with.
        ScopedVariable tmp("TMPDIR", c.Tmp), runtime("XDG_RUNTIME_DIR", c.Runtime), cache("XDG_CACHE_HOME", c.Cache),
            home("HOME", c.Home);
        EXPECT_EQ(platform::PrivateFolderPlaces(), c.Places);
    }
}

TEST(PrivateFolder, AFolderMountedNoexecAllowsNoPrograms)
{
    QTemporaryDir ordinary;
    EXPECT_TRUE(platform::AllowsPrograms(ordinary.path().toStdString()));
    // A path that does not exist counts as not allowing programs.
    EXPECT_FALSE(platform::AllowsPrograms(ordinary.path().toStdString() + "/missing"));
    MountedFolder noexec("noexec,size=64m");
    if (!noexec.Mounted())
        GTEST_SKIP() << noexec.Reason();
    EXPECT_FALSE(platform::AllowsPrograms(noexec.Path()));
}

}  // namespace
