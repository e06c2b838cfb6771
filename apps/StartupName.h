#pragma once
// How both programs read their own file name at start-up.
#include <string>
#include <vector>

enum class StartupMode { Designer, Player, None };

// The file name part of argv[0], without folder.
std::string ExecutableFileName(const char* argv0);
// "Pelldrin.exe" designs, "autorun.exe" plays; any other name does nothing. Compared without case.
StartupMode DesignerModeFor(const char* argv0);
// The player compares its name upper-cased with "AUTORUN.EXE".
bool IsPlayerName(const char* argv0);

// The designer's install-mode switch: it only packs its own templates and sample projects, then ends.
inline const std::string kInstallModeSwitch = "prepareprepareprepare5316";
// True when any argument after the program's name, lower-cased, equals the install-mode switch.
bool IsInstallMode(const std::vector<std::string>& arguments);
