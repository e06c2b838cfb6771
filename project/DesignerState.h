#pragma once
// What project storage reads of the designer: its folders, the project settings holder, the
// balloon-hint style and the page list. The designer's main window implements it.
#include <functional>

#include "classlib/Exceptions.h"
#include "classlib/Strings.h"
#include "project/PageRecord.h"
#include "project/TemplatePlaces.h"

class TCustomHintLabel;
class TCustomhint;

class IDesignerState {
public:
    virtual ~IDesignerState() = default;
    // The designer's own folder, without trailing backslash.
    virtual AnsiString AppFolder() const = 0;
    // The folder of the working copies, one per page of the open project, without trailing
    // backslash: AppFolder + "\Temp" where the designer can write in its own folder.
    virtual AnsiString WorkFolder() const { return AppFolder() + "\\Temp"; }
    // Where the page and object templates are read from and the user's own written: both in
    // AppFolder where the designer can write there.
    virtual TTemplatePlaces TemplatePlaces() const { return {AppFolder(), AppFolder()}; }
    // The open project's folder, without trailing backslash.
    virtual AnsiString ProjectFolder() const = 0;
    // The project settings holder, written as the project file's application block.
    virtual TCustomHintLabel& ProjectSettings() = 0;
    // The designer's balloon-hint style, which takes the project's hint settings when one is read.
    virtual TCustomhint& CustomHint() = 0;
    virtual TPageList& PageList() = 0;
};

// ---------------------------------------------------------------- saving, opening and building

class IProgress;
class TProjectHold;
class TControl;
class TPicture;
class TIcon;

// The progress window's two pictures: one shown while saving and building, one while opening.
enum class TProgressPicture { Saving, Opening };

// What the executable information dialog shows and returns.
struct TExeFileFields {
    AnsiString IconPath;  // Edit1: the icon file of built executables; empty for none
    AnsiString FileDescription;
    AnsiString CompanyName;
    AnsiString LegalCopyright;
};

// The designer's main window as saving, opening and building use it: the state they read and
// change, and one call per window or page-designer step they need. The main window implements it;
// tests fake it.
class IDesignerSession : public IDesignerState {
public:
    virtual void SetProjectFolder(const AnsiString& folder) = 0;
    // The open project's lock on its folder and what its files on disc were when last read or
    // written here.
    virtual TProjectHold& ProjectHold() = 0;
    // The page whose design form is shown; none while no project is open.
    virtual A_CForm* CurrentPage() = 0;
    virtual void SetCurrentPage(A_CForm* page) = 0;
    virtual bool ProjectModified() const = 0;
    virtual void SetProjectModified(bool modified) = 0;
    // The pick list of sub pages: the PageName of every page whose TabName begins with "SUB".
    virtual TStrings& SubPageNames() = 0;
    // The icon file that built executables take their icons from (the designer's settings).
    virtual AnsiString ExeFileIconPath() const = 0;
    virtual void SetExeFileIconPath(const AnsiString& path) = 0;
    // The CD icon image's picture, saved as the disc's "autorun.ico".
    virtual TPicture& CDIcon() = 0;
    // The main window's own icon as the bytes of an icon file.
    virtual AnsiString DesignerIconFile() const = 0;
    // Set once closing the designer has been accepted.
    virtual void SetIsClosing(bool closing) = 0;
    virtual void SetChangingSelection(bool changing) = 0;
    // True when a component of the main window other than the pages' tab sheets bears the name.
    virtual bool MainWindowHasComponent(const AnsiString& name) const = 0;

    // ---- the page designer
    // Selects and deletes every object of the current page, hides the design area and disables
    // the page control.
    virtual void ClearDesignArea() = 0;
    // Frees the page's design form (its resizer's handles first) and its tab sheet.
    virtual void ReleasePageWindows(A_CForm& page) = 0;
    // Frees any tab pages left, clears the clipboard's copy list and enables the page control.
    virtual void EndClosePages() = 0;
    // A new tab sheet for the page: caption PageName, component name TabName.
    virtual void AddTabSheet(A_CForm& page) = 0;
    // Runs `addThem`, which adds tab sheets, with the window's tabs brought up to date once at its
    // end instead of at each sheet.
    virtual void AddTabSheetsAtOnce(const std::function<void()>& addThem) { addThem(); }
    // Makes the first tab active and runs the page control's change handler, which builds the
    // first page's design form and makes it current.
    virtual void ShowFirstPage() = 0;
    // The object inspector's selected cell back to column 0, row 1, with its filling flag set.
    virtual void ResetInspectorCell() = 0;
    virtual void RefreshDesignState() = 0;
    // After an open: the selection handles take the design-hint option and the status bar shows
    // the project folder.
    virtual void ShowOpenedProject() = 0;
    // The status bar's wide panel says what a finished command wrote, naming host paths.
    virtual void ShowStatusPathText(const AnsiString& text) = 0;
    // Moves the keyboard focus to the main window's off-screen edit box.
    virtual void FocusOffscreenEdit() = 0;

    // ---- the windows
    virtual void ShowProgress(TProgressPicture picture) = 0;
    // What the progress window shows: long work reports into it.
    virtual IProgress& Progress() = 0;
    virtual void CloseProgress() = 0;
    // The save-changes prompt: 1 "Save Normal", 2 "Save Single Executable", 3 "No Save",
    // 4 "Cancel", -1 closed otherwise.
    virtual int ExecuteSaveChangeForm() = 0;
    // The new-project wizard, shown modally; `reset` first clears its choices as New Project does,
    // and a `folder` given is offered in its folder field.
    virtual void ShowNewProjectWizard(bool reset, const AnsiString& folder) = 0;
    // The picture editor in mode 0 on `picture`; true on OK, with `picture` holding the result
    // (empty when the editor returned none).
    virtual bool ExecuteImageEditor(TPicture& picture) = 0;
    // The executable information dialog; true on OK, with the fields as typed and `icon` the
    // picture it showed.
    virtual bool ExecuteExeFileForm(TExeFileFields& fields, TIcon& icon) = 0;
    // Writes the designer's settings file.
    virtual void SaveSettings() = 0;

    // ---- pages made by the new-page dialog, the new-project wizard and page templates
    // Makes the page's tab the active one and runs the page control's change handler, so that the
    // page becomes CurrentPage with its design form.
    virtual void ShowPage(A_CForm& page) = 0;
    // Clones CurrentPage into a new sub page, appended last and made current.
    virtual void ClonePage() = 0;
    // "SubPage" followed by the first n from 0 to 1000 that no page uses as TabName (exact
    // compare); empty when every one is used.
    virtual AnsiString NewSubPageName() = 0;
    // The page's tab sheet takes the page's names again: component name TabName, caption PageName.
    virtual void RenameTabSheet(A_CForm& page) = 0;
    // A new design form for the page, made from its record (caption, size, colour, border style,
    // transparent colour) with the main window's icon, on the design surface moved onto the page's
    // tab and placed as new pages are; it becomes the page's Form, with four new empty name lists.
    virtual TForm* NewDesignForm(A_CForm& page) = 0;
    // An object read onto the page's design form gets its selection handle and joins the page's
    // name lists, as the page loader does it.
    virtual void AddPageObject(A_CForm& page, TControl& object) = 0;
};
