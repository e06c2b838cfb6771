// Paths named to the user, and folders kept by the program, come in the host's one form whatever
// mix of separators the code computed them with.
#include "platform/ShownPath.h"

#include <gtest/gtest.h>

TEST(ShownPath, EverySeparatorIsTheHosts)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/home/u/cd\\AutoRunSrc\\autorun.bin", "/home/u/cd/AutoRunSrc/autorun.bin"},
        {"\\AutoRunSrc\\autorun.bin", "/AutoRunSrc/autorun.bin"},
        {"/already/host", "/already/host"},
        {"relative\\name.txt", "relative/name.txt"},
        {"", ""},
    };
    for (const auto& [path, shown] : cases)
        EXPECT_EQ(platform::ShownPath(path), shown) << path;
}

TEST(FolderPath, KeepsNoTrailingSeparatorButTheRootsOwn)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/home/u/cd\\", "/home/u/cd"}, {"/home/u\\cd//", "/home/u/cd"}, {"\\home\\u\\cd", "/home/u/cd"},
        {"/", "/"},                     {"\\", "/"},                     {"", ""},
    };
    for (const auto& [folder, kept] : cases)
        EXPECT_EQ(platform::FolderPath(folder), kept) << folder;
}
