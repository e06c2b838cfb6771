// Where the designer keeps its lock, working pages and settings when its own folder cannot take
// them: the user's state and settings folders, one place per program folder, so that two designers
// started from one folder still find each other.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "designer/DesignerSession.h"
#include "platform/Files.h"
#include "platform/UserFolders.h"
#include "tests/support/BindMount.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestApp.h"

namespace work_folder_test {
namespace {

namespace fs = std::filesystem;
using Claim = TDesignerSession::TWorkClaim;

std::vector<std::string> NamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

struct WorkFolderFixture : ::testing::Test {
    void SetUp() override
    {
        TestAppWithObjects();
        ASSERT_TRUE(dir.isValid());
        fs::create_directories(app);
        platform::WriteFileBytes(app + "/Pelldrin.ini", "[Start]\r\nDefaultPath=" + shipped + "\r\n");
    }
    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }

    QTemporaryDir dir;
    const std::string app = Path("Program Men\xc3\xbc");
    const std::string shipped = Path("shipped project");
    const std::string state = Path("state");
    const std::string config = Path("config");
};

TEST_F(WorkFolderFixture, AProgramFolderTheUserCannotWriteSendsTheDesignersFilesToTheUsersFolders)
{
    const BindMount readOnly(app, true);
    if (!readOnly.Reason().empty())
        GTEST_SKIP() << readOnly.Reason();
    const std::string data = Path("data");
    const ScopedEnvironment env({{"XDG_STATE_HOME", state}, {"XDG_CONFIG_HOME", config}, {"XDG_DATA_HOME", data}});
    const auto installed = NamesIn(app);
    const std::string own = Path("own project");
    {
        TDesignerSession first(app);
        ASSERT_EQ(first.ClaimWorkFolder(), Claim::Held) << first.WorkFolderError();
        const std::string work = platform::HostPath(first.WorkFolder());
        EXPECT_EQ(fs::path(work).parent_path().parent_path(), fs::path(state) / "Pelldrin") << work;
        EXPECT_EQ(fs::path(work).filename(), "Temp");
        EXPECT_TRUE(fs::exists(fs::path(work).parent_path() / "Pelldrin.lock"));
        EXPECT_EQ(platform::HostPath(first.SettingsFile()), config + "/Pelldrin/Pelldrin.ini");
        // The user's templates go to the user's data folder, the shipped ones are read where they are.
        EXPECT_EQ(first.TemplatePlaces().Shared, app);
        EXPECT_EQ(platform::HostPath(first.TemplatePlaces().Own), data + "/Pelldrin");
        // Without settings of the user's own yet, those shipped beside the program are read.
        first.LoadSettings();
        EXPECT_EQ(first.ProjectFolder(), shipped);
        first.SetProjectFolder(own);
        first.SaveSettings();
        EXPECT_TRUE(fs::exists(config + "/Pelldrin/Pelldrin.ini"));

        // A second designer from the same folder, also through a link to it, finds the first.
        const std::string link = Path("link to the program");
        fs::create_directory_symlink(app, link);
        for (const std::string& from : {app, link}) {
            TDesignerSession second(from);
            EXPECT_EQ(second.ClaimWorkFolder(), Claim::HeldElsewhere) << from;
            EXPECT_EQ(platform::HostPath(second.WorkFolder()), work) << from;
        }
        // Another program folder is another designer's.
        const std::string other = Path("other program");
        fs::create_directories(other);
        const BindMount otherReadOnly(other, true);
        TDesignerSession elsewhere(other);
        EXPECT_EQ(elsewhere.ClaimWorkFolder(), Claim::Held);
        EXPECT_NE(platform::HostPath(elsewhere.WorkFolder()), work);
    }
    // The user's own settings from then on.
    TDesignerSession next(app);
    ASSERT_EQ(next.ClaimWorkFolder(), Claim::Held);
    next.LoadSettings();
    EXPECT_EQ(next.ProjectFolder(), own);
    EXPECT_EQ(NamesIn(app), installed) << "the program folder was written";
}

// A system account whose home cannot be made (such as "/nonexistent") and that has no runtime
// folder: the designer's files go to a folder of the user's own in the temporary folder, the
// settings beside its lock; where not even that can be had, the designer says where it tried.
TEST_F(WorkFolderFixture, WithoutAHomeTheTemporaryFolderTakesTheDesignersFiles)
{
    const BindMount readOnly(app, true);
    if (!readOnly.Reason().empty())
        GTEST_SKIP() << readOnly.Reason();
    const std::string temp = Path("temp");
    fs::create_directories(temp);
    const ScopedEnvironment env({{"XDG_STATE_HOME", std::nullopt},
                                 {"XDG_CONFIG_HOME", std::nullopt},
                                 {"XDG_RUNTIME_DIR", std::nullopt},
                                 {"HOME", app + "/nonexistent"},
                                 {"TMPDIR", temp}});
    {
        TDesignerSession first(app);
        ASSERT_EQ(first.ClaimWorkFolder(), Claim::Held) << first.WorkFolderError();
        const fs::path work = platform::HostPath(first.WorkFolder());
        const fs::path own = fs::path(temp) / ("Pelldrin-" + std::to_string(::geteuid()));
        EXPECT_EQ(work.parent_path().parent_path().parent_path(), own) << work;
        EXPECT_EQ(fs::status(own).permissions() & fs::perms::all, fs::perms::owner_all);
        EXPECT_EQ(fs::path(platform::HostPath(first.SettingsFile())), work.parent_path() / "Pelldrin.ini");
        first.SaveSettings();
        EXPECT_TRUE(fs::exists(work.parent_path() / "Pelldrin.ini"));
        TDesignerSession second(app);
        EXPECT_EQ(second.ClaimWorkFolder(), Claim::HeldElsewhere);
    }
    // Another user's folder under that name is not taken.
    fs::remove_all(temp);
    fs::create_directories(fs::path(temp) / ("Pelldrin-" + std::to_string(::geteuid())));
    ASSERT_EQ(::chown((fs::path(temp) / ("Pelldrin-" + std::to_string(::geteuid()))).c_str(), ::geteuid() + 1, 0), 0);
    TDesignerSession refused(app);
    EXPECT_EQ(refused.ClaimWorkFolder(), Claim::NoPlace);
    const std::string why = refused.WorkFolderError();
    EXPECT_NE(why.find("\"" + app + "\": Read-only file system"), std::string::npos) << why;
    EXPECT_NE(why.find("\"" + app + "/nonexistent/.local/state/Pelldrin/"), std::string::npos) << why;
}

// With no place at all for its files (the program folder read-only, no state or runtime folder
// that can be made), the refusal names every folder tried and why, the user's own folder of the
// temporary folder too; that folder is used only when it is the user's own plain folder, its mode
// mended to 0700 when others could enter it.
TEST_F(WorkFolderFixture, WithNoPlaceTheRefusalNamesEveryFolderTriedAndWhy)
{
    const BindMount readOnly(app, true);
    if (!readOnly.Reason().empty())
        GTEST_SKIP() << readOnly.Reason();
    const std::string temp = Path("Projekt Men\xc3\xbc \xe6\x97\xa5 temp");
    const std::string own = temp + "/Pelldrin-" + std::to_string(::geteuid());
    const ScopedEnvironment env({{"XDG_STATE_HOME", std::nullopt},
                                 {"XDG_CONFIG_HOME", std::nullopt},
                                 {"XDG_RUNTIME_DIR", app + "/run"},
                                 {"HOME", app + "/nonexistent"},
                                 {"TMPDIR", temp}});
    struct Case {
        const char* what;
        std::function<void()> make;  // puts what stands under the user's folder's name
        const char* why;             // said after its name; empty: the folder is used
        bool asRoot = false;         // another account can be made the owner only by root
    };
    const Case cases[] = {
        {"a folder another account made",
         [&] {
             fs::create_directories(own);
             fs::permissions(own, fs::perms::all);
             ASSERT_EQ(::chown(own.c_str(), ::geteuid() + 1, 0), 0);
         },
         "made by another account", true},
        {"a link to a folder of the user's own",
         [&] {
             fs::create_directories(temp + "/elsewhere");
             fs::permissions(temp + "/elsewhere", fs::perms::owner_all);
             fs::create_directory_symlink(temp + "/elsewhere", own);
         },
         "a link"},
        {"a file", [&] { platform::WriteFileBytes(own, "not a folder"); }, "not a folder"},
        {"a temporary folder that is a file",
         [&] {
             fs::remove(temp);
             platform::WriteFileBytes(temp, "not a folder");
         },
         "cannot be made: Not a directory"},
        {"a folder of the user's own that others may enter", [&] {
             fs::create_directories(own);
             fs::permissions(own, fs::perms::all);
         },
         ""},
        {"a folder of the user's own that only its owner may read", [&] {
             fs::create_directories(own);
             fs::permissions(own, fs::perms::owner_read | fs::perms::owner_exec);
         },
         ""},
    };
    std::string notRun;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.asRoot && ::geteuid() != 0) {
            notRun += std::string(" ") + c.what + ";";
            continue;
        }
        fs::remove_all(temp);
        fs::create_directories(temp);
        c.make();
        TDesignerSession session(app);
        const Claim claim = session.ClaimWorkFolder();
        const std::string why = session.WorkFolderError();
        if (*c.why == '\0') {
            ASSERT_EQ(claim, Claim::Held) << why;
            EXPECT_EQ(fs::status(own).permissions() & fs::perms::mask, fs::perms::owner_all);
            EXPECT_EQ(fs::path(platform::HostPath(session.WorkFolder())).parent_path().parent_path().parent_path(), own);
            continue;
        }
        EXPECT_EQ(claim, Claim::NoPlace);
        // Each place with its own cause: the state and runtime folders could not be made in the
        // program folder's read-only disc.
        const std::string tag = platform::FolderTag(app);
        EXPECT_NE(why.find("\"" + app + "\": Read-only file system"), std::string::npos) << why;
        EXPECT_NE(why.find("\"" + app + "/nonexistent/.local/state/Pelldrin/" + tag + "\": cannot be made in \"" + app +
                           "\": Read-only file system"),
                  std::string::npos)
            << why;
        EXPECT_NE(why.find("\"" + app + "/run/Pelldrin/" + tag + "\": cannot be made in \"" + app +
                           "\": Read-only file system"),
                  std::string::npos)
            << why;
        EXPECT_EQ(why.find("No such file or directory"), std::string::npos) << why;
        EXPECT_NE(why.find("\"" + own + "\": " + c.why), std::string::npos) << why;
        // What another made, or what a link leads to, is left as it was.
        if (c.asRoot) {
            struct stat st {};
            ASSERT_EQ(::lstat(own.c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, ::geteuid() + 1);
            EXPECT_EQ(st.st_mode & 07777, 0777u);
        }
        EXPECT_FALSE(fs::exists(temp + "/elsewhere/Pelldrin")) << "the link was followed";
    }
    if (!notRun.empty())
        GTEST_SKIP() << "making another account the owner of a folder needs root; not run:" << notRun;
}

