#pragma once
// The project's own face on a built "autorun.exe": icon images from an icon file the user chose
// and the version texts FileDescription, CompanyName and LegalCopyright from the project settings,
// written into the resource block (platform/ExeResources.h) of the copy's bytes, held in memory
// until the build writes them once. Failures change nothing and report nothing, as building
// expects, but for an icon file too large to be one.
#include <string>

#include "classlib/Strings.h"

class IDesignerSession;
class TIcon;

// A version text has room for 99 characters besides its zero.
constexpr int kVersionTextLength = 99;

// Writes the icon file's images of 48, 32, 24 and 16 pixels as icon resources 1 to 8 of language 0
// into the executable's bytes `exe`, each id taking the first width of its row that the file holds
// (the last image of a width wins). Only the first 16 directory entries are read. False, with the
// bytes unchanged, when the icon file cannot be read, when its count, an offset or a size runs past
// the file, or when the images do not fit the executable's block; true otherwise, also when no
// image of those widths was found. An icon file larger than an icon file may be is not read:
// EFileTooLarge names it, and the build stops with that message.
bool ReplaceExeIcon(const AnsiString& iconPath, std::string& exe);

// Overwrites the value of `key` in every translation the executable's version resource lists
// (never past the value's slot) and stores the result as version resource 1 in the user's default
// language, in the executable's bytes `exe`. Does nothing when they hold no version resource or
// the result does not fit.
void SetExeVersionString(std::string& exe, const AnsiString& key, const std::u16string& text);

// The text padded with blanks, or cut, to 99 characters, in wide characters through the ANSI code
// page.
std::u16string PadVersionString(const AnsiString& text);

// The executable information dialog's test of Edit1 on OK or on leaving an edit box: an empty
// text (no icon file) or an existing file is accepted; anything else is refused with "This File
// Exits!".
bool ExeIconPathAccepted(const AnsiString& iconPath);

// The command "Executable File Infomation": shows the dialog filled from the project settings and
// the designer's icon file; on OK the settings take its icon and texts as typed and the icon file
// becomes Edit1 trimmed. The project is not marked modified.
void ExeFilesSetting1Click(IDesignerSession& session);
