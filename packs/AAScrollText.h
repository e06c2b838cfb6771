#pragma once
// TAAScrollText: lines that move upwards through the control on its own timer. A pass starts with
// the text (after HeadSpace) below the bottom edge and ends when the text and TailSpace have left
// at the top; RepeatCount passes are run (0: endless) with RepeatDelay between them. Rows fade in
// and out over FadeHeight pixels at the edges when Fade is on.
#include <QTimer>

#include "classlib/Controls.h"
#include "packs/AAEffects.h"
#include "packs/AARender.h"

class TAAScrollText : public TGraphicControl {
    DECLARE_PERSISTENT(TAAScrollText, TGraphicControl)
public:
    explicit TAAScrollText(TComponent* owner);

    // The pack's text settings (the control's caption text and font are not used).
    TAAScrollTextParam& Text() { return text_; }
    const TAAScrollTextParam& Text() const { return text_; }
    // Copies; with AutoUpdate the new text starts again from the first pass.
    void SetText(const TAAScrollTextParam& text);

    int ScrollDelay() const { return scrollDelay_; }  // milliseconds between steps; 0 or less: still
    void SetScrollDelay(int value);
    int ScrollStep() const { return scrollStep_; }    // pixels per step; 0 or less: still
    void SetScrollStep(int value) { scrollStep_ = value; }
    int RepeatCount() const { return repeatCount_; }
    void SetRepeatCount(int value);
    int RepeatDelay() const { return repeatDelay_; }  // milliseconds
    void SetRepeatDelay(int value) { repeatDelay_ = value; }
    bool Active() const { return active_; }
    void SetActive(bool value);
    bool AutoUpdate() const { return autoUpdate_; }
    void SetAutoUpdate(bool value) { autoUpdate_ = value; }

    int64_t Position() const { return position_; }  // pixels moved in the current pass
    int Passes() const { return passes_; }          // passes completed
    bool Finished() const { return finished_; }
    bool Running() const { return timer_.isActive(); }
    void Restart();
    // One step, as the timer runs it.
    void Tick();

protected:
    void Paint(QPainter& canvas) override;

private:
    TAATextBlock Block() const;
    int64_t Travel() const;  // pixels of one pass
    void UpdateTimer();

    TAAScrollTextParam text_;
    int scrollDelay_ = 50;
    int scrollStep_ = 1;
    int repeatCount_ = 0;
    int repeatDelay_ = 0;
    bool active_ = true;
    bool autoUpdate_ = true;

    int64_t position_ = 0;
    int passes_ = 0;
    bool pausing_ = false;
    bool finished_ = false;
    QTimer timer_;
};
