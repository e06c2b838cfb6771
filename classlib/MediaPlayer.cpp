/*
 * Draws a row of up to nine buttons and turns a left-button release over one of them into
 * ClickButton, which runs OnClick and then a transport operation on a media back end. The back end
 * is created from the media service on the first Open and kept from then on; until then every
 * transport call does nothing, and the queries return 0 or mpNotReady. Back-end notifications pass
 * through MediaNotified to OnNotify only while Notify is set. ApplyDisplay gives the display
 * window and rectangle to the back end whenever either changes and after each successful Open. The
 * layout depends only on visibleButtons_, because hidden buttons take no slot.
 */
#include "classlib/MediaPlayer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include "classlib/Application.h"
#include "classlib/ButtonFace.h"
#include "classlib/PropBuilders.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"

// Index n names TMPBtnType n, which matches bit n of a TButtonSet.
const std::vector<AnsiString> kMPBtnTypeNames = {"btPlay", "btPause", "btStop",   "btNext", "btPrev",
                                                 "btStep", "btBack",  "btRecord", "btEject"};
const std::vector<AnsiString> kMPModeNames = {"mpNotReady", "mpStopped", "mpPlaying", "mpRecording",
                                              "mpSeeking",  "mpPaused",  "mpOpen"};

namespace {

// The little drawings on the nine buttons, in a 12 x 10 box centred on the button.
void DrawButtonSymbol(QPainter& p, TMPBtnType button, const QPoint& centre, const QColor& ink)
{
    // save and restore keep the translation, pen and brush from affecting anything drawn
    // afterwards.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // Moves the origin to the top-left corner of the 12 x 10 box; a centre of (14,15) gives an
    // origin of (8,10).
    p.translate(centre.x() - 6, centre.y() - 5);
    // Each triangle is 5 wide and 10 tall and starts at x, pointing right or left.
    auto triangleRight = [&](int x) { p.drawPolygon(QPolygon({QPoint(x, 0), QPoint(x + 5, 5), QPoint(x, 10)})); };
    auto triangleLeft = [&](int x) { p.drawPolygon(QPolygon({QPoint(x + 5, 0), QPoint(x, 5), QPoint(x + 5, 10)})); };
    switch (button) {
    case btPlay: triangleRight(3); break;
    case btPause: p.drawRect(2, 0, 3, 10); p.drawRect(7, 0, 3, 10); break;
    case btStop: p.drawRect(1, 0, 10, 10); break;
    case btNext: triangleRight(1); triangleRight(6); p.drawRect(11, 0, 1, 10); break;
    case btPrev: p.drawRect(0, 0, 1, 10); triangleLeft(1); triangleLeft(6); break;
    case btStep: p.drawRect(1, 0, 2, 10); triangleRight(5); break;
    case btBack: triangleLeft(2); p.drawRect(9, 0, 2, 10); break;
    // The record dot uses its own dark red instead of ink, so it stays red on a disabled button.
    case btRecord: p.setBrush(QColor(160, 0, 0)); p.drawEllipse(1, 0, 10, 10); break;
    case btEject: p.drawPolygon(QPolygon({QPoint(1, 6), QPoint(6, 0), QPoint(11, 6)})); p.drawRect(1, 8, 11, 2); break;
    }
    p.restore();
}

}  // namespace

TMediaPlayer::TMediaPlayer(TComponent* owner) : TCustomControl(owner)
{
    // 9 buttons of 28 pixels plus 1 makes 253: each ButtonRect is kButtonWidth + 1 wide, so
    // neighbouring buttons share an edge and the last edge needs one extra pixel.
    SetBounds(0, 0, 9 * kButtonWidth + 1, 30);
    // Focusable, as its published TabStop says: a page's first focus then goes to it rather than
    // to a control whose focus handler acts (a media player's track bar pauses the clip).
    SetTabStop(true);
}

TMediaPlayer::~TMediaPlayer()
{
    // The back end is destroyed after this body runs, so its callback into this control and its
    // display pointer are removed first.
    if (backend_) {
        backend_->SetOnNotify(nullptr);
        backend_->SetDisplay(nullptr, QRect());
    }
}

