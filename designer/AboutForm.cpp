#include "designer/AboutForm.h"


#include "classlib/StdImage.h"

namespace {

void MakeLink(TLabel& label)
{
    TFont font = label.Font();
    font.Color = clBlue;
    // Style is a bit set indexed by the style enum; this assignment replaces any earlier style
    // with underline alone.
    font.Style = 1u << fsUnderline;
    label.SetFont(font);
    label.SetCursor(crHandPoint);
}

}  // namespace

const TPropTable& TAboutForm::StaticProps() { return TDialogForm::StaticProps(); }

TAboutForm::TAboutForm(TComponent* owner) : TDialogForm(owner, "AboutForm", "About", 360, 200)
{
    Image1 = Place(new TImage(this), "Image1", 16, 16, 32, 32);
    Image1->SetStretch(true);
    Label1 = AddLabel("Label1", "Pelldrin", 64, 16);
    // The font is edited as a copy and written back with SetFont. Setting Style here leaves only
    // bold.
    TFont bold = Label1->Font();
    bold.Style = 1u << fsBold;
    bold.Height = -16;
    Label1->SetFont(bold);
    Label2 = AddLabel("Label2", "Version 1.0, autorun menu designer", 64, 40);
    AddLabel("Label3", "Copyright (C) Quorvane Software", 64, 60);
    Label8 = AddLabel("Label8", kMakerHomePage, 64, 90);
    Label9 = AddLabel("Label9", AnsiString("Support: ") + kSupportAddress, 64, 110);
    Label11 = AddLabel("Label11", AnsiString("Sales: ") + kSalesAddress, 64, 130);
    // Only the three clickable labels get the link look: blue, underlined, with a hand cursor.
    for (TLabel* link : {Label8, Label9, Label11})
        MakeLink(*link);
    Label8->OnClick = [this](TComponent*) { Label8Click(); };
    Label9->OnClick = [this](TComponent*) { Label9Click(); };
    Label11->OnClick = [this](TComponent*) { Label11Click(); };
    Button1 = AddButton("Button1", "OK", 143, 164);
    Button1->OnClick = [this](TComponent*) { CloseWith(mrOk); };
    SetDefaultButton(Button1);
    SetCancelButton(Button1);
    OnShow = [this](TComponent*) { FormShow(); };
}

void TAboutForm::FormShow()
{
    // Redraws the application icon into Image1 at 32 pixels each time the form is shown.
    ShowApplicationIconIn(*Image1, 32);
}

void TAboutForm::Label8Click() { VisitWebsite(kMakerHomePage, kHelpLinkNotice); }

void TAboutForm::Label9Click() { SendEmail(kSupportAddress, kHelpLinkNotice); }

void TAboutForm::Label11Click() { SendEmail(kSalesAddress, kHelpLinkNotice); }
