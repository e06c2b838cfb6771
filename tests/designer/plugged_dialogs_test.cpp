// The dialogs in their places on the main window: saving asks through the save-changes form and
// shows the saving indicator, the what's-new box shows from the menu or says why it cannot, its
// "Ok" writes the settings file, and the edit menus open the action editor.
#include <QTemporaryDir>

#include "classlib/Menus.h"
#include "designer/DesignerDialogs.h"
#include "designer/InfoNewForm.h"
#include "designer/MainForm.h"
#include "designer/Mover.h"
#include "designer/Resizer.h"
#include "objects/MyButton.h"
#include "designer/SavingForm.h"
#include "designer/StartAction.h"
#include "platform/Files.h"
#include "tests/designer/DialogTestKit.h"

namespace {

class PluggedDialogsTest : public DialogTest {
protected:
    PluggedDialogsTest()
    {
        // The members are declared in this order so that dir_ is built first and destroyed last.
        // The temporary directory therefore exists while the form is built and is still there
        // until the form has gone. app_ is that directory's path, and the session reads and writes
        // its notes and settings files there.
        app_ = dir_.path().toStdString();
        form_ = std::make_unique<designer::TMainForm>(nullptr, std::make_unique<TDesignerSession>(app_));
        // dialogs_ does not own the dialogs: it points at what PlugDesignerDialogs hands back for
        // this form, and lives only as long as form_.
        dialogs_ = &PlugDesignerDialogs(*form_);
    }
    QTemporaryDir dir_;
    AnsiString app_;
    std::unique_ptr<designer::TMainForm> form_;
    TDesignerDialogs* dialogs_;
};

TEST_F(PluggedDialogsTest, SavingAsksThroughTheFormAndShowsTheIndicator)
{
    TDesignerSession& session = form_->Session();
    // The step runs once the modal save-changes form shows and presses one of its buttons. The 2
    // expected next is the result that button gives, and the script records the one window it ran
    // in.
    Script().Steps.push_back([](QWidget& w) { PressButton(w, "Save Single Executable"); });
    EXPECT_EQ(session.ExecuteSaveChangeForm(), 2);
    ASSERT_EQ(Script().Windows.size(), 1u);
    EXPECT_EQ(Script().Windows[0].Name, "SaveChangeForm");

    // ShowProgress with Saving shows the form's SavingForm. ReportText then writes into its label,
    // and CloseProgress hides it again. The three calls are made in that order here.
    session.ShowProgress(TProgressPicture::Saving);
    EXPECT_TRUE(form_->SavingForm->Visible());
    session.Progress().ReportText("autorun.exe");
    EXPECT_EQ(form_->SavingForm->ProgressLabel->Caption(), "autorun.exe");
    session.CloseProgress();
    EXPECT_FALSE(form_->SavingForm->Visible());
}

TEST_F(PluggedDialogsTest, WhatsNewOkWritesShowToTheSettingsFile)
{
    // The notes file is written first, so OnWhatsNew finds it and shows the box.
    platform::WriteFileBytes(app_ + "/Info.rtf", "{\\rtf1 News\\par}");
    form_->OnWhatsNew();
    ASSERT_TRUE(form_->InfoNewForm->Visible());
    // Unticking CheckBox1 before BitBtn1Click turns OptionShowWhatsNew off. The settings file
    // beside the program then holds "Show=0".
    form_->InfoNewForm->CheckBox1->SetChecked(false);
    form_->InfoNewForm->BitBtn1Click();
    EXPECT_FALSE(form_->InfoNewForm->Visible());
    EXPECT_FALSE(form_->Session().Options().OptionShowWhatsNew);
    const std::string ini = platform::ReadFileBytes(app_ + "/Pelldrin.ini");
    EXPECT_NE(ini.find("Show=0"), std::string::npos) << ini;
    // With the option off, the start-up shows no box.
    form_->OnWhatsNew();
    EXPECT_FALSE(form_->InfoNewForm->Visible());
}

// Help > What's new shows the notes beside the program, or says why it cannot; at start-up a
// missing file only means no box.
TEST_F(PluggedDialogsTest, WhatsNewShowsTheNotesOrSaysWhyNot)
{
    // With the option on but no Info.rtf, the start-up path shows no box and no message.
    form_->Session().Options().OptionShowWhatsNew = true;
    form_->OnWhatsNew();
    EXPECT_FALSE(form_->InfoNewForm->Visible());
    EXPECT_TRUE(Messages().Prompts.empty());

    // The menu path explains instead: one Information prompt names the full path of the missing
    // file.
    form_->FindMenuItem("Whatsnew1")->Click();
    EXPECT_FALSE(form_->InfoNewForm->Visible());
    ASSERT_EQ(Messages().Prompts.size(), 1u);
    EXPECT_EQ(Messages().Prompts[0].Text,
              "No what's-new notes come with Pelldrin: there is no \"" + app_ + "/Info.rtf\".");
    EXPECT_EQ(Messages().Prompts[0].Caption, "Information");

    platform::WriteFileBytes(app_ + "/Info.rtf", "{\\rtf1 News\\par}");
    // Once the file exists, the menu shows the box and adds no prompt, so the count stays at 1.
    // Close leaves the box hidden after the test.
    form_->FindMenuItem("Whatsnew1")->Click();
    EXPECT_TRUE(form_->InfoNewForm->Visible());
    EXPECT_EQ(Messages().Prompts.size(), 1u);
    form_->InfoNewForm->Close();
}

TEST_F(PluggedDialogsTest, CtrlNIsClonesOnlyWhileCloneIsEnabled)
{
    // Without a selection "New Project..." keeps its key.
    EXPECT_EQ(form_->FindMenuItem("New2")->ShortCut(), "Ctrl+N");
    // A page with its own form, a resizer and one selected button mover are wired into the
    // session. UpdateEditCommands works from that selection: New2 gives up Ctrl+N and Clone2 is
    // enabled. AlignLeft3 stays off for this one object while AligntoGrid3 is on.
    A_CForm page;
    page.TabName = "MainPage";
    auto* pageForm = new TForm(nullptr);
    page.Form = pageForm;
    form_->Session().SetCurrentPage(&page);
    TResizer resizer(nullptr);
    form_->Session().CurrentResizer = &resizer;
    auto* button = new TMButton(pageForm);
    button->SetName("Button1");
    button->SetParent(pageForm);
    resizer.AddMover(button, false, false, "None", "Button1")->Selected = true;
    dialogs_->UpdateEditCommands();
    EXPECT_EQ(form_->FindMenuItem("New2")->ShortCut(), "");
    EXPECT_TRUE(form_->FindMenuItem("Clone2")->Enabled());
    EXPECT_FALSE(form_->FindMenuItem("Paste2")->Enabled());
    EXPECT_FALSE(form_->FindMenuItem("AlignLeft3")->Enabled());
    EXPECT_TRUE(form_->FindMenuItem("AligntoGrid3")->Enabled());
    // The session's pointers to the local resizer and page are cleared before those locals go out
    // of scope. pageForm was created with no parent, so it is deleted by hand.
    form_->Session().CurrentResizer = nullptr;
    form_->Session().SetCurrentPage(nullptr);
    delete pageForm;
}

TEST_F(PluggedDialogsTest, StartActionMenuEditsTheCurrentPage)
{
    A_CForm page;
    page.TabName = "MainPage";
    page.StartAction = "None";
    form_->Session().SetCurrentPage(&page);
    // The step captures by reference and runs while the start-action dialog is modal. It picks
    // Minimize in its combo box and presses Ok, which writes the page's StartAction and marks the
    // project as modified.
    Script().Steps.push_back([&](QWidget& w) {
        ChooseItem(*dialogs_->StartAction->ComboBox1, "Minimize");
        PressButton(w, "Ok");
    });
    form_->FindMenuItem("StartAction1")->Click();
    EXPECT_EQ(page.StartAction, "Minimize");
    EXPECT_TRUE(form_->Session().ProjectModified());
    form_->Session().SetCurrentPage(nullptr);
}

}  // namespace

namespace {

TEST_F(PluggedDialogsTest, PublishCdOpensThePublishDialog)
{
    // Script().Windows records the dialog the step ran in, so its name shows which form the
    // Publish menu item opened.
    Script().Steps.push_back([](QWidget& w) { PressButton(w, "Button2"); });  // its Cancel saves nothing
    form_->FindMenuItem("Publish1")->Click();
    ASSERT_EQ(Script().Windows.size(), 1u);
    EXPECT_EQ(Script().Windows[0].Name, "PublishForm");
}

}  // namespace