const TPropTable& TMediaPlayer::StaticProps()
{
    static const TPropTable table = [] {
        using C = TMediaPlayer;
        TPropTable t(&TCustomControl::StaticProps());
        // Both button sets default to all nine buttons, AutoRewind defaults to true and TabStop to
        // true.
        t.Add(props::SetOf<C>("EnabledButtons", "TButtonSet", kMPBtnTypeNames, PROP_ACCESS(C, EnabledButtons),
                              kAllMediaButtons));
        t.Add(props::SetOf<C>("VisibleButtons", "TButtonSet", kMPBtnTypeNames, PROP_ACCESS(C, VisibleButtons),
                              kAllMediaButtons));
        t.Add(PropAlign());
        t.Add(props::Bool<C>("AutoRewind", PROP_ACCESS(C, AutoRewind), true));
        t.Add(PropEnabled());
        t.Add(props::Str<C>("FileName", PROP_ACCESS(C, FileName)));
        t.Add(PropParentShowHint());
        t.Add(PropShowHint());
        t.Add(PropTabOrder());
        t.Add(PropTabStop(true));
        t.Add(PropVisible());
        return t;
    }();
    return table;
}

// ---------------------------------------------------------------- the medium

void TMediaPlayer::Open()
{
    // Any previous medium is closed first, so if the new file fails to open, no medium is open.
    if (backend_)
        backend_->Close();
    // An empty FileName, or one that HostPath maps to an empty path, raises the error before any
    // back end is created.
    const std::string host = fileName_.empty() ? std::string() : platform::HostPath(fileName_);
    if (host.empty())
        throw EMCIDeviceError(Format("Cannot play the media file %s", {platform::ShownPath(fileName_)}));
    // The back end is made at the first open: a control that never opens a medium (every one in
    // the designer) costs no media device.
    if (!backend_) {
        backend_ = MediaService().CreateBackend();
        // The callback captures this; the destructor clears it.
        backend_->SetOnNotify([this] { MediaNotified(); });
    }
    if (!backend_->Open(host))
        throw EMCIDeviceError(Format("Cannot play the media file %s", {platform::ShownPath(fileName_)}));
    ApplyDisplay();
}

// Before the first open there is no medium: the operations do nothing.
void TMediaPlayer::Close()
{
    if (backend_)
        backend_->Close();
}

void TMediaPlayer::Play()
{
    if (!backend_)
        return;
    // If Length is 60000 and Position is 60000, the medium is rewound before playing; a Length of
    // 0 skips the check.
    if (autoRewind_ && backend_->Length() > 0 && backend_->Position() >= backend_->Length())
        backend_->Rewind();
    backend_->Play();
}

void TMediaPlayer::Pause()
{
    if (backend_)
        backend_->PauseToggle();
}

void TMediaPlayer::Stop()
{
    if (backend_)
        backend_->Stop();
}

void TMediaPlayer::Rewind()
{
    if (backend_)
        backend_->Rewind();
}

// Without a back end, Length is 0 and SetPosition does nothing.
void TMediaPlayer::Next() { SetPosition(Length()); }
void TMediaPlayer::Previous() { SetPosition(0); }

int64_t TMediaPlayer::Position() const { return backend_ ? backend_->Position() : 0; }

void TMediaPlayer::SetPosition(int64_t ms)
{
    if (backend_)
        backend_->SetPosition(ms);
}

int64_t TMediaPlayer::Length() const { return backend_ ? backend_->Length() : 0; }
TMPModes TMediaPlayer::Mode() const { return backend_ ? backend_->Mode() : mpNotReady; }

void TMediaPlayer::MediaNotified()
{
    // notify_ is read when the notification arrives, not when the play began.
    if (notify_ && OnNotify)
        CallGuarded([&] { OnNotify(this); });
}

// ---------------------------------------------------------------- display

void TMediaPlayer::SetDisplay(TWinControl* display)
{
    display_ = display;
    ApplyDisplay();
}

void TMediaPlayer::SetDisplayRect(const QRect& rect)
{
    displayRect_ = rect;
    ApplyDisplay();
}

