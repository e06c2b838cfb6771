#pragma once
// The scrolling text object. It moves only while DDesign is on: every paint sets the pack's
// ScrollStep to DStep when DDesign is on and to 0 when it is off. The designer keeps DDesign off on
// its pages and writes it on, so stored scrolling texts move in the player.
#include "objects/ObjectBehaviour.h"
#include "packs/AAScrollText.h"

class TMyAScrollText : public TAAScrollText, public TObjectBehaviour {
    DECLARE_PERSISTENT(TMyAScrollText, TAAScrollText)
public:
    explicit TMyAScrollText(TComponent* owner);

    AnsiString BackGroundS;  // stored and cloned only
    AnsiString TexturePicS;  // stored and cloned only
    int DStep = 1;           // pixels per scroll step

protected:
    void Paint(QPainter& canvas) override;
};

class TMScrollText : public TMyAScrollText {
    DECLARE_PERSISTENT(TMScrollText, TMyAScrollText)
public:
    explicit TMScrollText(TComponent* owner) : TMyAScrollText(owner) {}
};
