#pragma once
// TGridForm, "Grid Size": the design grid's steps, each 2 to 99 (two digits at most), in edits with
// arrow buttons. OK takes them; Cancel changes nothing.
#include "designer/DialogForm.h"

class TUpDown;

class TGridForm : public TDialogForm {
    DECLARE_PERSISTENT(TGridForm, TDialogForm)
public:
    explicit TGridForm(TComponent* owner);

    TLabel* Label1;  // "Grid Size X:"
    TLabel* Label2;  // "Grid Size Y:"
    TEdit* SpinEdit1;
    TUpDown* UpDown1;
    TEdit* SpinEdit2;
    TUpDown* UpDown2;
    TButton* Button1;  // "&OK"
    TButton* Button2;  // "&Cancel"

    // Shows the steps, runs the dialog; true on OK with the steps in x and y.
    bool Execute(int& x, int& y);

    // A typed value held to 2..99; text that is no number gives the value the arrows show.
    static int StepOf(const AnsiString& text, int fallback);

private:
    void Button1Click();
    bool accepted_ = false;
};
