/*
 * Builds a small modal dialog with three colour swatches on a lowered panel and passes the colours
 * in and out through Execute. The constructor lays out each row with one lambda and wires both the
 * swatch and its "..." button to PickColor, which edits that swatch's colour in place. Execute
 * fills the swatches, shows the form modally, and copies the colours back only when Ok has set
 * accepted_. Cancel, or any other way of closing, leaves the caller's values untouched.
 */
#include "designer/DesignColorForm.h"

#include "classlib/Dialogs.h"
#include "classlib/Panel.h"

const TPropTable& TDesignColorForm::StaticProps() { return TDialogForm::StaticProps(); }

TDesignColorForm::TDesignColorForm(TComponent* owner)
    : TDialogForm(owner, "DesignColorForm", "Design Color", 240, 150)
{
    auto* group = Place(new TPanel(this), "GroupBox1", 8, 8, 224, 100);
    group->SetCaption("");
    group->SetBevelOuter(bvLowered);
    AddLabel("Label4", "Design Color", 12, 2, group);
    // Each call places a label, a swatch and a button on one row and fills the caller's label and
    // button pointers through references. It returns the swatch. The label sits 4 pixels lower so
    // its text lines up, and rows are 26 pixels apart (tops 20, 46 and 72).
    auto row = [this, group](const AnsiString& label, const AnsiString& caption, const AnsiString& swatch,
                             const AnsiString& button, int top, TLabel*& labelOut, TButton*& buttonOut) {
        labelOut = AddLabel(label, caption, 12, top + 4, group);
        auto* panel = Place(new TPanel(this), swatch, 110, top, 60, 21, group);
        panel->SetCaption("");
        panel->SetBevelOuter(bvLowered);
        panel->OnClick = [this, panel](TComponent*) { PickColor(*panel); };
        buttonOut = AddButton(button, "...", 176, top, 25, 21, group);
        buttonOut->OnClick = [this, panel](TComponent*) { PickColor(*panel); };
        return panel;
    };
    Panel1 = row("Label1", "Normal Grabs:", "Panel1", "Button1", 20, Label1, Button1);
    Panel2 = row("Label2", "Multi Grabs:", "Panel2", "Button2", 46, Label2, Button2);
    Panel3 = row("Label3", "Locked Grabs:", "Panel3", "Button3", 72, Label3, Button3);
    Button4 = AddButton("Button4", "Ok", 76, 116);
    Button5 = AddButton("Button5", "Cancel", 156, 116);
    SetDefaultButton(Button4);
    SetCancelButton(Button5);
    // Only Ok sets the flag, so Execute reads the swatches back only after Ok.
    Button4->OnClick = [this](TComponent*) {
        accepted_ = true;
        CloseWith(mrOk);
    };
    Button5->OnClick = [this](TComponent*) { CloseWith(mrCancel); };
}

void TDesignColorForm::PickColor(TPanel& swatch)
{
    // The dialog starts from the swatch's current colour. When it reports no choice, the swatch
    // keeps its colour.
    TColor color = swatch.Color();
    if (DialogService().PickColor(color))
        swatch.SetColor(color);
}

bool TDesignColorForm::Execute(TColor& normal, TColor& multi, TColor& locked)
{
    // The flag is reset on every call, so an Ok from an earlier showing does not count for this
    // one.
    accepted_ = false;
    Panel1->SetColor(normal);
    Panel2->SetColor(multi);
    Panel3->SetColor(locked);
    ShowModal();
    if (!accepted_)
        return false;
    normal = Panel1->Color();
    multi = Panel2->Color();
    locked = Panel3->Color();
    return true;
}
