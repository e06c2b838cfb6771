#pragma once
// The media player object: a black panel that plays a sound or video file through the class
// library's media player control. A bottom bar carries the Play, Pause and Stop buttons, a
// full-screen button and a position track bar; a 500 ms timer moves the track bar and, with
// AutoRewind, plays the medium again once it has stopped; without it, a play that came to its end
// leaves the control stopped, with Play ready. The video panel can fill the screen.
// In the designer the object only shows its file name; the player opens and plays it.
#include <QRect>
#include <vector>

#include "classlib/MediaPlayer.h"
#include "classlib/Panel.h"
#include "classlib/SpeedButton.h"
#include "classlib/StdLabel.h"
#include "classlib/Timer.h"
#include "classlib/TrackBar.h"
#include "objects/FullScreenView.h"
#include "objects/HolderForm.h"
#include "objects/ObjectBehaviour.h"

class TMyMediaPlayer : public TPanel, public TObjectBehaviour {
    DECLARE_PERSISTENT(TMyMediaPlayer, TPanel)
public:
    // Hidden, 180 x 180, black with a lowered bevel and a red font; the label reads "MediaPlayer".
    explicit TMyMediaPlayer(TComponent* owner);
    ~TMyMediaPlayer() override;

    // ---- published settings
    // The path handed to the media control; setting it opens nothing.
    const AnsiString& FileName() const { return fileName_; }
    void SetFileName(const AnsiString& name);
    bool VisibleM() const { return visibleM_; }
    void SetVisibleM(bool value);
    bool VisibleL() const { return visibleL_; }
    void SetVisibleL(bool value);  // the bar is enabled exactly while the label is hidden
    bool VisibleTV() const { return visibleTV_; }
    void SetVisibleTV(bool value);
    int TrackBarW() const { return trackBarW_; }
    void SetTrackBarW(int value);
    bool Vessaro = false;  // start playing as soon as the page starts
    bool AutoRewind() const { return autoRewind_; }
    void SetAutoRewind(bool value);
    void SetFiles(const AnsiString& files);  // the label shows Files, or "MediaPlayer" when empty
    bool Notify() const { return notify_; }
    void SetNotify(bool value);
    TMPModes Mode = mpNotReady;  // stored only; the player's load action tests it
    bool MPlaying = false;       // set while playing; the player stops it when its page closes
    bool Border() const { return border_; }
    void SetBorder(bool value);  // lowered outer bevel, or none

    // ---- published methods
    void Play();
    void ClosePlay();
    void Pause();
    // Back, or on, by four steps of the device's time format: frames of an AVI clip, seconds of
    // any other medium. The position timer switches to its other state, as the pause toggles.
    void Previous();
    void Next();
    void Rewind();
    void UpdateControl();

    // Opens FileName; False when the medium cannot be played (nothing is shown).
    bool OpenMedia();
    // One step of the open medium's time format in milliseconds: a frame of an AVI clip, else a
    // second.
    int64_t TimeFormatStep() const { return timeFormatStep_; }
    // Where the video is drawn inside the video panel, as (left, top, width, height).
    void SetDisplayRect(const QRect& rect);
    QRect DisplayRect() const { return displayRect_; }
    // Full screen while the video panel sits in the object, back otherwise.
    void FullScreenClick();
    void UpdateVideoCursor();
    void UpdateVideoClick();

    // ---- handlers of the parts (the timer, the media control's buttons, the track bar)
    void PositionTimerTick();
    void PlayerButtonClick(TMPBtnType button, bool& doDefault);
    void TrackBarChange();
    void TrackBarEnter();

    // ---- the parts
    TMediaPlayer& MediaControl() { return *player_; }
    TSpeedButton& FullScreenButton() { return *fullScreen_; }
    TLabel& CaptionLabel() { return *label_; }
    TTimer& PositionTimer() { return *timer_; }
    TTrackBar& TrackBar() { return *trackBar_; }
    TPanel& ControlBar() { return *bar_; }
    TPanel& VideoPanel() { return *video_; }
    bool FullScreen() const { return video_->OnScreen(); }

protected:
    void ParentChanged() override;

private:
    void ToggleFullScreen(bool toScreen);
    // Pauses (or resumes), switches the timer and moves the position by `steps` time-format steps.
    void StepBy(int steps);

    // In the order the object makes them.
    TPanel* bar_;
    TFullScreenView<TPanel>* video_;
    TLabel* label_;
    TMediaPlayer* player_;
    TSpeedButton* fullScreen_;
    TTimer* timer_;
    TTrackBar* trackBar_;
    QRect displayRect_;
    int64_t timeFormatStep_ = 1000;
    THolderParent holder_;

    AnsiString fileName_;
    bool visibleM_ = true;
    bool visibleL_ = true;
    bool visibleTV_ = false;
    int trackBarW_ = 0;
    bool autoRewind_ = false;
    bool notify_ = false;
    bool border_ = true;
};

class TMMediaPlayer : public TMyMediaPlayer {
    DECLARE_PERSISTENT(TMMediaPlayer, TMyMediaPlayer)
public:
    explicit TMMediaPlayer(TComponent* owner) : TMyMediaPlayer(owner) {}
};
