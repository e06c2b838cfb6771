// Where the designer keeps its lock, working pages and settings when its own folder cannot take
// them: the user's state and settings folders, one place per program folder, so that two designers
// started from one folder still find each other.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <unistd.h>

#include "designer/DesignerSession.h"
#include "platform/Files.h"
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

}  // namespace
}  // namespace work_folder_test
