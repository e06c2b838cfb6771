#include "apps/StartupName.h"

#include <algorithm>
#include <cctype>

std::string ExecutableFileName(const char* argv0)
{
    std::string path = argv0 ? argv0 : "";
    auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

static std::string Upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

StartupMode DesignerModeFor(const char* argv0)
{
    const std::string name = Upper(ExecutableFileName(argv0));
    if (name == "PELLDRIN.EXE")
        return StartupMode::Designer;
    if (name == "AUTORUN.EXE")
        return StartupMode::Player;
    return StartupMode::None;
}

bool IsPlayerName(const char* argv0) { return Upper(ExecutableFileName(argv0)) == "AUTORUN.EXE"; }
