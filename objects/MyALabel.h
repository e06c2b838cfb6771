#pragma once
// The anti-aliased label object: a caption drawn smoothed with the pack's effects, created with
// the shadow on.
#include "objects/ObjectBehaviour.h"
#include "packs/AALabel.h"

class TMyALabel : public TAALabel, public TObjectBehaviour {
    DECLARE_PERSISTENT(TMyALabel, TAALabel)
public:
    explicit TMyALabel(TComponent* owner);

    AnsiString BackGroundS;  // stored and cloned only
    AnsiString TexturePicS;  // stored and cloned only
};

class TMALabel : public TMyALabel {
    DECLARE_PERSISTENT(TMALabel, TMyALabel)
public:
    explicit TMALabel(TComponent* owner) : TMyALabel(owner) {}
};
