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

// Under another name each program says so in one line, naming its file, the name it went by and the
// names it answers to.
TEST(StartupName, UnderAnotherNameEachProgramSaysSoInOneLine)
{
    const struct {
        const char* File;
        const char* Designer;
        const char* Player;
    } cases[] = {
        {"/usr/local/bin/pelldrin",
         "\"/usr/local/bin/pelldrin\" does nothing under the name \"pelldrin\": it designs menus as "
         "\"Pelldrin.exe\" and plays the menu beside it as \"autorun.exe\"\n",
         "\"/usr/local/bin/pelldrin\" does nothing under the name \"pelldrin\": it plays the menu beside it "
         "only as \"autorun.exe\"\n"},
        {"/opt/Menü 日本/Vessaro.exe",
         "\"/opt/Menü 日本/Vessaro.exe\" does nothing under the name \"Vessaro.exe\": it designs menus as "
         "\"Pelldrin.exe\" and plays the menu beside it as \"autorun.exe\"\n",
         "\"/opt/Menü 日本/Vessaro.exe\" does nothing under the name \"Vessaro.exe\": it plays the menu beside it "
         "only as \"autorun.exe\"\n"},
        // A name that holds line breaks still makes one line.
        {"/tmp/two\nlines\r\t",
         "\"/tmp/two?lines??\" does nothing under the name \"two?lines??\": it designs menus as "
         "\"Pelldrin.exe\" and plays the menu beside it as \"autorun.exe\"\n",
         "\"/tmp/two?lines??\" does nothing under the name \"two?lines??\": it plays the menu beside it only "
         "as \"autorun.exe\"\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesignerOtherNameLine(c.File), c.Designer);
        EXPECT_EQ(PlayerOtherNameLine(c.File), c.Player);
    }
}

}  // namespace
