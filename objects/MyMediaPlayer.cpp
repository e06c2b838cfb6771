/*
 * Builds the media player object from child parts and keeps them in step: the bottom bar, the
 * video panel with its label, the media control inside the bar, the full-screen button, a position
 * timer and the track bar. Each published setter stores its value in a field and passes it to the
 * part that shows it, and the property table names what a page file stores. Play, ClosePlay and
 * the control's button handler each set the timer, the enabled buttons and the track bar's range
 * together. The track bar seeks only while the timer is off. OpenMedia sets the step that Previous
 * and Next use, reading it from the file's header.
 */
#include "objects/MyMediaPlayer.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "classlib/Streams.h"
#include "objects/StoredDefaults.h"

namespace {

// What the label shows while Files is empty; the constructor and SetFiles both use it.
const char* const kNoFileCaption = "MediaPlayer";
// Height of the bottom bar in pixels.
constexpr int kBarHeight = 22;
// Track bar widths come from files; a width beyond any screen is cut there.
constexpr int kMaxTrackBarWidth = 32767;

// Takes the font by value and returns the copy in red, so the caller's other font settings stay as
// they were.
TFont RedFont(TFont font)
{
    font.Color = clRed;
    return font;
}

}  // namespace

TMyMediaPlayer::TMyMediaPlayer(TComponent* owner) : TPanel(owner)
{
    // Starts hidden, and CaptionBack keeps the empty caption set here.
    SetVisible(false);
    SetBounds(Left(), Top(), 180, 180);
    SetBevelOuter(bvLowered);
    SetColor(clBlack);
    SetFont(RedFont(Font()));
    SetCaption("");
    SetParentColor(false);
    CaptionBack = Caption();
    DDesign = true;

    // The bar docks at the bottom, and the video panel, aligned to the client area, fills what is
    // left above it.
    bar_ = new TPanel(this);
    bar_->SetParent(this);
    bar_->SetHeight(kBarHeight);
    bar_->SetAlign(alBottom);
    bar_->SetCaption("");
    // Shown as VisibleM says, and disabled until SetVisibleL hides the label.
    bar_->SetVisible(visibleM_);
    bar_->SetEnabled(false);

    video_ = new TFullScreenView<TPanel>(this);
    video_->SetParent(this);
    video_->SetAlign(alClient);
    video_->SetBevelOuter(bvNone);
    video_->SetColor(clBlack);
    video_->SetCaption("");
    video_->SetCursor(Cursor());
    // A double click on the video toggles full screen, as the full-screen button does.
    video_->OnDblClick = [this](TComponent*) { FullScreenClick(); };

    // The label lives on the video panel at its top left and is raised, so it stays in front of
    // the video.
    label_ = new TLabel(video_);
    label_->SetParent(video_);
    label_->SetBounds(2, 2, label_->Width(), label_->Height());
    label_->SetAutoSize(true);
    label_->SetFont(RedFont(label_->Font()));
    label_->SetTransparent(true);
    label_->SetCaption(kNoFileCaption);
    label_->SetTextNamesHostPaths(true);  // it names the clip's file
    label_->raise();
    label_->SetVisible(visibleL_);

    // The media control sits at the left of the bar and shows only Play, Pause and Stop. All three
    // stay disabled until Play, ClosePlay, UpdateControl or a button click enables some.
    player_ = new TMediaPlayer(this);
    player_->SetParent(bar_);
    player_->SetAlign(alLeft);
    player_->SetHeight(20);
    player_->SetLeft(0);
    player_->SetVisibleButtons(ButtonBit(btPlay) | ButtonBit(btPause) | ButtonBit(btStop));
    player_->SetEnabledButtons(0);
    player_->SetDisplay(video_);
    // The display rectangle starts as the video panel's geometry at this point; SetVisibleM and
    // the full-screen toggle set it again later.
    displayRect_ = QRect(video_->Left(), video_->Top(), video_->Width(), video_->Height());
    player_->SetDisplayRect(displayRect_);
    player_->SetNotify(notify_);
    // Clicks on the control's buttons go to PlayerButtonClick, which sets the timer, the track bar
    // range and the enabled buttons for the button pressed.
    player_->OnClick = [this](TComponent*, TMPBtnType button, bool& doDefault) { PlayerButtonClick(button, doDefault); };
    // Each notification from the control turns Notify back on, both in the field and in the
    // control.
    player_->OnNotify = [this](TComponent*) { SetNotify(true); };

    fullScreen_ = new TSpeedButton(this);
    fullScreen_->SetParent(bar_);
    fullScreen_->SetBounds(86, 0, fullScreen_->Width(), fullScreen_->Height());
    fullScreen_->SetHint("FullScreen");
    fullScreen_->Glyph().LoadFromResourceName("B6");
    fullScreen_->OnClick = [this](TComponent*) { FullScreenClick(); };

    // A 500 ms timer that stays off until playing starts; each tick runs PositionTimerTick.
    timer_ = new TTimer(this);
    timer_->SetInterval(500);
    timer_->SetEnabled(false);
    timer_->SetOnTimer([this](TComponent*) { PositionTimerTick(); });

    // The track bar sits at the right of the bar and is hidden unless VisibleTV is set. Entering
    // it pauses, and changing it seeks.
    trackBar_ = new TTrackBar(this);
    trackBar_->SetParent(bar_);
    trackBar_->SetAlign(alRight);
    trackBar_->SetVisible(visibleTV_);
    trackBar_->SetTickMarks(tmBoth);
    trackBar_->SetTickStyle(tsNone);
    trackBar_->SetThumbLength(15);
    trackBar_->OnChange = [this](TComponent*) { TrackBarChange(); };
    trackBar_->OnEnter = [this](TComponent*) { TrackBarEnter(); };

    // The name is still empty here; the factory names the object and sets CommentName again.
    CommentName = Name();
    // Ties the object to its holder; the destructor releases it, and ParentChanged keeps it
    // current.
    holder_.Attach(*this);
}

