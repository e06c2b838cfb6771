#pragma once
// TSplashForm: the designer's start-up picture. It fades in from almost transparent, holds at full
// opacity for about a second and fades out before it lets itself close. Its timers expose their
// ticks, so the fades can be stepped without waiting.
#include <utility>

#include "classlib/Forms.h"
#include "classlib/StdImage.h"
#include "classlib/Timer.h"

class TAALabel;

// The background's 256 horizontal bands: white in the middle, darkening to blue at the top and the
// bottom. Band i's colour, and the rows [top, bottom) it covers on a picture `height` rows high.
TColor SplashBandColor(int band);
std::pair<int, int> SplashBandRows(int band, int height);
// The next opacity of the fade-in (steps of 26 up to 255) and of the fade-out (steps of 10 down to 0).
int NextFadeInAlpha(int alpha);
int NextFadeOutAlpha(int alpha);

class TSplashForm : public TForm {
    DECLARE_PERSISTENT(TSplashForm, TForm)
public:
    explicit TSplashForm(TComponent* owner);

    TImage* Image1;  // the banded background, filling the form
    TImage* Image2;  // the application icon
    TAALabel* AALabel1;
    TAALabel* AALabel2;
    TAALabel* AALabel3;
    TTimer* Timer1;  // fade in, 10 ms
    TTimer* Timer2;  // fade out, 10 ms
    TTimer* Timer3;  // the hold at full opacity

    void FormCreate();
    void FormShow();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void FormCloseQuery(bool& canClose);

    // How long the splash stays at full opacity before it starts to fade out.
    static constexpr int kHoldMilliseconds = 1000;
};
