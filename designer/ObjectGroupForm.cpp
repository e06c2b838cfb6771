/*
 * Builds the object-group prompt and runs it modally. Execute clears Accepted and the name box
 * before showing, so Cancel or closing the window returns false.
 */
#include "designer/ObjectGroupForm.h"

#include "classlib/SysUtils.h"

const TPropTable& TObjectGroupForm::StaticProps() { return TDialogForm::StaticProps(); }

TObjectGroupForm::TObjectGroupForm(TComponent* owner) : TDialogForm(owner, "ObjectGroupForm", "Object Group", 310, 76)
{
    Label1 = AddLabel("Label1", "Object Group Name", 8, 12);
    Edit1 = AddEdit("Edit1", 112, 8, 185);
    // Neither button answers Enter or Esc: the name is confirmed by a click.
    Button1 = AddButton("Button1", "OK", 140, 42);
    Button1->OnClick = [this](TComponent*) { Button1Click(); };
    Button2 = AddButton("Button2", "Cancel", 222, 42);
    Button2->OnClick = [this](TComponent*) { CloseWith(mrCancel); };
}

bool TObjectGroupForm::Execute()
{
    Accepted = false;
    Edit1->SetText("");
    ShowModal();
    return Accepted;
}

void TObjectGroupForm::Button1Click()
{
    GroupName = Trim(Edit1->Text());
    // A blank or all-space name returns without closing, so the prompt stays open.
    if (GroupName.empty())
        return;
    Accepted = true;
    CloseWith(mrOk);
}
