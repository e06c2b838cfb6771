#pragma once
// The radio button object: an input that a page's Submit button may require to be checked
// (NeedCheck), with the message shown when it is not.
#include "classlib/StdControls.h"
#include "objects/ObjectBehaviour.h"

class TMyRadioButton : public TRadioButton, public TObjectBehaviour {
    DECLARE_PERSISTENT(TMyRadioButton, TRadioButton)
public:
    explicit TMyRadioButton(TComponent* owner);

    // The input's tab position; setting it also sets TabOrder to its low 16 bits.
    int TOrder() const { return tOrder_; }
    void SetTOrder(int value);

    bool NeedCheck = true;
    AnsiString ErrorCaption = "Please select the radio button.";
    AnsiString ErrorInformation = "Invalid";

private:
    int tOrder_ = 0;
};

class TMRadioButton : public TMyRadioButton {
    DECLARE_PERSISTENT(TMRadioButton, TMyRadioButton)
public:
    explicit TMRadioButton(TComponent* owner) : TMyRadioButton(owner) {}
};
