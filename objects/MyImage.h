#pragma once
// The picture object: a picture control with a hover picture and a pressed picture that the player
// swaps in, the common behaviour settings, a display style that sets the fitting flags, and the
// PlayGif switch that keeps a GIF still on design pages.
#include "classlib/StdImage.h"
#include "objects/ObjectBehaviour.h"

class TMyImage : public TImage, public TObjectBehaviour {
    DECLARE_PERSISTENT(TMyImage, TImage)
public:
    explicit TMyImage(TComponent* owner);

    // Which picture the player last put into Picture.
    enum { spNormal = 1, spHover = 2, spPressed = 3 };

    TPicture PictureDown;  // owned; setters copy into them
    TPicture PictureIn;
    TPicture PictureOut;
    void SetPictureDown(const TPicture& p) { PictureDown.Assign(p); }
    void SetPictureIn(const TPicture& p) { PictureIn.Assign(p); }
    void SetPictureOut(const TPicture& p) { PictureOut.Assign(p); }

    // Stores the text; the six known styles (compared exactly) set AutoSize, Stretch, Center and
    // Proportional in that order, any other text changes no flag.
    const AnsiString& DisplayStyle() const { return displayStyle_; }
    void SetDisplayStyle(const AnsiString& style);

    AnsiString PicUpS;
    AnsiString PicDownS;
    bool Supported = true;
    int SelectPic = spNormal;
    // Off: a GIF picture stands still. The player switches it on when the page starts.
    bool PlayGif = false;

    // The page has started: PlayGif on, and a GIF picture runs its animation from the first frame.
    void StartGif();
    // The page closes: PlayGif off; the next paint stops a running animation.
    void StopGif() { PlayGif = false; }

protected:
    void Paint(QPainter& canvas) override;

private:
    AnsiString displayStyle_ = "Normal";
};

class TMImage : public TMyImage {
    DECLARE_PERSISTENT(TMImage, TMyImage)
public:
    explicit TMImage(TComponent* owner) : TMyImage(owner) {}
};
