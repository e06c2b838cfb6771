#pragma once
// Saving the open project: each page's objects into its working copy (a zlib stream of object
// blocks and web view and Flash records, in the design form's stored control order), then the
// project file and the working copies into the project folder's "AutoRunSrc".
//
// A save is atomic: the new "AutoRunSrc" is written in full beside the old one as
// "AutoRunSrc~new~" and six letters or digits of its own, and swapped in by renames (the old one
// is first renamed "AutoRunSrc~old~" with the same six). A save that fails or is killed at any
// point leaves the last good project whole, and so does a power cut: every file of the new folder
// is on disc before the first rename (flushed by this save, or by an earlier one that gave its
// folder the same working copy, unchanged since) and the project folder is flushed after the last
// rename. RecoverProjectSave, which every save and open runs first while it holds the project
// folder's lock, completes a swap that was under way or removes a new folder left unfinished; a
// save locks its new folder while it runs, so the folders of a save still under way are never
// touched.
#include <string_view>

#include "classlib/Exceptions.h"
#include "classlib/Strings.h"
#include "project/PageRecord.h"

class IDesignerState;
class IDesignerSession;
class TControl;

inline const AnsiString kNewSourceFolder = "AutoRunSrc~new";
inline const AnsiString kOldSourceFolder = "AutoRunSrc~old";

// Raised when the user chose not to replace a project that was changed on disc or could not be
// read: the save stops with nothing written, and nothing more needs saying.
class ESaveDeclined : public Exception { using Exception::Exception; };

// The entry one control of a design form is stored as (ending with CR LF), or empty for a control
// that is not stored. The object's PageName becomes `pageName`; an empty caption or text is
// written as one blank and a scrolling text with DDesign on, and both are put back afterwards, also
// when writing fails.
AnsiString PageObjectEntry(TControl& control, const AnsiString& pageName);

// The page text: every stored control's entry followed by an empty line; empty without a form.
AnsiString PageObjectText(A_CForm& page);

// Compresses a page text into the working copy of the page whose tab is `tabName`, replacing the
// one there through a temporary name: a new file under the name, never a write into the old file,
// which a saved or opened project's page file may share.
void WriteWorkingCopy(IDesignerState& state, const AnsiString& tabName, std::string_view pageText);

// Writes the page's working copy, AppFolder + "\Temp\" + TabName, from its design form (0 bytes
// without one) and releases the page's four name lists.
void StorePageObjects(IDesignerState& state, A_CForm& page);
// The same for a page whose design form is shown, leaving the form and its name lists alone; a
// page without a form keeps the working copy it has.
void WritePageObjects(IDesignerState& state, A_CForm& page);

// True when the folder can hold a project: a full path that is not a file-system root.
bool IsUsableProjectFolder(const AnsiString& folder);

// Stores the open project in ProjectFolder + "\AutoRunSrc": the current page's working copy is
// brought up to date, then "autorun.bin" and every page's working copy are written into a new
// folder that replaces the old one. A page file is the working copy's own file under a second name
// where the file system allows (a copy of its bytes elsewhere), so it has the mode and owner of
// any new file of the designer's either way. Only a page whose file was missing at the open and
// that still holds nothing is left out. A working copy that went (the working folder tidied away)
// is first made again from the saved project where that holds the page it held, or, when it held
// changes since the last save and the user agrees, as last saved (project/WorkingCopies.h); a page
// whose working copy cannot be copied, or is gone for good (a page not saved yet, a folder put in
// its place), fails the save with a message naming the page; so does a folder that cannot hold a
// project, and a designer without a page, which writes nothing. A folder this account may not
// write is refused (EFCreateError) before anything is asked. The save takes the project folder's
// lock (EProjectInUse while another designer holds it) and asks before it replaces a project that
// this designer did not read there, or one changed on disc since it read or saved it
// (ESaveDeclined when the user says no). On any failure the project folder keeps its last good
// "AutoRunSrc".
void SaveProjectFile(IDesignerSession& session);

// Finishes or undoes a save that stopped half way in the project folder.
void RecoverProjectSave(const AnsiString& projectFolder);