TMyMediaPlayer::~TMyMediaPlayer()
{
    // The timer is switched off first, so no further tick runs PositionTimerTick during
    // destruction.
    timer_->SetEnabled(false);
    video_->ToParent();  // a full-screen video goes with its object
    holder_.Release(*this);
}

void TMyMediaPlayer::ParentChanged()
{
    // The panel handles the new parent first, then the holder follows it.
    TPanel::ParentChanged();
    holder_.ParentChanged(*this);
}

const TPropTable& TMyMediaPlayer::StaticProps()
{
    // Built once, on the first call, on top of the panel's table; the entries keep the order in
    // which they are listed here.
    static const TPropTable table = [] {
        using C = TMyMediaPlayer;
        TPropTable t(&TPanel::StaticProps());
        // Made hidden, black and lowered, unlike the panel's declared defaults: written always, so
        // the object comes back as it was stored.
        PublishWithoutDefault(t, {"BevelOuter", "Color", "Visible"});
        // Settings with a getter and a setter use PROP_ACCESS, and plain fields use PROP_FIELD;
        // each setter also updates the part it belongs to.
        t.Add(props::Str<C>("FileName", PROP_ACCESS(C, FileName)));
        t.Add(props::Bool<C>("VisibleM", PROP_ACCESS(C, VisibleM)));
        t.Add(props::Bool<C>("VisibleL", PROP_ACCESS(C, VisibleL)));
        t.Add(props::Bool<C>("VisibleTV", PROP_ACCESS(C, VisibleTV)));
        t.Add(props::Int<C>("TrackBarW", PROP_ACCESS(C, TrackBarW)));
        t.Add(props::Bool<C>("Vessaro", PROP_FIELD(C, Vessaro)));
        t.Add(props::Bool<C>("AutoRewind", PROP_ACCESS(C, AutoRewind)));
        // Files is a plain field but is written through SetFiles, so a stored value also reaches
        // the label.
        t.Add(props::Str<C>(
            "Files", [](const C& c) { return c.Files; }, [](C& c, const AnsiString& v) { c.SetFiles(v); }));
        PublishBehaviour<C>(t, {"CursorFile"});
        t.Add(props::Bool<C>("Notify", PROP_ACCESS(C, Notify)));
        t.Add(props::Enum<C>("Mode", "TMPModes", kMPModeNames, PROP_FIELD(C, Mode)));
        PublishBehaviour<C>(t, kSoundMembers);
        PublishBehaviour<C>(t, {"CaptionBack"});
        PublishBehaviour<C>(t, kCommentMembers);
        PublishBehaviour<C>(t, {"DSound", "DDesign", "ClickAction", "ClickFiles", "Parameter", "StartDirectory",
                                "Close", "CommentName"});
        t.Add(props::Bool<C>("MPlaying", PROP_FIELD(C, MPlaying)));
        t.Add(props::Bool<C>("Border", PROP_ACCESS(C, Border)));
        t.Add(PropHint());
        t.Add(PropShowHint());
        PublishBehaviour<C>(t, {"PageName", "ObjectLoadFile"});
        return t;
    }();
    return table;
}

