#pragma once
// TAnimate: the class library's animation control. It plays an AVI clip (see AviReader.h) frame
// by frame on a timer at the clip's rate, from StartFrame to StopFrame, Repetitions times (0:
// without end). With AutoSize the control takes the frame's size; with Center the frame sits in
// the middle of a larger or smaller control; with Transparent the pixels of the clip's
// transparent colour, the top-left pixel of its first frame, let the parent show through.
#include <QImage>
#include <QTimer>
#include <memory>

#include "classlib/Controls.h"
#include "packs/AviReader.h"

class TAnimate : public TCustomControl {
    DECLARE_PERSISTENT(TAnimate, TCustomControl)
public:
    explicit TAnimate(TComponent* owner);  // 100 x 80, auto-size, centred, transparent
    ~TAnimate() override;

    const AnsiString& FileName() const { return fileName_; }
    // Closes the clip and opens the named one (none for an empty name), showing its first frame.
    // A clip that cannot be played raises EInvalidOperation "Cannot open AVI "name". reason" and
    // leaves the control closed. While the object is read the clip opens when reading ends; one
    // that cannot be opened then leaves the control closed.
    void SetFileName(const AnsiString& name);
    bool Open() const { return reader_ != nullptr; }

    // Playing. Switching it on opens the clip first when it is closed (raising as SetFileName).
    bool Active() const { return timer_.isActive(); }
    void SetActive(bool value);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    bool Center() const { return center_; }
    void SetCenter(bool value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    // Frames count from 1; opening a clip sets StartFrame 1 and StopFrame its frame count.
    int StartFrame() const { return startFrame_; }
    void SetStartFrame(int value) { startFrame_ = value; }
    int StopFrame() const { return stopFrame_; }
    void SetStopFrame(int value) { stopFrame_ = value; }
    int Repetitions() const { return repetitions_; }
    void SetRepetitions(int value) { repetitions_ = value; }

    int FrameCount() const { return reader_ ? reader_->FrameCount() : 0; }
    int FrameWidth() const { return reader_ ? reader_->Width() : 0; }
    int FrameHeight() const { return reader_ ? reader_->Height() : 0; }
    // The frame shown, from 1; 0 while closed.
    int CurrentFrame() const { return current_; }
    // The timer's interval while playing, in milliseconds.
    int Interval() const { return timer_.interval(); }
    // One step of the timer: the next frame, back to StartFrame after StopFrame; after the last
    // repetition playing stops.
    void Tick();
    // The frame as it is painted (transparent pixels have alpha 0); null while closed.
    const QImage& ShownFrame() const { return shown_; }

protected:
    void Paint(QPainter& painter) override;
    void Loaded() override;

private:
    // The frame last shown of a clip, shared by the controls that play it (Animate.cpp).
    struct SharedFrame;
    void OpenClip();
    void CloseClip();
    void ShowFrame(int frame);
    int FirstFrame() const;
    int LastFrame() const;

    AnsiString fileName_;
    std::unique_ptr<TAviReader> reader_;
    std::shared_ptr<SharedFrame> shared_;
    QTimer timer_;
    QImage shown_;
    int current_ = 0;
    int playedRounds_ = 0;
    bool autoSize_ = true;
    bool center_ = true;
    bool transparent_ = true;
    bool pendingActive_ = false;
    int startFrame_ = 1;
    int stopFrame_ = 0;
    int repetitions_ = 0;
};
