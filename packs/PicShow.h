#pragma once
// TPicShow: the picture-transition view. It shows a picture over its colour and background
// picture and brings the next picture in with one of 171 transition effects (TransitionNames.h),
// drawn frame by frame by the pure TransitionFrame function on a timer.
//
// Timing: Step is the share of the way each frame goes on, in percent (1 to 100; 0 counts as 1),
// Delay the milliseconds between frames (0: no wait), so a transition takes 100 / Step frames
// and 100 / Step x Delay ms. With ExactTiming the frame shown is the one the clock has reached,
// and frames the drawing could not keep up with are dropped, so the total time holds; without
// it every frame is drawn, however long each takes. The last frame is exactly the new picture.
// A style outside 1 to 171 draws no effect: the new picture shows at once.
#include <QImage>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "classlib/Controls.h"
#include "classlib/Graphics.h"

// How the background picture fills the view; stored by these names.
enum TPicBackgroundMode { bmpNone, bmpTiled, bmpStretched, bmpCentered };
const std::vector<AnsiString>& PicBackgroundModeNames();

class TPicShow;
// Style 0 ("Custom") hands each frame to this handler: `frame` holds the old picture, and the
// handler draws the frame for `progress` (0 to 100) from `oldScreen` and `newScreen`.
using TCustomDrawEvent = std::function<void(TPicShow* sender, QImage& frame, const QImage& oldScreen,
                                            const QImage& newScreen, int progress)>;

class TPicShow : public TCustomControl {
    DECLARE_PERSISTENT(TPicShow, TCustomControl)
public:
    explicit TPicShow(TComponent* owner);  // 100 x 100, black, style 1, Step 4, Delay 40, exact timing
    ~TPicShow() override;

    // ---- what is shown
    // The picture the next transition brings in. Changing it shows nothing by itself.
    TPicture& Picture() { return picture_; }
    TPicture& BgPicture() { return bgPicture_; }
    TPicBackgroundMode BgMode() const { return bgMode_; }
    void SetBgMode(TPicBackgroundMode mode);
    // The picture sits at the top left, in the middle (Center) or fills the view (Stretch); with
    // AutoSize the view takes the picture's size (plus its frame) when a transition starts.
    bool Center() const { return center_; }
    void SetCenter(bool value);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    // A lowered frame of this many pixels around the picture area (0: none).
    int FrameWidth() const { return frameWidth_; }
    void SetFrameWidth(int value);

    // ---- the transition
    uint16_t Step() const { return step_; }
    void SetStep(uint16_t value) { step_ = value; }
    uint16_t Delay() const { return delay_; }
    void SetDelay(uint16_t value) { delay_ = value; }
    // 0 is "Custom", 1 to 171 the named effects; any other number is kept and draws no effect.
    uint8_t Style() const { return style_; }
    void SetStyle(uint8_t value) { style_ = value; }
    // The name of Style (empty for a number without one). Setting a name the list does not hold
    // leaves Style unchanged.
    const AnsiString& StyleName() const;
    void SetStyleName(const AnsiString& name);
    bool Reverse() const { return reverse_; }
    void SetReverse(bool value) { reverse_ = value; }
    bool ExactTiming() const { return exactTiming_; }
    void SetExactTiming(bool value) { exactTiming_ = value; }
    // True: the transition starts from what the view shows; False: from its empty background.
    bool OverDraw() const { return overDraw_; }
    void SetOverDraw(bool value) { overDraw_ = value; }

    // True while a transition runs.
    bool Busy() const { return busy_; }
    // Runs the transition from what is shown to Picture (stopping a running one first). A
    // picture that cannot be decoded raises EInvalidGraphic before anything changes.
    void Execute();
    // Ends a running transition at once, showing its new picture.
    void Stop();

    TNotifyEvent OnStart;
    TNotifyEvent OnStop;
    TCustomDrawEvent OnCustomDraw;

    // ---- what the frames are made with; tests put their own in place
    using TClock = std::function<int64_t()>;  // milliseconds, never going back
    void SetClock(TClock clock);
    using TFrameFunction = std::function<void(const QImage& oldScreen, const QImage& newScreen, int style,
                                              double progress, bool reverse, uint32_t seed, QImage& frame)>;
    void SetFrameFunction(TFrameFunction frameFunction);

    // One step of the frame timer: draws the next frame due (see the timing rules above).
    void Tick();
    // Milliseconds until the next frame is due while Busy.
    int TimeToNextFrame() const;
    // The frame on the screen, at the view's client size.
    const QImage& Screen() const { return screen_; }
    // The transition's progress (0 to 100) in the frame on the screen.
    int Progress() const { return progress_; }

protected:
    void Paint(QPainter& painter) override;
    void Resize() override;
    void ColorChanged() override;

private:
    // The view's client area with its colour, background picture and the given picture laid out.
    QImage Compose(const TGraphic* picture) const;
    void Recompose();
    void ShowFrame(int progress);
    void Finish();
    int StepPercent() const;
    int Frames() const;
    void Schedule();

    TPicture picture_;
    TPicture bgPicture_;
    TPicBackgroundMode bgMode_ = bmpTiled;
    bool center_ = false;
    bool stretch_ = false;
    bool autoSize_ = false;
    int frameWidth_ = 0;
    uint16_t step_ = 4;
    uint16_t delay_ = 40;
    uint8_t style_ = 1;
    bool reverse_ = false;
    bool exactTiming_ = true;
    bool overDraw_ = true;

    TClock clock_;
    TFrameFunction frameFunction_;
    QTimer timer_;
    bool busy_ = false;
    std::unique_ptr<TGraphic> shown_;  // the picture the last transition brought in
    QImage oldScreen_;
    QImage newScreen_;
    QImage screen_;
    int64_t startTime_ = 0;
    int frame_ = 0;  // frames of the way gone in the running transition
    int progress_ = 100;
    uint32_t seed_ = 0;
};
