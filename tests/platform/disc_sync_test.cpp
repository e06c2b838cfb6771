#include "platform/DiscSync.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

void WriteText(const fs::path& path, const char* text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

// The save's own files are flushed, each by its name in its folder, with the folder's names; a
// name that is no file there, a link among them (never followed), or a folder that is not there is
// refused. A file alone and a folder alone are flushed too.
TEST(DiscSync, FlushesTheNamedFilesOfAFolderAndRefusesWhatIsNotThere)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const fs::path folder = fs::path(tmp.path().toStdString()) / "AutoRunSrc~new~abc123";
    fs::create_directories(folder / "inner");
    WriteText(folder / "autorun.bin", "project");
    WriteText(folder / "MainPage", "page");
    fs::create_symlink(folder / "MainPage", folder / "link");

    struct Case {
        const char* what;
        fs::path folder;
        std::vector<std::string> names;
        bool flushed;
    };
    const Case cases[] = {
        {"two files", folder, {"autorun.bin", "MainPage"}, true},
        {"no file: the folder's names alone", folder, {}, true},
        {"a name that is not there", folder, {"autorun.bin", "missing"}, false},
        {"a link to a file", folder, {"link"}, false},
        {"a folder that is not there", folder / "missing", {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::DiscSync().SyncFilesIn(c.folder.string(), c.names), c.flushed) << c.what;
    EXPECT_TRUE(platform::DiscSync().SyncWritten((folder / "MainPage").string()));
    EXPECT_FALSE(platform::DiscSync().SyncWritten((folder / "missing").string()));
    EXPECT_TRUE(platform::DiscSync().SyncFolder((folder / "inner").string()));
}
