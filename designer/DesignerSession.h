#pragma once
// The designer's state for one run: the folders, the options and the recent folders of the
// settings file, the open project's pages, the current page and its selection controller, the
// insert tool and the flags that selection changes and the inspector share. The main window owns
// it; saving, opening and building reach the main window through it (IDesignerSession), so they
// work without a window in tests.
//
// References to the objects of a design form (the current handle, the inspected item, the
// clipboard) never outlive the form: ForgetPageObjects clears them at every teardown.
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "classlib/Graphics.h"
#include "designer/DesignSettings.h"
#include "objects/ObjectKinds.h"
#include "platform/FileLock.h"
#include "project/DesignerState.h"
#include "project/ProjectHold.h"

class IProgress;
class TControl;
class TCustomHintLabel;
class TCustomhint;
class TMover;
class TResizer;
namespace designer {
class TMainForm;
}

class TDesignerSession : public IDesignerSession {
public:
    // `appFolder` without trailing backslash; tests give their own.
    explicit TDesignerSession(const AnsiString& appFolder);
    ~TDesignerSession() override;

    // The window that carries out the window steps; without one (tests of the state alone) they
    // do nothing, prompts answer Cancel and dialogs answer no.
    void SetWindow(designer::TMainForm* window) { window_ = window; }
    designer::TMainForm* Window() const { return window_; }

    // ---- IDesignerState
    AnsiString AppFolder() const override { return appFolder_; }
    AnsiString ProjectFolder() const override { return settings_.ProjectFolder; }
    // Found once, at the session's start: the program folder alone where the user can write its
    // template folders, else beside the user's data folder.
    TTemplatePlaces TemplatePlaces() const override { return templatePlaces_; }
    void SetTemplatePlaces(const TTemplatePlaces& places) { templatePlaces_ = places; }
    TCustomHintLabel& ProjectSettings() override { return *projectSettings_; }
    TCustomhint& CustomHint() override { return *customHint_; }
    TPageList& PageList() override { return pages_; }

    // ---- IDesignerSession: state
    void SetProjectFolder(const AnsiString& folder) override;
    TProjectHold& ProjectHold() override { return projectHold_; }
    A_CForm* CurrentPage() override { return currentPage_; }
    void SetCurrentPage(A_CForm* page) override { currentPage_ = page; }
    bool ProjectModified() const override { return projectModified_; }
    void SetProjectModified(bool modified) override
    {
        projectModified_ = modified;
        changes_ += modified ? 1 : 0;
    }
    // How many times the project was marked changed: a page shown while it stays the same was not
    // edited.
    unsigned long long Changes() const { return changes_; }
    TStrings& SubPageNames() override { return subPageNames_; }
    AnsiString ExeFileIconPath() const override { return settings_.ExeFileIconPath; }
    void SetExeFileIconPath(const AnsiString& path) override { settings_.ExeFileIconPath = path; }
    // The CD icon picture on the command bar; a picture of its own without a window.
    TPicture& CDIcon() override;
    AnsiString DesignerIconFile() const override;
    void SetIsClosing(bool closing) override { isClosing_ = closing; }
    void SetChangingSelection(bool changing) override { isChangingSelection_ = changing; }
    bool MainWindowHasComponent(const AnsiString& name) const override;

    // ---- IDesignerSession: the page designer and the windows, carried out by the window
    void ClearDesignArea() override;
    void ReleasePageWindows(A_CForm& page) override;
    void EndClosePages() override;
    void AddTabSheet(A_CForm& page) override;
    void AddTabSheetsAtOnce(const std::function<void()>& addThem) override;
    void ShowFirstPage() override;
    void ResetInspectorCell() override;
    void RefreshDesignState() override;
    void ShowOpenedProject() override;
    void ShowStatusPathText(const AnsiString& text) override;
    void FocusOffscreenEdit() override;
    void ShowProgress(TProgressPicture picture) override;
    IProgress& Progress() override;
    void CloseProgress() override;
    int ExecuteSaveChangeForm() override;
    void ShowNewProjectWizard(bool reset, const AnsiString& folder) override;
    bool ExecuteImageEditor(TPicture& picture) override;
    bool ExecuteExeFileForm(TExeFileFields& fields, TIcon& icon) override;
    void SaveSettings() override;
    void ShowPage(A_CForm& page) override;
    void ClonePage() override;
    AnsiString NewSubPageName() override;
    void RenameTabSheet(A_CForm& page) override;
    TForm* NewDesignForm(A_CForm& page) override;
    void AddPageObject(A_CForm& page, TControl& object) override;

