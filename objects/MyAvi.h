#pragma once
// The AVI animation object: an animation control with the object's file, cursor and names. The
// player opens the clip from its own folder and starts it when the page shows.
#include "objects/ObjectBehaviour.h"
#include "packs/Animate.h"

class TMyAviG : public TAnimate, public TObjectBehaviour {
    DECLARE_PERSISTENT(TMyAviG, TAnimate)
public:
    explicit TMyAviG(TComponent* owner);  // 150 x 150, auto-size, transparent
};

class TMAvi : public TMyAviG {
    DECLARE_PERSISTENT(TMAvi, TMyAviG)
public:
    explicit TMAvi(TComponent* owner) : TMyAviG(owner) {}
};
