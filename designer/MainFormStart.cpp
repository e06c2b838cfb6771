// The main window's start-up, shut-down and the refresh that every page and selection change runs.
#include "classlib/Geometry.h"
#include "classlib/Application.h"
#include "classlib/Menus.h"
#include "classlib/PageControl.h"
#include "classlib/ScrollBox.h"
#include "classlib/StatusBar.h"
#include "classlib/StdImage.h"
#include "classlib/StdLists.h"
#include "classlib/Timer.h"
#include "designer/InspectorView.h"
#include "designer/MainForm.h"

#include "classlib/FileLimits.h"
#include "objects/Customhint.h"
#include "objects/ObjectNames.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"
#include "project/FileHelpers.h"
#include "project/BuildOutput.h"
#include "project/OpenProject.h"
#include "project/ProjectHold.h"
#include "project/SaveProject.h"

namespace designer {

void TMainForm::BuildReopenMenu()
{
    TMenuItem* reopen = FindMenuItem("Reopen1");
    reopen->Clear();
    TStrings& folders = session_->RecentFolders();
    reopen->SetEnabled(folders.Count() > 0);
    for (int i = 0; i < folders.Count(); ++i) {
        auto* item = new TMenuItem(this);
        item->SetPathCaption(ReopenCaption(i, folders[i]));
        item->OnClick = [this, item](TComponent*) { ReopenProjectClick(*session_, item->Caption()); };
        reopen->Add(item);
    }
}

void TMainForm::LoadSettings()
{
    session_->LoadSettings();
    BuildReopenMenu();
    ScrollBox1->SetColor(session_->Options().OptionBackColor);
}

void TMainForm::DoShow()
{
    TForm::DoShow();
    if (HasInstallSwitch(arguments_))
        return;  // the converter's own start-up runs the install mode
    TDesignerSession& s = *session_;
    if (OnSplash)
        OnSplash();
    const TDesignOptions& o = s.Options();
    FindMenuItem("DesignSound1")->SetChecked(o.OptionDesignSound);
    FindMenuItem("DesignHint1")->SetChecked(o.OptionDesignHint);
    FindMenuItem("DisplayGrid1")->SetChecked(o.OptionDisplayGrid);
    FindMenuItem("SnapToGrid1")->SetChecked(o.OptionSnaptoGrid);
    FindMenuItem("KeepInForm1")->SetChecked(o.OptionKeepInForm);
    SetCaption("Pelldrin");
    if (PageControl2->PageCount() > 0) {
        PageControl2->SetActivePageIndex(0);
        ScrollBox4->SetParent(PageControl2->Pages(0));
    }
    ScrollBox4->SetAlign(alClient);
    ScrollBox4->SetVisible(true);
    s.ShowProgress(TProgressPicture::Opening);
    ReopenLastProject();
    s.InspectedItem = s.CurrentPage() ? s.CurrentPage()->Form.data() : nullptr;
    StatusBar1->SetPanelPathText(1, s.ProjectFolder());
    s.CloseProgress();
    Timer2->SetEnabled(true);
    RefreshDesignState();
}

void TMainForm::ReopenLastProject()
{
    TDesignerSession& s = *session_;
    while (!s.PageList().empty() || s.CurrentPage())
        ClosePages(s);
    ResetHintStyle();
    const AnsiString project = s.ProjectFolder() + "\\AutoRunSrc\\autorun.bin";
    const AnsiString exe = s.ProjectFolder() + "\\autorun.exe";
    // The last project may be open in another designer: it is left to that one, and the wizard
    // starts with its folder field as it is.
    TProjectHold::TClaim claim;
    try {
        claim = s.ProjectHold().Claim(s.ProjectFolder());
    } catch (const EProjectInUse& e) {
        Application_HandleException(e);
        s.ShowNewProjectWizard(false, AnsiString());
        return;
    }
    // A save or a build that was stopped half way is finished or undone before anything is read, by
    // the account that may write the folder.
    if (!claim.ReadOnly()) {
        RecoverProjectSave(s.ProjectFolder());
        RemoveBuildLeftovers(s.ProjectFolder());
    }
    const TProjectDiscState disc = ProjectDiscState(s.ProjectFolder());
    try {
        if (ProjectFileThere(project)) {
            ClosePages(s);
            LoadProjectFile(s, project);
            s.ProjectHold().Keep(std::move(claim), disc);
            LoadCDIcon(s.ProjectFolder() + "\\AutoRun.ico");
            return;
        }
        if (platform::FileExists(exe)) {
            ClosePages(s);
            if (LoadProjectFromSingleExe(s, exe)) {
                s.ProjectHold().Keep(std::move(claim), disc);
                return;
            }
        }
    } catch (const std::exception& e) {
        // A damaged last project is reported and the designer starts without it.
        Application_HandleException(e);
        ClosePages(s);
    }
    // With no project to open the wizard offers the folder that was to be opened, and claims the
    // folder it makes the new project in itself.
    claim = TProjectHold::TClaim();
    s.ShowNewProjectWizard(false, s.ProjectFolder());
}

void TMainForm::LoadCDIcon(const AnsiString& icon)
{
    Image2->Picture().Clear();
    if (platform::FileExists(icon)) {
        try {
            CheckFileSize(icon, kMaxIconFileSize, "icon");
            Image2->Picture().LoadFromFile(icon);
        } catch (const std::exception& e) {
            // The icon's fault is the icon's: the project is open and keeps the designer's icon.
            Image2->Picture().Clear();
            Application_HandleException(
                Exception(Format("The CD icon \"%s\" cannot be read: %s", {platform::ShownPath(icon), e.what()})));
        }
    }
    Image2->update();
}

void TMainForm::Timer2Timer()
{
    Timer2->SetEnabled(false);
    // Said over the shown window, which a user sees come first.
    SayIfReadOnly(*session_);
    ApplyDesignHint();
    if (OnWhatsNew)
        OnWhatsNew();
}

bool TMainForm::CloseQuery()
{
    if (!TForm::CloseQuery())
        return false;
    return FormCloseQuery(*session_, arguments_);
}

void TMainForm::DoClose(TCloseAction& action)
{
    TForm::DoClose(action);
    FormClose();
}

void TMainForm::FormClose()
{
    if (HasInstallSwitch(arguments_))
        return;
    TDesignerSession& s = *session_;
    s.SetIsClosing(true);
    ClosePages(s);
    DeleteFolderTree(s.WorkFolder());
}

void TMainForm::RefreshDesignState()
{
    TDesignerSession& s = *session_;
    if (A_CForm* page = s.CurrentPage()) {
        if (TTabSheet* sheet = dynamic_cast<TTabSheet*>(ScrollBox1->Parent())) {
            if (sheet->Caption() != page->PageName) {
                sheet->SetCaption(page->PageName);
                ComboBox1->SetText(sheet->Name() + "[" + page->PageName + "]" + ":TForm");
                FillObjectCombo(*this);
                ComboBox1->SetItemIndex(0);
            }
        }
        if (page->Form)
            Image1->SetWidth(ClampInt(int64_t(page->Form->Width()) + ScrollBox1->Width()));
    }
    ApplyHandleColours();
    if (OnUpdateEditCommands)
        OnUpdateEditCommands();
}

// ---------------------------------------------------------------- window steps of opening and closing

void TMainForm::ShowOpenedProject()
{
    ApplyDesignHint();
    ShowStatusPathText(session_->ProjectFolder());
}

void TMainForm::ShowStatusPathText(const AnsiString& text) { StatusBar1->SetPanelPathText(1, text); }

}  // namespace designer
