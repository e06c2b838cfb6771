#pragma once
// TObjectSizeForm: "Object Size", the width or height that "Width Size to Value" and "Height Size
// to  Value" give the selected objects. The spin box holds its value between the grid step and
// 1024; text that is no whole number reads as the grid step.
#include "designer/DialogForm.h"

class IEditorHost;
class TSpinEdit;

class TObjectSizeForm : public TDialogForm {
    DECLARE_PERSISTENT(TObjectSizeForm, TDialogForm)
public:
    TObjectSizeForm(TComponent* owner, IEditorHost& host);

    TLabel* Label1;
    TSpinEdit* SpinEdit1;
    TButton* Button1;  // "OK"
    TButton* Button2;  // "Cancel"

    bool Accepted = false;
    int Value = 0;

    // `what` is "Width" or "Height".
    bool Execute(const AnsiString& what);

    static constexpr int kMaxValue = 1024;

private:
    IEditorHost& host_;
};
