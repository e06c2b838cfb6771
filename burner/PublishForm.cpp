/*
 * Builds the publish dialog's controls in code and ties its two buttons to handlers. Execute holds
 * the designer session only while the dialog is modal. OK saves the project in the form the
 * checked radio button picks, and only after a successful save hides the dialog and opens the CD
 * writer dialog on the project folder.
 */
#include "burner/PublishForm.h"

#include "burner/CDWriterForm.h"
#include "classlib/Panel.h"
#include "classlib/StdControls.h"
#include "classlib/StdLabel.h"
#include "platform/Files.h"
#include "project/BuildOutput.h"
#include "project/DesignerState.h"

// The form publishes no properties of its own and hands back its base class's table.
const TPropTable& TPublishForm::StaticProps() { return TForm::StaticProps(); }

TPublishForm::TPublishForm(TComponent* owner) : TForm(owner)
{
    SetName("PublishForm");
    SetCaption("Publish Project");
    SetBorderStyle(bsDialog);
    SetPosition(poDesktopCenter);
    SetClientWidth(324);
    SetClientHeight(157);
    GroupBox1 = new TPanel(this);
    GroupBox1->SetName("GroupBox1");
    GroupBox1->SetBounds(8, 8, 308, 100);
    GroupBox1->SetCaption("");
    GroupBox1->SetParent(this);
    GroupCaption = new TLabel(this);
    GroupCaption->SetName("GroupCaption");
    GroupCaption->SetCaption("Build Stype");
    GroupCaption->SetBounds(8, 4, 120, 16);
    GroupCaption->SetParent(GroupBox1);
    // Both radio buttons sit on GroupBox1, and the first starts checked, so the normal save is the
    // default.
    RadioButton1 = new TRadioButton(this);
    RadioButton1->SetName("RadioButton1");
    RadioButton1->SetCaption("Burn Normal CD-R/CD-RW/ISO FILE");
    RadioButton1->SetBounds(16, 30, 280, 20);
    RadioButton1->SetParent(GroupBox1);
    RadioButton1->SetChecked(true);
    RadioButton2 = new TRadioButton(this);
    RadioButton2->SetName("RadioButton2");
    RadioButton2->SetCaption("Burn Single Executable CD-R/CD-RW/ISO FILE");
    RadioButton2->SetBounds(16, 60, 280, 20);
    RadioButton2->SetParent(GroupBox1);
    Button1 = new TButton(this);
    Button1->SetName("Button1");
    Button1->SetCaption("&Ok");
    Button1->SetBounds(80, 120, 75, 25);
    Button1->SetParent(this);
    Button1->SetDefault(true);
    Button2 = new TButton(this);
    Button2->SetName("Button2");
    Button2->SetCaption("&Canel");
    Button2->SetBounds(168, 120, 75, 25);
    Button2->SetParent(this);
    Button1->OnClick = [this](TComponent*) { Button1Click(); };
    Button2->OnClick = [this](TComponent*) { SetModalResult(mrCancel); };
    // Created once, owned by this form, and reused for every publish.
    CDWriter = new TCDWriterForm(this);
}

void TPublishForm::Execute(IDesignerSession& session)
{
    session_ = &session;
    ShowModal();
    session_ = nullptr;
}

void TPublishForm::Button1Click()
{
    // A click outside Execute finds no session and does nothing.
    if (!session_)
        return;
    IDesignerSession& session = *session_;
    // A save that failed leaves the folder as it was: nothing half-saved goes onto a disc.
    const bool saved = RadioButton1->Checked() ? Save2Click(session) : SaveExecutable1Click(session);
    // A failed save is reported as cancelled, and the writer dialog is not opened.
    SetModalResult(saved ? mrOk : mrCancel);
    if (!saved)
        return;
    Hide();
    // The writer lists the folder with host calls: it gets the folder as the platform resolves it.
    CDWriter->Execute(platform::HostPath(session.ProjectFolder()));
}
