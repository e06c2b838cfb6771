// Hover and press: while the pointer is over an object it takes its hover look, plays its sounds
// and shows its comment in the page's viewers; a press shows the pressed look and may drag the
// page window.
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <typeinfo>
#include <utility>
#include <vector>

#include "classlib/SysUtils.h"
#include "objects/MyALabel.h"
#include "objects/MyALinkLabel.h"
#include "objects/MyAScrollText.h"
#include "objects/MyAText.h"
#include "objects/MyButton.h"
#include "objects/MyImage.h"
#include "objects/MyImageButton.h"
#include "objects/MyLabel.h"
#include "objects/MyMemo.h"
#include "objects/ObjectBehaviour.h"
#include "objects/ObjectKinds.h"
#include "platform/Sound.h"
#include "platform/WindowMover.h"
#include "player/AutoRunForm.h"

namespace {

enum class TMouseMoment { Enter, Leave, Down, Up };

// A sound name of "None" in any letter case is silence.
void PlayObjectSound(const AnsiString& name)
{
    if (UpperCase(name) != "NONE")
        platform::Sound().PlayResource(name);
}

const AnsiString& SoundOf(const TObjectBehaviour& object, TMouseMoment moment)
{
    switch (moment) {
    case TMouseMoment::Enter: return object.SoundType;
    case TMouseMoment::Leave: return object.SoundOutType;
    case TMouseMoment::Down: return object.SoundDownType;
    case TMouseMoment::Up: return object.SoundUpType;
    }
    return object.SoundType;
}

// Release puts the hover look back: the pointer is still over the object.
template <class Object>
const TFont& FontOf(const Object& object, TMouseMoment moment)
{
    switch (moment) {
    case TMouseMoment::Leave: return object.FontOut;
    case TMouseMoment::Down: return object.FontDown;
    default: return object.FontIn;
    }
}

void ApplyLabelLook(TMyLabel& label, TMouseMoment moment)
{
    label.SetFont(FontOf(label, moment));
    switch (moment) {
    case TMouseMoment::Leave: label.SetColor(label.FontOutColor); break;
    case TMouseMoment::Down: label.SetColor(label.FontDownColor); break;
    default: label.SetColor(label.FontInColor); break;
    }
}

// SelectPic tells which picture is shown: a hover or pressed picture is shown only when there is
// one, so a picture without them keeps its own, and leaving puts PictureOut back only after one of
// them was shown.
void ApplyPictureLook(TMyImage& picture, TMouseMoment moment)
{
    switch (moment) {
    case TMouseMoment::Enter:
        if (picture.PictureIn.Graphic()) {
            picture.SetPicture(picture.PictureIn);
            picture.SelectPic = TMyImage::spHover;
        }
        break;
    case TMouseMoment::Leave:
        if (picture.SelectPic != TMyImage::spNormal) {
            picture.SetPicture(picture.PictureOut);
            picture.SelectPic = TMyImage::spNormal;
        }
        break;
    case TMouseMoment::Down:
        if (picture.PictureDown.Graphic()) {
            picture.SetPicture(picture.PictureDown);
            picture.SelectPic = TMyImage::spPressed;
        }
        break;
    case TMouseMoment::Up:
        if (picture.PictureIn.Graphic() && picture.SelectPic != TMyImage::spHover) {
            picture.SetPicture(picture.PictureIn);
            picture.SelectPic = TMyImage::spHover;
        }
        break;
    }
}

void ApplyLook(TComponent* sender, TObjectKind kind, TMouseMoment moment)
{
    switch (kind) {
    case okLabel:
        if (auto* label = dynamic_cast<TMyLabel*>(sender))
            ApplyLabelLook(*label, moment);
        break;
    case okImage:
        if (auto* picture = dynamic_cast<TMyImage*>(sender))
            ApplyPictureLook(*picture, moment);
        break;
    case okButton:
        if (auto* button = dynamic_cast<TMyButton*>(sender))
            button->SetFont(FontOf(*button, moment));
        break;
    case okImageButton:
        if (auto* button = dynamic_cast<TMyImageButton*>(sender))
            button->SetFont(FontOf(*button, moment));
        break;
    default: break;
    }
}

// The kinds whose press on the left button drags the page window when they ask for it.
bool DragsWindow(TObjectKind kind)
{
    return kind == okLabel || kind == okALabel || kind == okALinkLabel || kind == okImage || kind == okBevel;
}

// The object behind a mouse event; none for the senders the handlers leave alone: web views,
// Flash movies, AVI animations, the page's own pictures, and in the designer's preview the lists.
TObjectBehaviour* MouseSender(TComponent* sender, TObjectKind kind, TPageWindowMode mode)
{
    if (kind == okNone || kind == okPageImage || kind == okBrowser || kind == okFlash || kind == okAvi)
        return nullptr;
    if (mode == TPageWindowMode::DesignerPreview && (kind == okListBox || kind == okDropDownList))
        return nullptr;
    return dynamic_cast<TObjectBehaviour*>(sender);
}

// The kind of an object named as a viewer: the kinds that show comments, tested directly, since
// the general kind test reads the whole class chain and the viewers are looked for on every enter.
TObjectKind ViewerKind(TControl* control)
{
    if (dynamic_cast<TMLabel*>(control))
        return okLabel;
    if (dynamic_cast<TMALabel*>(control))
        return okALabel;
    if (dynamic_cast<TMALinkLabel*>(control))
        return okALinkLabel;
    if (dynamic_cast<TMMemo*>(control))
        return okMemo;
    if (dynamic_cast<TMText*>(control))
        return okText;
    if (dynamic_cast<TMScrollText*>(control))
        return okScrollText;
    if (dynamic_cast<TMImage*>(control))
        return okImage;
    return okNone;
}

// The object behaviour of each control of a window, in its order (null for a control that is no
// object). A cross-cast per control was most of what a hover cost on a page of many objects: the
// casts are kept, and made again only at the places where another control, or one of another
// class, stands now. A control of the same class at the same address has its behaviour at the same
// address, so a kept cast is never wrong.
const std::vector<TObjectBehaviour*>& BehavioursOf(const TWinControl& window)
{
    struct TKnown {
        std::vector<const TControl*> Controls;
        std::vector<const std::type_info*> Classes;
        std::vector<TObjectBehaviour*> Behaviours;
    };
    thread_local TKnown known;
    const size_t count = size_t(std::max(window.ControlCount(), 0));
    known.Controls.resize(count, nullptr);
    known.Classes.resize(count, nullptr);
    known.Behaviours.resize(count, nullptr);
    for (size_t i = 0; i < count; ++i) {
        TControl* control = window.Controls(int(i));
        const std::type_info* type = &typeid(*control);
        if (known.Controls[i] == control && known.Classes[i] == type)
            continue;
        known.Controls[i] = control;
        known.Classes[i] = type;
        known.Behaviours[i] = dynamic_cast<TObjectBehaviour*>(control);
    }
    return known.Behaviours;
}

// The sender's comment shown in, or taken away from, the viewers of its page window: the objects
// placed directly on the window whose CommentName names the sender's CommentViewer (text) or
// GraphicCommentViewer (picture), letter case ignored. An empty name names no viewer: every
// object without a viewer would otherwise write its empty comment into every object without a
// name, and leaving it would blank their pictures.
void ShowComments(TWinControl& window, const TObjectBehaviour& sender, TObjectKind senderKind, bool show)
{
    if (sender.CommentViewer.empty() && sender.GraphicCommentViewer.empty())
        return;
    AnsiString memoComment;  // made once, for the first memo viewer
    const std::vector<TObjectBehaviour*>& behaviours = BehavioursOf(window);
    for (int i = 0; i < window.ControlCount(); ++i) {
        TControl* control = window.Controls(i);
        TObjectBehaviour* viewer = behaviours[size_t(i)];
        if (!viewer || viewer->CommentName.empty())
            continue;
        const bool textViewer = SameText(viewer->CommentName, sender.CommentViewer);
        const bool pictureViewer = SameText(viewer->CommentName, sender.GraphicCommentViewer);
        if (!textViewer && !pictureViewer)
            continue;
        const TObjectKind kind = ViewerKind(control);
        if (pictureViewer && kind == okImage) {
            auto* picture = static_cast<TMyImage*>(control);
            if (!show)
                picture->SetPicture(picture->PictureOut);
            else if (sender.GraphicComment.Graphic())
                picture->SetPicture(sender.GraphicComment);
        }
        const TObjectKindInfo* info = KindInfo(kind);
        if (!textViewer || !info || !(info->NameLists & nlTextViewer) || !info->SetText)
            continue;
        if (!show) {
            info->SetText(*control, info->PlayBack == TBackText::CaptionBack ? viewer->CaptionBack : viewer->TextBack);
        } else if (kind == okMemo && senderKind == okLabel) {
            // A label's comment reaches a memo with the date and time glued to it.
            if (memoComment.empty())
                memoComment = sender.CommentText + DateTimeToStr(QDateTime::currentDateTime());
            info->SetText(*control, memoComment);
        } else {
            info->SetText(*control, sender.CommentText);
        }
    }
}

bool UnderPointer(const TControl& object)
{
    return object.isVisible() && object.rect().contains(object.mapFromGlobal(QCursor::pos()));
}

}  // namespace