// TMMediaPlayer publishes exactly the table of its base.
const TPropTable& TMMediaPlayer::StaticProps() { return TMyMediaPlayer::StaticProps(); }

// ---------------------------------------------------------------- setters

void TMyMediaPlayer::SetFileName(const AnsiString& name)
{
    // The name is stored and passed to the control; nothing is opened until OpenMedia runs.
    fileName_ = name;
    player_->SetFileName(name);
}

void TMyMediaPlayer::SetVisibleM(bool value)
{
    visibleM_ = value;
    bar_->SetVisible(value);
    // Hiding the bar lets the video fill the object, and the display rectangle follows the video's
    // new size. Showing the bar leaves the video and the rectangle as they were.
    if (!value) {
        video_->SetAlign(alClient);
        video_->SetBounds(Left(), Top(), Width(), Height());  // the alignment then fills the object
        SetDisplayRect(QRect(video_->Left(), video_->Top(), video_->Width(), video_->Height()));
    }
}

void TMyMediaPlayer::SetVisibleL(bool value)
{
    visibleL_ = value;
    label_->SetVisible(value);
    // While the label is visible the bar is disabled, so its buttons and track bar cannot be used
    // while the file name shows.
    bar_->SetEnabled(!value);
}

void TMyMediaPlayer::SetVisibleTV(bool value)
{
    visibleTV_ = value;
    trackBar_->SetVisible(value);
}

void TMyMediaPlayer::SetTrackBarW(int value)
{
    trackBarW_ = value;
    // TrackBarW keeps the value as given, and only the width handed to the track bar is cut to
    // 0..32767. For example, -5 is stored, but the bar gets a width of 0.
    trackBar_->SetWidth(std::clamp(value, 0, kMaxTrackBarWidth));
}

void TMyMediaPlayer::SetAutoRewind(bool value)
{
    autoRewind_ = value;
    player_->SetAutoRewind(value);
}

void TMyMediaPlayer::SetFiles(const AnsiString& files)
{
    Files = files;
    label_->SetCaption(files.empty() ? AnsiString(kNoFileCaption) : files);
}

void TMyMediaPlayer::SetNotify(bool value)
{
    notify_ = value;
    player_->SetNotify(value);
}

void TMyMediaPlayer::SetBorder(bool value)
{
    border_ = value;
    // Border on gives the lowered bevel the constructor uses; off removes it.
    SetBevelOuter(value ? bvLowered : bvNone);
}

// ---------------------------------------------------------------- published methods

void TMyMediaPlayer::Play()
{
    // The range is set after Play from the control's length, cut to 0..INT32_MAX because the track
    // bar takes an int. The timer then follows the position, and only Pause and Stop stay enabled.
    player_->Play();
    trackBar_->SetMax(static_cast<int>(std::clamp<int64_t>(player_->Length(), 0, INT32_MAX)));
    timer_->SetEnabled(true);
    player_->SetEnabledButtons(ButtonBit(btPause) | ButtonBit(btStop));
}

void TMyMediaPlayer::ClosePlay()
{
    // Stops, moves back to position 0 and halts the timer, leaving only Play enabled; the range is
    // refreshed so the track bar matches the medium.
    player_->Stop();
    trackBar_->SetMax(static_cast<int>(std::clamp<int64_t>(player_->Length(), 0, INT32_MAX)));
    player_->SetPosition(0);
    timer_->SetEnabled(false);
    player_->SetEnabledButtons(ButtonBit(btPlay));
}

// Pauses the control only; the timer and the buttons stay as they are.
void TMyMediaPlayer::Pause() { player_->Pause(); }

