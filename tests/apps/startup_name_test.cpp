// What the program bodies decide from the name of the file they run from.
#include "apps/StartupName.h"

#include <gtest/gtest.h>

namespace {

TEST(StartupName, TheFileNameAloneChoosesWhatTheProgramDoes)
{
    const struct {
        const char* File;
        StartupMode Mode;
        bool Player;
    } cases[] = {
        {"/usr/local/lib/pelldrin/Pelldrin.exe", StartupMode::Designer, false},
        {"PELLDRIN.EXE", StartupMode::Designer, false},
        {"/media/cdrom/autorun.exe", StartupMode::Player, true},
        {"C:\\Disc\\AutoRun.EXE", StartupMode::Player, true},
        {"/media/cdrom/autorun", StartupMode::None, false},
        {"/autorun.exe/Vessaro.exe", StartupMode::None, false},
        {"/usr/local/bin/pelldrin", StartupMode::None, false},
        {"autorun.exe.bak", StartupMode::None, false},
        {"/opt/Menü 日本/", StartupMode::None, false},
        {"", StartupMode::None, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesignerModeFor(c.File), c.Mode) << c.File;
        EXPECT_EQ(IsPlayerName(c.File), c.Player) << c.File;
    }
}

}  // namespace