void TAutoRunForm::MouseEnter(TComponent* sender)
{
    const TObjectKind kind = ObjectKindOf(sender);
    TObjectBehaviour* object = MouseSender(sender, kind, session_.Mode);
    if (!object)
        return;
    ApplyLook(sender, kind, TMouseMoment::Enter);
    hovered_ = dynamic_cast<TControl*>(sender);
    PlayObjectSound(SoundOf(*object, TMouseMoment::Enter));
    ShowComments(*this, *object, kind, true);
}

void TAutoRunForm::MouseLeave(TComponent* sender)
{
    const TObjectKind kind = ObjectKindOf(sender);
    TObjectBehaviour* object = MouseSender(sender, kind, session_.Mode);
    if (!object)
        return;
    ApplyLook(sender, kind, TMouseMoment::Leave);
    if (hovered_ == sender)
        hovered_ = nullptr;
    PlayObjectSound(SoundOf(*object, TMouseMoment::Leave));
    ShowComments(*this, *object, kind, false);
}

void TAutoRunForm::MouseDown(TComponent* sender, TMouseButton, TShiftState shift, int, int)
{
    const TObjectKind kind = ObjectKindOf(sender);
    TObjectBehaviour* object = MouseSender(sender, kind, session_.Mode);
    if (!object)
        return;
    ApplyLook(sender, kind, TMouseMoment::Down);
    pressed_ = dynamic_cast<TControl*>(sender);
    pressInterrupted_ = false;
    PlayObjectSound(SoundOf(*object, TMouseMoment::Down));
    if (DragsWindow(kind) && (shift & ShiftBit(ssLeft)) && object->WindowsMoveHandle)
        platform::WindowMover().StartMove(this);
}