void TMyMediaPlayer::StepBy(int steps)
{
    // The timer is flipped, not just stopped: a step taken while it runs stops it, and a step
    // taken while it was off starts it again.
    player_->Pause();
    timer_->SetEnabled(!timer_->Enabled());
    // Moves by steps times timeFormatStep_ ms, held between 0 and the length. At 40 ms a frame,
    // Next moves 160 ms, and Previous from 100 ms lands on 0 rather than -60.
    const int64_t moved = player_->Position() + steps * timeFormatStep_;
    const int64_t length = player_->Length();
    player_->SetPosition(std::clamp<int64_t>(moved, 0, std::max<int64_t>(0, length)));
}

void TMyMediaPlayer::Previous() { StepBy(-4); }

void TMyMediaPlayer::Next() { StepBy(4); }

void TMyMediaPlayer::Rewind() { player_->Rewind(); }

void TMyMediaPlayer::UpdateControl()
{
    // With Vessaro set, the control shows the playing state with Pause and Stop enabled; otherwise
    // only Play is enabled.
    player_->SetEnabledButtons(Vessaro ? ButtonBit(btPause) | ButtonBit(btStop) : ButtonBit(btPlay));
}

namespace {

// The time one frame of an AVI clip shows, from the main header at the start of the file
// ("RIFF" size "AVI " "LIST" size "hdrl" "avih" size, then the microseconds per frame); nothing
// for any other file or a header that makes no sense.
std::optional<int64_t> AviFrameMilliseconds(const AnsiString& fileName)
{
    // The 36 bytes cover the header tags up to the frame-time field at bytes 32 to 35. A shorter
    // file, or one that cannot be opened, gives nothing.
    unsigned char head[36];
    try {
        TFileStream file(fileName, TFileStream::fmOpenRead);
        if (file.Read(head, sizeof head) != int64_t(sizeof head))
            return std::nullopt;
    } catch (const Exception&) {
        return std::nullopt;
    }
    // Compares the four bytes at the given offset with a four-letter tag.
    auto is = [&](size_t at, const char* tag) { return std::memcmp(head + at, tag, 4) == 0; };
    if (!is(0, "RIFF") || !is(8, "AVI ") || !is(12, "LIST") || !is(20, "hdrl") || !is(24, "avih"))
        return std::nullopt;
    // The frame time is read little-endian: the bytes 0x40, 0x9C, 0, 0 give 40000 microseconds.
    const uint32_t microseconds = uint32_t(head[32]) | uint32_t(head[33]) << 8 | uint32_t(head[34]) << 16 |
                                  uint32_t(head[35]) << 24;
    // A frame between a millisecond and a minute; anything else is not a clip to step through.
    if (microseconds < 1000 || microseconds > 60'000'000)
        return std::nullopt;
    // Whole milliseconds, rounded down: 40000 microseconds give 40, and 33367 give 33.
    return int64_t(microseconds) / 1000;
}

}  // namespace

bool TMyMediaPlayer::OpenMedia()
{
    try {
        // A failed open leaves the step and the track bar range as they were before.
        player_->Open();
    } catch (const Exception&) {
        return false;  // the player does not report it
    }
    // The step comes from the AVI header when it holds a value in range, otherwise it is a second.
    // A clip at 25 frames a second gives 40 ms.
    timeFormatStep_ = AviFrameMilliseconds(player_->FileName()).value_or(1000);
    trackBar_->SetMax(static_cast<int>(std::clamp<int64_t>(player_->Length(), 0, INT32_MAX)));
    return true;
}

void TMyMediaPlayer::SetDisplayRect(const QRect& rect)
{
    // Kept here so that DisplayRect returns what was last handed to the control.
    displayRect_ = rect;
    player_->SetDisplayRect(rect);
}

void TMyMediaPlayer::UpdateVideoCursor()
{
    video_->SetCursor(Cursor());
    // CursorShapeOf gives no shape for such a cursor, so the widget's own cursor is copied onto
    // the video as well.
    if (!CursorShapeOf(Cursor()))
        video_->QWidget::setCursor(cursor());  // a cursor loaded from a file shows on the video too
}

void TMyMediaPlayer::UpdateVideoClick()
{
    // A click on the video is a click on the object, which its handler sees as the sender.
    video_->OnClick = [this](TComponent*) {
        if (OnClick)
            OnClick(this);
    };
}

// ---------------------------------------------------------------- handlers