void TMediaPlayer::ApplyDisplay()
{
    if (!backend_)
        return;
    if (!display_) {
        backend_->SetDisplay(nullptr, QRect());
        return;
    }
    // The display's whole client area, in its own coordinates; a 320 x 240 display with an empty
    // displayRect_ gets (0,0,320,240).
    const QRect whole(0, 0, display_->ClientWidth(), display_->ClientHeight());
    backend_->SetDisplay(display_, displayRect_.isEmpty() ? whole : displayRect_);
}

// ---------------------------------------------------------------- buttons

void TMediaPlayer::SetVisibleButtons(TButtonSet buttons)
{
    // Bits above the ninth button are dropped.
    visibleButtons_ = buttons & kAllMediaButtons;
    // Three visible buttons give 3 * 28 + 1 = 85; with none visible the width stays at 29, one
    // button's slot.
    SetWidth(std::max(1, VisibleCount()) * kButtonWidth + 1);
    update();
}

void TMediaPlayer::SetEnabledButtons(TButtonSet buttons)
{
    enabledButtons_ = buttons & kAllMediaButtons;
    update();
}

int TMediaPlayer::VisibleCount() const
{
    int n = 0;
    for (int b = btPlay; b <= btEject; ++b)
        n += (visibleButtons_ & ButtonBit(TMPBtnType(b))) != 0;
    return n;
}

QRect TMediaPlayer::ButtonRect(TMPBtnType button) const
{
    if (!(visibleButtons_ & ButtonBit(button)))
        return {};
    // The slot is the number of visible buttons before this one. With Play, Stop and Eject
    // visible, Eject is in slot 2, at x = 56 with width 29, ending at the control's width of 85.
    int slot = 0;
    for (int b = btPlay; b < button; ++b)
        slot += (visibleButtons_ & ButtonBit(TMPBtnType(b))) != 0;
    return QRect(slot * kButtonWidth, 0, kButtonWidth + 1, Height());
}

void TMediaPlayer::ClickButton(TMPBtnType button)
{
    // A hidden or disabled button, or a disabled control, does nothing and does not call OnClick.
    if (!(visibleButtons_ & ButtonBit(button)) || !(enabledButtons_ & ButtonBit(button)) || !Enabled())
        return;
    bool doDefault = true;
    if (OnClick)
        OnClick(this, button, doDefault);
    if (!doDefault)
        return;
    switch (button) {
    case btPlay: Play(); break;
    case btPause: Pause(); break;
    case btStop: Stop(); break;
    case btNext: Next(); break;
    case btPrev: Previous(); break;
    // Step and Back move by 1000 ms; Back stops at 0, so a position of 600 goes to 0.
    case btStep: SetPosition(Position() + 1000); break;
    case btBack: SetPosition(std::max<int64_t>(0, Position() - 1000)); break;
    case btRecord: break;  // nothing here records
    case btEject: Close(); break;
    }
}

void TMediaPlayer::Paint(QPainter& canvas)
{
    for (int b = btPlay; b <= btEject; ++b) {
        const QRect r = ButtonRect(TMPBtnType(b));
        if (r.isEmpty())
            continue;
        DrawButtonFace(canvas, r, false);
        // A button is drawn as enabled only while both the control and its bit in enabledButtons_
        // are enabled; otherwise its symbol is drawn in clBtnShadow.
        const bool enabled = Enabled() && (enabledButtons_ & ButtonBit(TMPBtnType(b)));
        DrawButtonSymbol(canvas, TMPBtnType(b), r.center(), enabled ? QColor(Qt::black) : ToQColor(clBtnShadow));
    }
}

void TMediaPlayer::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // The first button whose rectangle contains the point wins. The shared edge at x = 28 lies in
    // both the first rectangle (0 to 28) and the second (28 to 56), so it goes to the first.
    if (event->button() == Qt::LeftButton)
        for (int b = btPlay; b <= btEject; ++b)
            if (ButtonRect(TMPBtnType(b)).contains(p)) {
                CallGuarded([&] { ClickButton(TMPBtnType(b)); });
                break;
            }
    // The base handler runs for every release, whether or not a button was hit.
    TCustomControl::mouseReleaseEvent(event);
}
