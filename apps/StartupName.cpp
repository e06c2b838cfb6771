/*
 * Decides each program's start-up mode from its file's path. The name after the last slash or
 * backslash is upper-cased and compared with "PELLDRIN.EXE" and "AUTORUN.EXE". For any other name,
 * it builds the stderr line, with control characters in the path shown as "?".
 */
#include "apps/StartupName.h"

#include <algorithm>
#include <cctype>

std::string ExecutableFileName(const std::string& programFile)
{
    // Either separator counts, so "C:\menus\Autorun.exe" gives "Autorun.exe". A path with neither
    // separator is returned whole.
    const auto slash = programFile.find_last_of("/\\");
    return slash == std::string::npos ? programFile : programFile.substr(slash + 1);
}

static std::string Upper(std::string s)
{
    // The cast to unsigned char keeps toupper defined for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

StartupMode DesignerModeFor(const std::string& programFile)
{
    const std::string name = Upper(ExecutableFileName(programFile));
    if (name == "PELLDRIN.EXE")
        return StartupMode::Designer;
    if (name == "AUTORUN.EXE")
        return StartupMode::Player;
    return StartupMode::None;
}

bool IsPlayerName(const std::string& programFile) { return Upper(ExecutableFileName(programFile)) == "AUTORUN.EXE"; }

// The file's path as one line: a control character in a name would break it.
static std::string OneLine(std::string path)
{
    // "a\nb.exe" prints as "a?b.exe".
    std::replace_if(path.begin(), path.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }, '?');
    return path;
}

std::string DesignerOtherNameLine(const std::string& programFile)
{
    return "\"" + OneLine(programFile) + "\" does nothing under the name \"" + OneLine(ExecutableFileName(programFile)) +
           "\": it designs menus as \"Pelldrin.exe\" and plays the menu beside it as \"autorun.exe\"\n";
}

std::string PlayerOtherNameLine(const std::string& programFile)
{
    return "\"" + OneLine(programFile) + "\" does nothing under the name \"" + OneLine(ExecutableFileName(programFile)) +
           "\": it plays the menu beside it only as \"autorun.exe\"\n";
}
