#pragma once
// TObjectGroupForm: "Object Group", the prompt for the name of a new object template group. OK
// takes the trimmed name and closes only when it is not empty; a blank name keeps the prompt open.
#include "designer/DialogForm.h"

class TObjectGroupForm : public TDialogForm {
    DECLARE_PERSISTENT(TObjectGroupForm, TDialogForm)
public:
    explicit TObjectGroupForm(TComponent* owner);

    TLabel* Label1;   // "Object Group Name"
    TEdit* Edit1;
    TButton* Button1;  // "OK"
    TButton* Button2;  // "Cancel"

    bool Accepted = false;
    AnsiString GroupName;

    // Empties the name box and shows the prompt; true when OK closed it with a name.
    bool Execute();

private:
    void Button1Click();
};
