#pragma once
// The anti-aliased text object: lines drawn smoothed with the pack's effects, created 200 x 200
// with the shadow on. It shows other objects' hover comments in its lines (TextBack holds its own).
#include "objects/ObjectBehaviour.h"
#include "packs/AAText.h"

class TMyAText : public TAAText, public TObjectBehaviour {
    DECLARE_PERSISTENT(TMyAText, TAAText)
public:
    explicit TMyAText(TComponent* owner);

    AnsiString BackGroundS;  // stored and cloned only
    AnsiString TexturePicS;  // stored and cloned only
};

class TMText : public TMyAText {
    DECLARE_PERSISTENT(TMText, TMyAText)
public:
    explicit TMText(TComponent* owner) : TMyAText(owner) {}
};
