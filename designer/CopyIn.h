#pragma once
// Project references and the copy-in rule. Pages, objects and list items refer to files and
// folders of the project folder by their path relative to it, beginning with a backslash; a file
// chosen outside the project folder is copied into a folder of it first, with the user's consent.
#include <optional>

#include "classlib/Strings.h"

class TCopyFileForm;

// The reference of a path inside the project folder: the path without the folder's first
// characters, with backslashes ("\pics\a.jpg"; "" for the folder itself).
AnsiString ProjectReference(const AnsiString& path, const AnsiString& projectFolder);
// True when the path lies inside the project folder (or is it), whole folder names compared.
bool IsInsideProject(const AnsiString& path, const AnsiString& projectFolder);

// The copy-in rule for a chosen file: its reference when it lies inside the project folder;
// otherwise, after "File not In CdRom Directory, copy it?" is answered OK and a folder of the
// project is chosen in the folder picker, the reference of its copy there. A file of that name
// with the same bytes is used as it is; one with other bytes is replaced only when the user says
// so, or the copy takes a free name ("readme (2).txt") when the user asks for that. Nothing, with
// nothing written, when the user declines at any step or the picker is accepted without a folder;
// a copy that fails shows the error box and gives nothing.
std::optional<AnsiString> CopyIntoProject(const AnsiString& chosenFile, const AnsiString& projectFolder,
                                          TCopyFileForm& folderPicker);

// The copy-in rule for a chosen folder: its full path when it lies inside the project folder;
// otherwise, after "Folder not In CdRom Directory, copy it?" is answered OK and a folder of the
// project is chosen in the folder picker, the full path of its copy there, made under the chosen
// folder's own name with every file and folder it holds (links are not followed). Where a folder of
// that name exists, its files of the same bytes stay; files it holds with other bytes are replaced
// only when the user says so, or the copy goes to a free name ("Slides (2)") when the user asks for
// that. A folder that holds the project folder is refused with a message. Nothing, with nothing
// left written, when the user declines at any step or the copy fails (the error box names the file).
std::optional<AnsiString> CopyFolderIntoProject(const AnsiString& chosenFolder, const AnsiString& projectFolder,
                                                TCopyFileForm& folderPicker);
