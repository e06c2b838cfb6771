#pragma once
// Opening and closing the designer's project: the save-changes question, closing the pages, the
// commands Open, Reopen and New Project, and the main window's close request.
//
// A project is read and checked whole before the open one is closed: its text, its application
// block, every page block and TabName (a plain identifier, unique, and not the name of another
// component of the main window), every working copy, or the whole archive of a single executable.
// An open that fails shows its error and changes nothing: the open project, its working copies and
// ProjectFolder stay.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "classlib/Strings.h"
#include "objects/CustomHintLabel.h"
#include "platform/Files.h"
#include "project/PageRecord.h"
#include "project/ProjectFile.h"

class IDesignerSession;

// The page file a working copy was read from: where, and which file it was then.
struct TWorkingCopySource {
    std::string HostPath;
    platform::FileIdentity Identity;
};

// A page's stored bytes as read. A page file of a project folder also keeps where it was read
// from, so that the working folder can share that file instead of copying its bytes; an archive's
// entries have no file to share.
struct TWorkingCopy {
    AnsiString Name;
    AnsiString Bytes;
    std::optional<TWorkingCopySource> Source;
};

// A project as read from its folder or from a single executable, not yet installed.
struct TProjectImage {
    AnsiString FileName;  // what errors name
    TProjectText Text;    // the project text
    std::unique_ptr<TCustomHintLabel> Settings;  // the application block's holder; null without one
    TPageList Pages;      // every page record, keys applied
    std::vector<TWorkingCopy> WorkingCopies;
};

// Reads "\AutoRunSrc\autorun.bin" with the working copies beside it. Raises the error that names
// the file on the first fault.
TProjectImage ReadProjectFolder(IDesignerSession& session, const AnsiString& projectFile);
// Reads the archive of a single executable; raises EArchiveError naming the file when it holds
// no readable archive, and the project file's errors when its project text is damaged.
TProjectImage ReadSingleExe(IDesignerSession& session, const AnsiString& exeFile);

// Tells the user, when the project just opened lies in a folder this account may only read, that it
// cannot be saved there.
void SayIfReadOnly(IDesignerSession& session);

// True when the caller may go on: nothing is modified, or the user saved (and the save worked) or
// chose not to save. Cancel, closing the prompt or a failed save answer false. Choosing not to
// save leaves the changes counted: they go only when another project is opened or made, so a
// caller that then stops (a dialog cancelled) keeps them asked about.
bool AskSaveChanges(IDesignerSession& session, bool modified);

// Closes the open project: its objects, design forms, tab sheets, working copies and records;
// CurrentPage is cleared.
void ClosePages(IDesignerSession& session);

// Installs a project read before, after the open project was closed: the working folder is emptied
// and takes the working copies, the project settings take the application block, each page gets
// its tab sheet, and the first page is shown.
void InstallProject(IDesignerSession& session, TProjectImage image);

// Loads the project of a project file into the closed designer; a missing file loads nothing.
void LoadProjectFile(IDesignerSession& session, const AnsiString& projectFile);
// Loads the project of a single executable into the closed designer; false when it holds no
// readable archive (nothing loaded), true when it was loaded and when the file does not exist.
bool LoadProjectFromSingleExe(IDesignerSession& session, const AnsiString& exeFile);

// Asks for a folder and opens the project in it, or the new-project wizard with the folder offered
// when it holds none. The folder's lock is taken first where this account may write the folder: a
// folder that another designer holds opens nothing and names that designer. One this account may
// only read opens without the lock, and says so (SayIfReadOnly).
void OpenProjectFolder(IDesignerSession& session);

// The commands.
void Open2Click(IDesignerSession& session);
// `itemCaption` is the recent-folder menu item's caption, "n: folder".
void ReopenProjectClick(IDesignerSession& session, const AnsiString& itemCaption);
void New2Click(IDesignerSession& session);
// The main window's close request: true when the designer may close.
bool FormCloseQuery(IDesignerSession& session, const std::vector<AnsiString>& arguments);
