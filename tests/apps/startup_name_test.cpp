// What the program bodies decide from the name they were started under.
#include "apps/StartupName.h"

#include <gtest/gtest.h>

namespace {

TEST(StartupName, TheFileNameAloneChoosesWhatTheProgramDoes)
{
    const struct {
        const char* argv0;
        StartupMode mode;
        bool player;
    } cases[] = {
        {"/opt/pelldrin/Pelldrin.exe", StartupMode::Designer, false},
        {"PELLDRIN.EXE", StartupMode::Designer, false},
        {"/media/cdrom/autorun.exe", StartupMode::Player, true},
        {"C:\\Disc\\AutoRun.EXE", StartupMode::Player, true},
        {"./autorun.exe", StartupMode::Player, true},
        {"/media/cdrom/autorun", StartupMode::None, false},
        {"/autorun.exe/Vessaro.exe", StartupMode::None, false},
        {"autorun.exe.bak", StartupMode::None, false},
        {"", StartupMode::None, false},
        {nullptr, StartupMode::None, false},
    };
    for (const auto& c : cases) {
        const char* shown = c.argv0 ? c.argv0 : "(none)";
        EXPECT_EQ(DesignerModeFor(c.argv0), c.mode) << shown;
        EXPECT_EQ(IsPlayerName(c.argv0), c.player) << shown;
    }
}

}  // namespace
