#pragma once
// The check box object: an input that a page's Submit button may require to be checked
// (NeedCheck), with the message shown when it is not.
#include "classlib/StdControls.h"
#include "objects/ObjectBehaviour.h"

class TMyCheckBox : public TCheckBox, public TObjectBehaviour {
    DECLARE_PERSISTENT(TMyCheckBox, TCheckBox)
public:
    explicit TMyCheckBox(TComponent* owner);

    // The input's tab position; setting it also sets TabOrder to its low 16 bits.
    int TOrder() const { return tOrder_; }
    void SetTOrder(int value);

    bool NeedCheck = true;
    AnsiString ErrorCaption = "Please select the check box.";
    AnsiString ErrorInformation = "Invalid";

private:
    int tOrder_ = 0;
};

class TMCheckBox : public TMyCheckBox {
    DECLARE_PERSISTENT(TMCheckBox, TMyCheckBox)
public:
    explicit TMCheckBox(TComponent* owner) : TMyCheckBox(owner) {}
};
