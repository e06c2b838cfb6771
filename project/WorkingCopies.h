#pragma once
// What the designer knows of each page's working copy, so that one taken away while it runs (its
// working folder tidied away by a clean-up or a disc tool) is made again from the saved project,
// where the project still holds just what that copy held: a page as it was last saved or opened.
// A working copy that held more (changes made since the last save, a page not saved yet) cannot be
// made again, and the page stays gone; its reader names it.
#include <string_view>
#include <vector>

#include "classlib/Strings.h"
#include "project/PageRecord.h"

class IDesignerState;
class IDesignerSession;

// Notes that the page's working copy now holds `bytes`. Every writer of a working copy calls it: a
// working copy written without a note would be taken for the one noted before.
void NoteWorkingCopy(A_CForm& page, std::string_view bytes);
// The same for the open project's page whose TabName is `tabName`, when there is one.
void NoteWorkingCopy(IDesignerState& state, const AnsiString& tabName, std::string_view bytes);
// Notes that the page's working copy, written since `before` was noted, holds the same page as the
// copies noted then, in other bytes: its design form was read whole from one of them and not
// edited since.
void NoteSamePage(A_CForm& page, const std::vector<AnsiString>& before);

// Makes the page's working copy again when nothing at all (not even a link) is under its name in
// the working folder:
// from the project's page file in "AutoRunSrc", or else in the single executable "autorun.exe",
// when that file holds the very bytes of a copy noted for the page (an empty copy needs no file).
// True when a working copy is there afterwards, found or made; false when something else stands
// under its name or none can be made. Raises the file errors of the platform layer when one cannot
// be written.
bool RestoreWorkingCopy(IDesignerSession& session, A_CForm& page);

// RestoreWorkingCopy for every page, before a save. A page whose working copy went with changes
// since the project was last saved, which the project folder still holds as last saved, would keep
// every save from going through, and so lose the changes of the other pages too: the user is asked
// once, naming those pages, whether to save them as last saved, and on "Yes" their working copies
// are made from the project folder. ESaveDeclined on "No".
void RestoreWorkingCopies(IDesignerSession& session);