// The user's own folder in the temporary folder with a mode that cannot be mended (the temporary
// folder mounted read-only) is named with its mode, and not used.
TEST_F(WorkFolderFixture, AUsersFolderWhoseModeCannotBeMendedIsNamedWithItsMode)
{
    const BindMount readOnlyApp(app, true);
    if (!readOnlyApp.Reason().empty())
        GTEST_SKIP() << readOnlyApp.Reason();
    const std::string temp = Path("temp");
    const std::string own = temp + "/Pelldrin-" + std::to_string(::geteuid());
    fs::create_directories(own);
    fs::permissions(own, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    const BindMount readOnlyTemp(temp, true);
    ASSERT_EQ(readOnlyTemp.Reason(), "");
    const ScopedEnvironment env({{"XDG_STATE_HOME", std::nullopt},
                                 {"XDG_CONFIG_HOME", std::nullopt},
                                 {"XDG_RUNTIME_DIR", std::nullopt},
                                 {"HOME", app + "/nonexistent"},
                                 {"TMPDIR", temp}});
    TDesignerSession session(app);
    EXPECT_EQ(session.ClaimWorkFolder(), Claim::NoPlace);
    const std::string why = session.WorkFolderError();
    EXPECT_NE(why.find("\"" + own + "\": mode 0755, which cannot be set to 0700: Read-only file system"), std::string::npos)
        << why;
}

// The user's own folder of the temporary folder, left open to others for a while: what they put
// in it where the designer goes (the "Pelldrin" folder, the program folder's folder, its lock, its
// settings, its working pages) is never followed or used. A link, or another account's entry, is
// removed; another account's folder that holds files is not the user's to empty, and the refusal
// names it.
TEST_F(WorkFolderFixture, WhatOthersPutInTheUsersOwnFolderIsRemovedOrNamed)
{
    const BindMount readOnly(app, true);
    if (!readOnly.Reason().empty())
        GTEST_SKIP() << readOnly.Reason();
    const std::string temp = Path("Projekt Men\xc3\xbc \xe6\x97\xa5 temp");
    const std::string own = temp + "/Pelldrin-" + std::to_string(::geteuid());
    const std::string kept = own + "/Pelldrin/" + platform::FolderTag(app);
    const std::string theirs = temp + "/theirs";  // another account's folder, open to all
    const ScopedEnvironment env({{"XDG_STATE_HOME", std::nullopt},
                                 {"XDG_CONFIG_HOME", std::nullopt},
                                 {"XDG_RUNTIME_DIR", std::nullopt},
                                 {"HOME", app + "/nonexistent"},
                                 {"TMPDIR", temp}});
    const uid_t other = ::geteuid() + 1;
    const auto giveAway = [&](const std::string& path) { ASSERT_EQ(::lchown(path.c_str(), other, other), 0) << path; };
    const auto folderOfTheirs = [&](const std::string& path) {
        fs::create_directories(path);
        fs::permissions(path, fs::perms::all);
        giveAway(path);
    };
    struct Case {
        const char* what;
        std::string entry;  // where it stands
        std::function<void()> make;
        bool asRoot = false;  // another account can be made the owner only by root
        const char* why = "";  // said of the entry when the folder cannot be used; empty: it is used
    };
    const Case cases[] = {
        {"a link in place of the Pelldrin folder", own + "/Pelldrin",
         [&] { fs::create_directory_symlink(theirs, own + "/Pelldrin"); }},
        {"a link in place of the program folder's folder", kept,
         [&] {
             fs::create_directories(own + "/Pelldrin");
             fs::create_directory_symlink(theirs, kept);
         }},
        {"a link in place of the lock", kept + "/Pelldrin.lock",
         [&] {
             fs::create_directories(kept);
             fs::create_symlink(theirs + "/Pelldrin.lock", kept + "/Pelldrin.lock");
         }},
        {"a link in place of the settings", kept + "/Pelldrin.ini",
         [&] {
             fs::create_directories(kept);
             fs::create_symlink(theirs + "/Pelldrin.ini", kept + "/Pelldrin.ini");
         }},
        {"a link among the working pages", kept + "/Temp/MainPage",
         [&] {
             fs::create_directories(kept + "/Temp");
             fs::create_symlink(theirs + "/MainPage", kept + "/Temp/MainPage");
         }},
        {"another account's empty Pelldrin folder", own + "/Pelldrin", [&] { folderOfTheirs(own + "/Pelldrin"); }, true},
        {"another account's working page", kept + "/Temp/MainPage",
         [&] {
             fs::create_directories(kept + "/Temp");
             platform::WriteFileBytes(kept + "/Temp/MainPage", "theirs");
             giveAway(kept + "/Temp/MainPage");
         },
         true},
        {"another account's working folder holding a page", kept + "/Temp",
         [&] {
             folderOfTheirs(kept + "/Temp");
             platform::WriteFileBytes(kept + "/Temp/MainPage", "theirs");
             giveAway(kept + "/Temp/MainPage");
         },
         true, "cannot remove another account's \""},
    };
    std::string notRun;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.asRoot && ::geteuid() != 0) {
            notRun += std::string(" ") + c.what + ";";
            continue;
        }
        fs::remove_all(temp);
        fs::create_directories(own);
        fs::permissions(own, fs::perms::all);  // open to others for a while
        folderOfTheirs(theirs);
        c.make();
        TDesignerSession session(app);
        const Claim claim = session.ClaimWorkFolder();
        const std::string why = session.WorkFolderError();
        EXPECT_EQ(fs::status(own).permissions() & fs::perms::mask, fs::perms::owner_all);
        EXPECT_TRUE(fs::is_empty(theirs)) << "their folder was written through a link";
        if (*c.why != '\0') {
            EXPECT_EQ(claim, Claim::NoPlace);
            EXPECT_NE(why.find("\"" + own + "\": " + c.why + c.entry + "\": Directory not empty"), std::string::npos)
                << why;
            EXPECT_EQ(platform::ReadFileBytes(kept + "/Temp/MainPage"), "theirs") << "their file was deleted";
            continue;
        }
        ASSERT_EQ(claim, Claim::Held) << why;
        EXPECT_EQ(platform::HostPath(session.WorkFolder()), kept + "/Temp");
        EXPECT_TRUE(fs::exists(kept + "/Pelldrin.lock"));
        // Whatever stands there now is the user's own and no link.
        struct stat st {};
        if (::lstat(c.entry.c_str(), &st) == 0) {
            EXPECT_FALSE(S_ISLNK(st.st_mode)) << c.entry;
            EXPECT_EQ(st.st_uid, ::geteuid()) << c.entry;
        }
        session.SaveSettings();
        EXPECT_TRUE(fs::is_empty(theirs)) << "their folder was written through a link";
    }
    if (!notRun.empty())
        GTEST_SKIP() << "making another account the owner of a file needs root; not run:" << notRun;
}

}  // namespace
}  // namespace work_folder_test
