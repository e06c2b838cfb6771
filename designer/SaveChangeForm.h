#pragma once
// TSaveChangeForm: "Save changes to File?" before a modified project is closed. Execute answers
// 1 "Save Normal", 2 "Save Single Executable", 3 "No Save", 4 "Cancel", and -1 when the prompt is
// closed any other way, which callers treat as Cancel.
#include "designer/DialogForm.h"

class TAALabel;

class TSaveChangeForm : public TDialogForm {
    DECLARE_PERSISTENT(TSaveChangeForm, TDialogForm)
public:
    explicit TSaveChangeForm(TComponent* owner);

    TAALabel* AALabel1;
    TButton* Button1;  // "&Save Normal"
    TButton* Button2;  // "Save Single &Executable"
    TButton* Button3;  // "&No Save"
    TButton* Button4;  // "&Cancel"

    int Execute();
    int Result() const { return result_; }

private:
    int result_ = -1;
};
