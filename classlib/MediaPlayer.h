#pragma once
// TMediaPlayer: the class library's media player control, a row of buttons (play, pause, stop,
// next, previous, step, back, record, eject) over one back end of the media service. It opens the
// file named by FileName, plays it in its Display window, and reports button clicks through
// OnClick (which may cancel the button's own action) and the end of a play through OnNotify while
// Notify is set. The buttons enable only as their owner says.
#include <QPointer>
#include <memory>
#include <vector>

#include "classlib/Controls.h"
#include "classlib/MediaService.h"

enum TMPBtnType { btPlay, btPause, btStop, btNext, btPrev, btStep, btBack, btRecord, btEject };
using TButtonSet = uint32_t;  // bit n = TMPBtnType n
constexpr TButtonSet ButtonBit(TMPBtnType b) { return 1u << b; }
constexpr TButtonSet kAllMediaButtons = 0x1FF;

extern const std::vector<AnsiString> kMPBtnTypeNames;
extern const std::vector<AnsiString> kMPModeNames;  // mpNotReady .. mpOpen

// The media device's own errors (a file it cannot play).
class EMCIDeviceError : public Exception { using Exception::Exception; };

using TMPBtnClickEvent = std::function<void(TComponent* Sender, TMPBtnType Button, bool& DoDefault)>;

class TMediaPlayer : public TCustomControl {
    DECLARE_PERSISTENT(TMediaPlayer, TCustomControl)
public:
    explicit TMediaPlayer(TComponent* owner);  // all nine buttons, 253 x 30
    ~TMediaPlayer() override;

    const AnsiString& FileName() const { return fileName_; }
    void SetFileName(const AnsiString& name) { fileName_ = name; }  // opens nothing

    // Opens FileName (the system's path form) in the media service; raises EMCIDeviceError naming
    // the file when it cannot be played, and then no medium is open.
    void Open();
    void Close();
    void Play();     // with AutoRewind, a medium at its end starts again from the start
    void Pause();    // pauses while playing, resumes while paused
    void Stop();
    void Rewind();
    void Next();     // to the end of the medium
    void Previous(); // to the start of the medium

    int64_t Position() const;
    void SetPosition(int64_t ms);
    int64_t Length() const;
    TMPModes Mode() const;

    bool AutoRewind() const { return autoRewind_; }
    void SetAutoRewind(bool value) { autoRewind_ = value; }
    bool Notify() const { return notify_; }
    void SetNotify(bool value) { notify_ = value; }

    TButtonSet VisibleButtons() const { return visibleButtons_; }
    void SetVisibleButtons(TButtonSet buttons);  // the control's width follows its buttons
    TButtonSet EnabledButtons() const { return enabledButtons_; }
    void SetEnabledButtons(TButtonSet buttons);

    // The window the video shows in (none: nowhere), and the rectangle of it; an empty rectangle
    // is the whole window.
    TWinControl* Display() const { return display_; }
    void SetDisplay(TWinControl* display);
    QRect DisplayRect() const { return displayRect_; }
    void SetDisplayRect(const QRect& rect);

    // A press of one of the buttons, as the mouse gives it: OnClick, then the button's own action
    // unless OnClick cleared DoDefault. Hidden or disabled buttons do nothing.
    void ClickButton(TMPBtnType button);
    // Where a visible button lies on the control (an empty rectangle for a hidden one).
    QRect ButtonRect(TMPBtnType button) const;

    TMPBtnClickEvent OnClick;
    TNotifyEvent OnNotify;

    static constexpr int kButtonWidth = 28;

protected:
    void Paint(QPainter& canvas) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ApplyDisplay();
    void MediaNotified();
    int VisibleCount() const;

    std::unique_ptr<IMediaBackend> backend_;
    AnsiString fileName_;
    bool autoRewind_ = true;
    bool notify_ = false;
    TButtonSet visibleButtons_ = kAllMediaButtons;
    TButtonSet enabledButtons_ = kAllMediaButtons;
    QPointer<TWinControl> display_;  // the display may go first
    QRect displayRect_;
};
