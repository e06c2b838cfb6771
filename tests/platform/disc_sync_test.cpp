#include "platform/DiscSync.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

void WriteText(const fs::path& path, const char* text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

// The save's own files are flushed, a file alone or a folder's files and names; what is no regular
// file in the folder (a link, a folder) is passed over, and a path that is not there is refused.
TEST(DiscSync, FlushesAFileOrTheFilesOfAFolderAndRefusesWhatIsNotThere)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const fs::path folder = fs::path(tmp.path().toStdString()) / "AutoRunSrc~new~abc123";
    fs::create_directories(folder / "inner");
    WriteText(folder / "autorun.bin", "project");
    WriteText(folder / "MainPage", "page");
    fs::create_symlink(folder / "gone", folder / "dangling");

    struct Case {
        const char* what;
        fs::path path;
        bool flushed;
    };
    const Case cases[] = {
        {"a folder of files, a folder and a dangling link", folder, true},
        {"a file", folder / "MainPage", true},
        {"an empty folder", folder / "inner", true},
        {"a path that is not there", folder / "missing", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::DiscSync().SyncWritten(c.path.string()), c.flushed) << c.what;
}
