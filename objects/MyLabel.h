#pragma once
// The label object: a word-wrapped, transparent caption in an ordinary font. The player switches
// Font and Color to FontIn / FontInColor while the pointer is over it, to FontDown / FontDownColor
// while it is pressed, and back to FontOut / FontOutColor when the pointer leaves.
#include "classlib/StdLabel.h"
#include "objects/ObjectBehaviour.h"

class TMyLabel : public TLabel, public TObjectBehaviour {
    DECLARE_PERSISTENT(TMyLabel, TLabel)
public:
    explicit TMyLabel(TComponent* owner);

    TFont FontIn;
    TFont FontOut;
    TFont FontDown;
    TColor FontInColor = clBlue;
    TColor FontOutColor = clWindowText;
    TColor FontDownColor = clBlue;

    void SetFontIn(const TFont& font) { FontIn.Assign(font); }
    void SetFontOut(const TFont& font) { FontOut.Assign(font); }
    void SetFontDown(const TFont& font) { FontDown.Assign(font); }
};

class TMLabel : public TMyLabel {
    DECLARE_PERSISTENT(TMLabel, TMyLabel)
public:
    explicit TMLabel(TComponent* owner) : TMyLabel(owner) {}
};
