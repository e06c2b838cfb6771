#pragma once
// TObjectSizeForm: "Object Size", the width or height that "Width Size to Value" and "Height Size
// to  Value" give the selected objects. The number box holds its value between the grid step and
// 1024; text that is no whole number reads as the grid step.
#include "designer/DialogForm.h"

class IEditorHost;
class TUpDown;

// The number a spin box shows for its text: the minimum for text that is no whole number, else the
// number held to min..max.
int SpinEditValue(const AnsiString& text, int min, int max);

class TObjectSizeForm : public TDialogForm {
    DECLARE_PERSISTENT(TObjectSizeForm, TDialogForm)
public:
    TObjectSizeForm(TComponent* owner, IEditorHost& host);

    TLabel* Label1;
    TEdit* SpinEdit1;
    TUpDown* SpinButtons;
    TButton* Button1;  // "OK"
    TButton* Button2;  // "Cancel"

    bool Accepted = false;
    int Value = 0;

    // `what` is "Width" or "Height".
    bool Execute(const AnsiString& what);

    static constexpr int kMaxValue = 1024;

private:
    int Minimum() const { return minimum_; }
    IEditorHost& host_;
    int minimum_ = 1;
};
