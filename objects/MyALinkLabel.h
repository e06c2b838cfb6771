#pragma once
// The link label object: an anti-aliased label with the pack's hover look, created with the
// caption "NewALinkLabel" and the shadow on. Its click runs only the object's click action.
#include "objects/ObjectBehaviour.h"
#include "packs/AALinkLabel.h"

class TMyALinkLabel : public TAALinkLabel, public TObjectBehaviour {
    DECLARE_PERSISTENT(TMyALinkLabel, TAALinkLabel)
public:
    explicit TMyALinkLabel(TComponent* owner);

    AnsiString BackGroundS;   // stored and cloned only
    AnsiString TexturePicS;
    AnsiString HBackGroundS;
    AnsiString HTexturePicS;
};

class TMALinkLabel : public TMyALinkLabel {
    DECLARE_PERSISTENT(TMALinkLabel, TMyALinkLabel)
public:
    explicit TMALinkLabel(TComponent* owner) : TMyALinkLabel(owner) {}
};
