/*
 * Asks for a single width or height value. Execute labels the spin box with the given word and
 * sets its minimum to the designer's horizontal or vertical grid step. It starts the box at the
 * current handle's size on that axis, or at the minimum when there is no handle. OK copies the
 * spin value into Value and sets Accepted.
 */
#include "designer/ObjectSizeForm.h"


#include "classlib/SpinEdit.h"
#include "designer/EditorHost.h"

const TPropTable& TObjectSizeForm::StaticProps() { return TDialogForm::StaticProps(); }

TObjectSizeForm::TObjectSizeForm(TComponent* owner, IEditorHost& host)
    : TDialogForm(owner, "ObjectSizeForm", "Object Size", 303, 73), host_(host)
{
    Label1 = AddLabel("Label1", "", 8, 12);
    Label1->SetAutoSize(false);
    Label1->SetAlignment(taCenter);
    Label1->SetBounds(0, 12, 140, 16);
    SpinEdit1 = Place(new TSpinEdit(this), "SpinEdit1", 140, 8, 150, 22);
    SpinEdit1->SetMaxValue(kMaxValue);
    Button1 = AddButton("Button1", "OK", 140, 40);
    Button1->OnClick = [this](TComponent*) {
        Accepted = true;
        Value = SpinEdit1->Value();
        CloseWith(mrOk);
    };
    Button2 = AddButton("Button2", "Cancel", 221, 40);
    Button2->OnClick = [this](TComponent*) { CloseWith(mrCancel); };
    SetDefaultButton(Button1);
    SetCancelButton(Button2);
}

bool TObjectSizeForm::Execute(const AnsiString& what)
{
    Accepted = false;
    // Any word other than "Width" is treated as a height.
    const bool width = what == "Width";
    const int minimum = width ? host_.DesignGridX() : host_.DesignGridY();
    int shown = minimum;
    if (const auto size = host_.CurrentHandleSize())
        shown = width ? size->width() : size->height();
    Label1->SetCaption(what);
    SpinEdit1->SetMinValue(minimum);
    SpinEdit1->SetValue(shown);
    ShowModal();
    return Accepted;
}
