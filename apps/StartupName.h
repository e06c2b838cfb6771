#pragma once
// How both programs read their own file name at start-up.
#include <string>

enum class StartupMode { Designer, Player, None };

// The file name part of a program file's path, without folder.
std::string ExecutableFileName(const std::string& programFile);
// "Pelldrin.exe" designs, "autorun.exe" plays; any other name does nothing. Compared without case.
StartupMode DesignerModeFor(const std::string& programFile);
// The player compares its name upper-cased with "AUTORUN.EXE".
bool IsPlayerName(const std::string& programFile);
