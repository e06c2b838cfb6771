#pragma once
// The designer's small file and folder routines that saving, opening, building, the appended
// archive and the template library share. Paths are in the system's form (backslashes); every
// file access goes through the platform layer.
#include "classlib/Strings.h"

class IDesignerState;
class QWidget;

// Deletes a file, or a folder with its content, without asking. Links are removed, never entered;
// an empty path or a file-system root is refused. True when something was there and is gone.
bool DeletePathSilently(const AnsiString& path);

// Creates a folder and every missing parent. A path without a drive stays without one.
void ForceFolder(const AnsiString& path);

// The 1-based position of the last occurrence of `part` in `text`; 0 when there is none.
int LastPos(const AnsiString& part, const AnsiString& text);

// Deletes a folder's content recursively, keeping files that are in use, then removes the folder
// when it is empty. Once a file in use has been met, no later sub-folder of that folder is
// entered. Links are deleted as entries and never followed; an empty path or a root is refused.
void DeleteFolderTree(const AnsiString& folder);

// True when the file exists and cannot be opened for exclusive reading and writing.
bool IsFileInUse(const AnsiString& path);

// Copies a file through memory, replacing the target; the copy has the source's read, write and
// execute bits. Raises the file errors of the platform layer.
void CopyFileTo(const AnsiString& source, const AnsiString& target);

// The path without its folder part: the text after the last "\", "/" or ":".
AnsiString FileNameOnly(const AnsiString& path);

// True when the path lies inside the open project's folder (or is it), compared as canonical paths
// component by component: a sibling folder whose name begins with the project's name is outside.
bool IsInProjectFolder(const IDesignerState& state, const AnsiString& path);

// Empties `names`, then adds the name of every entry of `folder` that is not a folder, in the
// listing's order (sorted by upper-cased name).
void ListFiles(const AnsiString& folder, TStrings& names);

// Appends the name of every sub-folder of `folder` (links to folders are not folders).
void ListSubfolders(const AnsiString& folder, TStrings& names);

// The folder dialog through the dialog service: `folder` is where it starts (the nearest folder
// above it that exists, when it does not) and, on a true result, the chosen folder without trailing separators. Mode "0" may create folders, mode "1" shows
// file-system folders only; the service shows both the same way. The owner and root are not used
// by the service.
bool BrowseForFolder(QWidget* owner, const AnsiString& title, const AnsiString& mode, AnsiString& folder,
                     const AnsiString& rootFolder);

// The text with every CR LF pair removed, repeated until none is left.
void StripLineBreaks(const AnsiString& text, AnsiString& result);
