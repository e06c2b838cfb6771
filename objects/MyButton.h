#pragma once
// The button object: a push button that runs its click action and can act as the page's OK,
// Cancel or Submit button (ButtomType). The player switches Font between FontIn, FontOut and
// FontDown as the pointer enters, leaves and presses.
#include "classlib/StdControls.h"
#include "objects/ObjectBehaviour.h"

class TMyButton : public TButton, public TObjectBehaviour {
    DECLARE_PERSISTENT(TMyButton, TButton)
public:
    explicit TMyButton(TComponent* owner);

    TFont FontIn;
    TFont FontOut;
    TFont FontDown;
    AnsiString ButtomType = "Normal";  // "Normal", "Ok", "Cancel" or "Submit"

    void SetFontIn(const TFont& font) { FontIn.Assign(font); }
    void SetFontOut(const TFont& font) { FontOut.Assign(font); }
    void SetFontDown(const TFont& font) { FontDown.Assign(font); }
};

class TMButton : public TMyButton {
    DECLARE_PERSISTENT(TMButton, TMyButton)
public:
    explicit TMButton(TComponent* owner) : TMyButton(owner) {}
};