void TMyMediaPlayer::PositionTimerTick()
{
    // With AutoRewind, a stopped medium is played again. Play is enabled and the control repainted
    // before Play sets the range, timer and buttons anew, and the mode check below then runs on
    // the new mode.
    if (player_->Mode() == mpStopped && autoRewind_) {
        player_->SetEnabledButtons(ButtonBit(btPlay));
        player_->update();
        Play();
        MPlaying = true;
    } else if (player_->Mode() == mpStopped) {
        // The play came to its end: the control shows it stopped, so Play plays it again. The
        // track bar stands at the end, where the play ended, not at the last tick's place before
        // it; it moves while the timer runs, so the clip is not sought there.
        const int length = static_cast<int>(std::clamp<int64_t>(player_->Length(), 0, INT32_MAX));
        trackBar_->SetMax(length);
        trackBar_->SetPosition(length);
        timer_->SetEnabled(false);
        player_->SetEnabledButtons(ButtonBit(btPlay));
        return;
    }
    // While playing, the track bar follows the position; a paused or any other mode leaves the bar
    // where it is.
    if (player_->Mode() == mpPlaying) {
        // TrackBarChange ignores this move because the timer is on.
        trackBar_->SetPosition(static_cast<int>(std::clamp<int64_t>(player_->Position(), 0, INT32_MAX)));
        MPlaying = true;
    }
}

// doDefault is never changed here.
void TMyMediaPlayer::PlayerButtonClick(TMPBtnType button, bool&)
{
    // Every case sets the track bar range from the current length, cut to the int range.
    const int length = static_cast<int>(std::clamp<int64_t>(player_->Length(), 0, INT32_MAX));
    switch (button) {
    case btPlay:
        trackBar_->SetMax(length);
        timer_->SetEnabled(true);
        MPlaying = true;
        player_->SetEnabledButtons(ButtonBit(btPause) | ButtonBit(btStop));
        break;
    // Pause flips the state. A running timer is stopped; a stopped timer means the medium is
    // played again and the timer restarted. Either way MPlaying becomes false and all three
    // buttons are enabled.
    case btPause:
        trackBar_->SetMax(length);
        if (timer_->Enabled()) {
            timer_->SetEnabled(false);
        } else {
            player_->Play();
            timer_->SetEnabled(true);
        }
        MPlaying = false;
        player_->SetEnabledButtons(ButtonBit(btPlay) | ButtonBit(btPause) | ButtonBit(btStop));
        break;
    // Stop halts the timer before stopping the control and leaves only Play enabled.
    case btStop:
        trackBar_->SetMax(length);
        timer_->SetEnabled(false);
        player_->Stop();
        MPlaying = false;
        player_->SetEnabledButtons(ButtonBit(btPlay));
        break;
    default: break;
    }
}

void TMyMediaPlayer::TrackBarChange()
{
    // Seeks only while the timer is off; otherwise the timer's own track bar moves would seek the
    // medium at every tick.
    if (!timer_->Enabled())
        player_->SetPosition(trackBar_->Position());
}

void TMyMediaPlayer::TrackBarEnter()
{
    // Taking the focus pauses the medium and stops the timer, so a following track bar change
    // seeks.
    player_->Pause();
    timer_->SetEnabled(false);
}

// ---------------------------------------------------------------- full screen

void TMyMediaPlayer::FullScreenClick() { ToggleFullScreen(video_->Align() != alNone); }

void TMyMediaPlayer::ToggleFullScreen(bool toScreen)
{
    // Goes to the screen only from the client-aligned state, and back only from the unaligned one;
    // any other call does nothing. Both ways, the display rectangle becomes the video's full area
    // at 0,0.
    if (toScreen && video_->Align() == alClient) {
        // Focus is given only while the panel is visible.
        if (video_->isVisible())
            video_->setFocus();
        video_->SetAlign(alNone);
        video_->SetShowHint(false);
        video_->ToScreen();
        SetDisplayRect(QRect(0, 0, video_->Width(), video_->Height()));
    } else if (!toScreen && video_->Align() == alNone) {
        video_->ToParent();
        video_->SetAlign(alClient);
        video_->SetShowHint(true);
        SetDisplayRect(QRect(0, 0, video_->Width(), video_->Height()));
    }
}