void TAutoRunForm::MouseUp(TComponent* sender, TMouseButton, TShiftState, int, int)
{
    const TObjectKind kind = ObjectKindOf(sender);
    TObjectBehaviour* object = MouseSender(sender, kind, session_.Mode);
    if (!object)
        return;
    if (pressed_ == sender)
        pressed_ = nullptr;
    // A click whose action held a message box up ends here only after the box: the pointer may
    // have left meanwhile, and then the object takes its plain look, not its hover look.
    auto* control = dynamic_cast<TControl*>(sender);
    const bool interrupted = std::exchange(pressInterrupted_, false);
    if (interrupted && control && !UnderPointer(*control)) {
        ApplyLook(sender, kind, TMouseMoment::Leave);
        if (hovered_ == sender)
            hovered_ = nullptr;
    } else {
        ApplyLook(sender, kind, TMouseMoment::Up);
    }
    PlayObjectSound(SoundOf(*object, TMouseMoment::Up));
}

void TAutoRunForm::EndStaleLooks()
{
    // A press released over another window never reached the object: its pressed look ends, to
    // the hover look while the pointer is still over it.
    if (pressed_ && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        TControl* object = pressed_;
        pressed_ = nullptr;
        if (UnderPointer(*object))
            ApplyLook(object, ObjectKindOf(object), TMouseMoment::Up);
        else if (hovered_ != object)
            MouseLeave(object);
    }
    if (hovered_ && !UnderPointer(*hovered_))
        MouseLeave(hovered_.data());
}

void TAutoRunForm::changeEvent(QEvent* event)
{
    TForm::changeEvent(event);
    // The pointer's place is asked of the window system once the events at hand are handled: a
    // page that has just come up is not held up by that round trip while the window system is
    // still busy with its first paint.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, [this] {
            if (isActiveWindow())
                EndStaleLooks();
        });
}

bool TAutoRunForm::event(QEvent* event)
{
    // Handling an event may end this form: its deferred delete, delivered to it directly or by an
    // event loop that a handler runs. Nothing of the form is touched after that.
    const QPointer<TAutoRunForm> alive(this);
    const bool handled = TForm::event(event);
    if (!alive)
        return handled;
    WatchShowing(*event);
    // Without a window manager a window is not made active again when a modal box goes, but it is
    // always told that it is no longer blocked.
    // A box shown by a press's own click ends that press only after the box.
    if (event->type() == QEvent::WindowBlocked && pressed_)
        pressInterrupted_ = true;
    // Qt then enters the object it last saw under the pointer; the looks are put right after that.
    if (event->type() == QEvent::WindowUnblocked)
        QTimer::singleShot(0, this, [this] { EndStaleLooks(); });
    return handled;
}
