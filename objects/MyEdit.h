#pragma once
// The entry box: a single-line edit that a page's Submit button checks against AccurateText,
// with the messages shown when the entry is wrong and when the allowed wrong entries are used up.
#include "classlib/StdControls.h"
#include "objects/ObjectBehaviour.h"

class TMyEdit : public TEdit, public TObjectBehaviour {
    DECLARE_PERSISTENT(TMyEdit, TEdit)
public:
    explicit TMyEdit(TComponent* owner);

    // The input's tab position; setting it also sets TabOrder to its low 16 bits.
    int TOrder() const { return tOrder_; }
    void SetTOrder(int value);

    int RetryTime = 0;  // wrong entries allowed before giving up; 0: no limit
    AnsiString AccurateText = "Aye";  // compared exactly, letter case included
    AnsiString ErrorCaption = "Invalid text, please retry..";
    AnsiString ErrorInformation = "Invalid";
    AnsiString FailedCaption = "Invalid text, exit.";
    AnsiString FailedInformation = "Invalid";
    // The wrong answers given to this box since its page window was built (not stored).
    int WrongAnswers = 0;

private:
    int tOrder_ = 0;
};

class TMEdit : public TMyEdit {
    DECLARE_PERSISTENT(TMEdit, TMyEdit)
public:
    explicit TMEdit(TComponent* owner) : TMyEdit(owner) {}
};
