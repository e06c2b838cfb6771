#include "apps/StartupName.h"

#include <algorithm>
#include <cctype>

std::string ExecutableFileName(const std::string& programFile)
{
    const auto slash = programFile.find_last_of("/\\");
    return slash == std::string::npos ? programFile : programFile.substr(slash + 1);
}

static std::string Upper(std::string s)
{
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