    // ---- the settings file
    // AppFolder + "\Pelldrin.ini"; in the user's own settings folder when the designer keeps its
    // files there (see ClaimWorkFolder).
    AnsiString SettingsFile() const { return settingsFile_; }
    // Reads the settings file into the options, ProjectFolder, the icon path and the recent folders.
    // A user without settings of their own yet starts from those beside the program.
    void LoadSettings();
    TDesignOptions& Options() { return settings_.Options; }
    const TDesignOptions& Options() const { return settings_.Options; }
    TStrings& RecentFolders() { return settings_.RecentFolders; }
    // The grid steps as snapping and placing use them: held to 2..99 whatever was set.
    int GridX() const { return HeldGridStep(settings_.Options.DesignGridX); }
    int GridY() const { return HeldGridStep(settings_.Options.DesignGridY); }

    // ---- the designer's globals
    TStrings& LinkPageNames() { return linkPageNames_; }
    TObjectKind InsertObjectKind = okNone;
    // The current page form's selection controller; the form clears it when it goes.
    TResizer* CurrentResizer = nullptr;
    QPointer<TMover> CurrentMover;
    // The object or page form whose rows the inspector shows; the main window after a select-all
    // on an empty page; none.
    QPointer<QObject> InspectedItem;
    bool IsFillingInspector = false;
    bool IsChangingSelection() const { return isChangingSelection_; }
    bool IsClosing() const { return isClosing_; }
    int InspectorRow = 1;
    int InspectorCol = 0;
    // The private clipboard of the copy commands: the copies on the copy form.
    std::vector<QPointer<TControl>> ClipboardObjects;

    // Clears every reference to the objects of the current design form: the current handle, the
    // resizer, an inspected object and the inspector's rows. Every teardown (page switch, delete,
    // template, rebuild, close) runs it before the form goes.
    void ForgetPageObjects();
    // Runs first in ForgetPageObjects, while the objects still exist: the design commands park the
    // clipboard's objects there.
    std::function<void()> OnPageObjectsGoing;

    // ---- the dialogs and windows other parts of the designer provide; each is plugged in by the
    // part that builds it. Unplugged: no progress is shown, the save-changes question is asked
    // in a message box, the wizard, picture editor and executable form do nothing and answer no.
    std::function<void(TProgressPicture)> ShowProgressHook;
    std::function<IProgress&()> ProgressHook;
    std::function<void()> CloseProgressHook;
    std::function<int()> SaveChangeHook;
    // `folder`: the text for the wizard's folder field; empty leaves the field as it was.
    std::function<void(bool reset, const AnsiString& folder)> NewProjectHook;
    std::function<bool(TPicture&)> ImageEditorHook;
    std::function<bool(TExeFileFields&, TIcon&)> ExeFileFormHook;

    // Takes the designer's lock, AppFolder + "\Pelldrin.lock". Where the user cannot write in
    // AppFolder (installed for all users, a read-only disc), the lock and the working folder go to
    // a folder for this program folder, "Pelldrin\<name>-<number>", in the first of the user's
    // state folder, runtime folder and own "Pelldrin-<uid>" of the temporary folder that takes it,
    // and the settings file to "Pelldrin\Pelldrin.ini" in the user's settings folder (beside the
    // lock when there is none). HeldElsewhere while another designer started from the same folder
    // holds it (its working copies must stay); NoPlace when no lock can be made anywhere
    // (WorkFolderError says why).
    enum class TWorkClaim { Held, HeldElsewhere, NoPlace };
    TWorkClaim ClaimWorkFolder();
    bool OwnsWorkFolder() const { return folderLock_.Held(); }
    // Why ClaimWorkFolder found no place, naming the folders it tried.
    const AnsiString& WorkFolderError() const { return workFolderError_; }

    // The working folder, one working copy per page of the open project: AppFolder + "\Temp", or
    // in the user's state folder (see ClaimWorkFolder).
    AnsiString WorkFolder() const override { return keptIn_ + "\\Temp"; }
    AnsiString WorkingCopy(const A_CForm& page) const { return WorkFolder() + "\\" + page.TabName; }
    // The page's file in the project, which messages about the page name: the working copy is
    // the designer's own, and no place the user knows.
    AnsiString ProjectPageFile(const A_CForm& page) const
    {
        return ProjectFolder() + "\\AutoRunSrc\\" + page.TabName;
    }

private:
    AnsiString appFolder_;
    AnsiString keptIn_;  // the folder of the lock and the working folder
    AnsiString settingsFile_;
    AnsiString workFolderError_;
    TTemplatePlaces templatePlaces_;
    TDesignSettings settings_;
    TPageList pages_;
    A_CForm* currentPage_ = nullptr;
    bool projectModified_ = false;
    unsigned long long changes_ = 0;
    bool isClosing_ = false;
    bool isChangingSelection_ = false;
    TStrings subPageNames_;
    TStrings linkPageNames_;
    TPicture cdIcon_;
    std::unique_ptr<TCustomHintLabel> projectSettings_;
    std::unique_ptr<TCustomhint> customHint_;
    designer::TMainForm* window_ = nullptr;
    platform::TFileLock folderLock_;
    TProjectHold projectHold_;
};
