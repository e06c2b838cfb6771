/*
 * Asks for the design grid's X and Y steps, each typed in an edit that is the associate of an
 * arrow control bounded by kMinGridStep and kMaxGridStep. Execute loads the caller's values into
 * the arrows and runs the dialog modally. It writes the steps back through StepOf only when the OK
 * handler has set accepted_.
 */
#include "designer/GridForm.h"

#include "classlib/SysUtils.h"
#include "classlib/UpDown.h"
#include "designer/DesignSettings.h"

const TPropTable& TGridForm::StaticProps() { return TDialogForm::StaticProps(); }

TGridForm::TGridForm(TComponent* owner) : TDialogForm(owner, "GridForm", "Grid Size", 200, 110)
{
    Label1 = AddLabel("Label1", "Grid Size X:", 16, 20);
    Label2 = AddLabel("Label2", "Grid Size Y:", 16, 48);
    // Builds one edit and its arrows side by side; upDown is taken by reference so the caller's
    // UpDown1 or UpDown2 member is set.
    auto spin = [this](const AnsiString& edit, const AnsiString& arrows, int top, TUpDown*& upDown) {
        TEdit* box = AddEdit(edit, 100, top, 48);
        box->SetMaxLength(2);
        upDown = Place(new TUpDown(this), arrows, 148, top, 17, 21);
        upDown->SetMin(kMinGridStep);
        upDown->SetMax(kMaxGridStep);
        upDown->SetAssociate(box);
        return box;
    };
    SpinEdit1 = spin("SpinEdit1", "UpDown1", 16, UpDown1);
    SpinEdit2 = spin("SpinEdit2", "UpDown2", 44, UpDown2);
    Button1 = AddButton("Button1", "&OK", 24, 78);
    Button2 = AddButton("Button2", "&Cancel", 104, 78);
    SetDefaultButton(Button1);
    SetCancelButton(Button2);
    Button1->OnClick = [this](TComponent*) { Button1Click(); };
    Button2->OnClick = [this](TComponent*) { CloseWith(mrCancel); };
}

int TGridForm::StepOf(const AnsiString& text, int fallback)
{
    // Starting from the fallback means a failed parse leaves the arrows' value in place.
    int value = fallback;
    try {
        value = StrToInt(Trim(text));
    } catch (const Exception&) {
        // not a number: the arrows' value stands
    }
    // Both the parsed and the fallback value pass through HeldGridStep. For example, typed " 7 "
    // trims to "7" and parses to 7 before being held.
    return HeldGridStep(value);
}

bool TGridForm::Execute(int& x, int& y)
{
    // Cleared on every run, so an OK from an earlier run cannot make this one report success.
    accepted_ = false;
    UpDown1->SetPosition(HeldGridStep(x));
    UpDown2->SetPosition(HeldGridStep(y));
    ShowModal();
    if (!accepted_)
        return false;
    // The edit's text is preferred, and the arrows' position is used only when the text is not a
    // number.
    x = StepOf(SpinEdit1->Text(), UpDown1->Position());
    y = StepOf(SpinEdit2->Text(), UpDown2->Position());
    return true;
}

void TGridForm::Button1Click()
{
    accepted_ = true;
    CloseWith(mrOk);
}
