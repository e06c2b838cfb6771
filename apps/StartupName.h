#pragma once
// How both programs read their own file name at start-up.
#include <string>

enum class StartupMode { Designer, Player, None };

// The file name part of argv[0], without folder.
std::string ExecutableFileName(const char* argv0);
// "Pelldrin.exe" designs, "autorun.exe" plays; any other name does nothing. Compared without case.
StartupMode DesignerModeFor(const char* argv0);
// The player compares its name upper-cased with "AUTORUN.EXE".
bool IsPlayerName(const char* argv0);
