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

// The one line a program under any other name writes to standard error before it ends: that it does
// nothing under its file's name, and the names it answers to.
std::string DesignerOtherNameLine(const std::string& programFile);
std::string PlayerOtherNameLine(const std::string& programFile);
