#pragma once
// TDesignColorForm, "Design Color": the colours of the selection handles of normal, multiply
// selected and locked objects, each on a swatch with a "..." button that opens the colour dialog.
#include "designer/DialogForm.h"

class TPanel;

class TDesignColorForm : public TDialogForm {
    DECLARE_PERSISTENT(TDesignColorForm, TDialogForm)
public:
    explicit TDesignColorForm(TComponent* owner);

    TLabel* Label1;  // "Normal Grabs:"
    TLabel* Label2;  // "Multi Grabs:"
    TLabel* Label3;  // "Locked Grabs:"
    TPanel* Panel1;  // the three swatches
    TPanel* Panel2;
    TPanel* Panel3;
    TButton* Button1;  // the three "..." buttons
    TButton* Button2;
    TButton* Button3;
    TButton* Button4;  // "Ok"
    TButton* Button5;  // "Cancel"

    // Shows the three colours; true on Ok with the swatches' colours in them.
    bool Execute(TColor& normal, TColor& multi, TColor& locked);

    // A swatch's "..." button or a click on it: the colour dialog, preset to the swatch.
    void PickColor(TPanel& swatch);

private:
    bool accepted_ = false;
};
