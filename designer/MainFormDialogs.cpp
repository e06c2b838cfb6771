// The designer's own small forms, made with the main window and plugged into its state: the
// splash, the progress indicator, the save-changes prompt, the what's-new box, the about box and
// the executable information dialog.
#include "classlib/Graphics.h"
#include "classlib/Menus.h"
#include "classlib/StdControls.h"
#include "classlib/StdImage.h"
#include "classlib/Timer.h"
#include "designer/AboutForm.h"
#include "designer/ExeFileForm.h"
#include "designer/InfoNewForm.h"
#include "designer/MainForm.h"
#include "designer/SaveChangeForm.h"
#include "designer/SavingForm.h"
#include "designer/SplashForm.h"
#include "classlib/Dialogs.h"
#include "platform/Files.h"
#include "platform/Shell.h"
#include "platform/ShownPath.h"

namespace {

// Shows the what's-new box with the notes beside the program; the reason it cannot, empty when it
// shows.
AnsiString ShowWhatsNew(TInfoNewForm& box, const AnsiString& appFolder)
{
    const AnsiString why = box.LoadInfo(appFolder + "\\Info.rtf");
    if (why.empty())
        box.Show();
    return why;
}

}  // namespace

namespace designer {

void TMainForm::CreateDialogs()
{
    SplashForm = new TSplashForm(this);
    SavingForm = new TSavingForm(this);
    SaveChangeForm = new TSaveChangeForm(this);
    InfoNewForm = new TInfoNewForm(this);
    AboutForm = new TAboutForm(this);
    ExeFileForm = new TExeFileForm(this);

    TDesignerSession& s = *session_;
    s.ShowProgressHook = [this](TProgressPicture picture) {
        if (picture == TProgressPicture::Saving)
            SavingForm->ShowSaving();
        else
            SavingForm->ShowOpening();
    };
    s.ProgressHook = [this]() -> IProgress& { return *SavingForm; };
    s.CloseProgressHook = [this] { SavingForm->CloseWork(); };
    s.SaveChangeHook = [this] { return SaveChangeForm->Execute(); };
    s.ExeFileFormHook = [this](TExeFileFields& fields, TIcon& icon) {
        if (!ExeFileForm->Execute(fields))
            return false;
        if (auto* shown = dynamic_cast<const TIcon*>(ExeFileForm->Image1->Picture().Graphic()))
            icon.Assign(*shown);
        return true;
    };
    InfoNewForm->SaveShowOnStart = [this](bool showOnStart) {
        session_->Options().OptionShowWhatsNew = showOnStart;
        session_->SaveSettings();
    };
    OnSplash = [this] {
        SplashForm->Timer1->SetEnabled(true);
        SplashForm->ShowModal();
    };
    OnWhatsNew = [this] {
        InfoNewForm->CheckBox1->SetChecked(session_->Options().OptionShowWhatsNew);
        // At start-up the box comes only when there are notes to show; the menu command says why not.
        if (InfoNewForm->CheckBox1->Checked())
            ShowWhatsNew(*InfoNewForm, session_->AppFolder());
    };
}

void TMainForm::About1Click() { AboutForm->ShowModal(); }

void TMainForm::HelpContents1Click()
{
    const AnsiString help = session_->AppFolder() + "\\help.chm";
    if (!platform::FileExists(help)) {
        // The system comes without a help file; one put at this place opens from the menu.
        MessageService().MessageBox("No help file comes with Pelldrin: there is no \"" + platform::ShownPath(help) +
                                        "\".",
                                    "Information", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!platform::Shell().Open(help, "", ""))
        MessageService().MessageBox("\"" + platform::ShownPath(help) +
                                        "\" cannot be opened: no program to open it was found.",
                                    "Information", MB_OK | MB_ICONINFORMATION);
}

void TMainForm::Whatsnew1Click()
{
    const AnsiString why = ShowWhatsNew(*InfoNewForm, session_->AppFolder());
    if (!why.empty())
        MessageService().MessageBox(why, "Information", MB_OK | MB_ICONINFORMATION);
}

}  // namespace designer
