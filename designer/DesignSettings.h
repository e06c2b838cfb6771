#pragma once
// The designer's options and its settings file AppFolder + "\Pelldrin.ini": the grid, the design
// switches, the colours of the design area and of the selection handles, the last project folder,
// the icon of built executables and up to twenty recent project folders.
#include "classlib/Colors.h"
#include "classlib/Strings.h"

// The grid dialog's range. Snapping, pasting and the factory divide by the steps, so a step read
// from the file is held to it too.
constexpr int kMinGridStep = 2;
constexpr int kMaxGridStep = 99;
constexpr int kMaxRecentFolders = 20;

struct TDesignOptions {
    int DesignGridX = 8;
    int DesignGridY = 8;
    bool OptionDisplayGrid = false;
    bool OptionSnaptoGrid = false;
    bool OptionKeepInForm = false;
    bool OptionDesignSound = false;
    bool OptionDesignHint = false;
    bool OptionShowWhatsNew = true;
    TColor OptionBackColor = clInfoBk;  // $FF000018, the system info-tip colour
    TColor OptionGridColor = clRed;
    TColor MoverNormalColor = clRed;
    TColor MoverMultiColor = clRed;
    TColor MoverLockColor = clRed;
};

// Everything the settings file holds.
struct TDesignSettings {
    TDesignOptions Options;
    AnsiString ProjectFolder;    // Start/DefaultPath
    AnsiString ExeFileIconPath;  // ExeFile/ExeFileIcon
    TStrings RecentFolders;      // FileList/File0..File19, existing folders only, in key order
};

// A grid step as the designer uses it: held to 2..99.
int HeldGridStep(int step);

// Reads the file; a missing file or key gives the defaults, with DefaultPath defaulting to
// appFolder + "\CDROM". Recent folders that are empty or no longer exist are dropped.
TDesignSettings LoadSettings(const AnsiString& path, const AnsiString& appFolder);

// Puts projectFolder first in the recent folders (removing other entries equal to it, ignoring
// case) and writes every setting, the first twenty recent folders as File0 ... File19.
void SaveSettings(const AnsiString& path, TDesignSettings& settings);

// The Reopen menu's caption for recent folder i: i + ": " + folder.
AnsiString ReopenCaption(int index, const AnsiString& folder);
