#include "designer/Mover.h"

#include <QPainter>
#include <QScopedValueRollback>

#include "classlib/Canvas.h"
#include "classlib/PropBuilders.h"
#include "classlib/StdImage.h"
#include "designer/DesignOverlay.h"
#include "designer/Resizer.h"
#include "objects/MyImageButton.h"
#include "platform/Sound.h"

namespace {

bool AutoSizeOn(const TControl& object)
{
    const TPropInfo* p = object.Props().Find("AutoSize");
    return p && p->Get && props::AsBool(p->Get(object));
}

bool IsEmptyPicture(const TImage& image)
{
    const TGraphic* graphic = image.Picture().Graphic();
    return !graphic || graphic->Empty();
}

}  // namespace

bool CanResizeByHandle(const TControl& object, TCursor handleCursor)
{
    const AnsiString cls = object.ClassName();
    if (cls == "TMImage" || cls == "TMLabel" || cls == "TMALabel" || cls == "TMALinkLabel" || cls == "TMText" ||
        cls == "TMAvi")
        return !AutoSizeOn(object);
    if (cls == "TMEdit")
        return !AutoSizeOn(object) || handleCursor == crSizeWE;
    if (cls == "TMDropDownList")
        return handleCursor == crSizeWE;
    return true;
}

bool IsFramelessObject(const TControl& object)
{
    if (object.InheritsFrom("TImage") || object.InheritsFrom("TCustomLabel"))
        return true;
    const AnsiString cls = object.ClassName();
    if (cls == "TMImageButton")
        return static_cast<const TMyImageButton&>(object).ButtonStyle() != bbsDefault;
    return cls == "TMText" || cls == "TMALabel" || cls == "TMALinkLabel";
}

TMover::TMover(TComponent* owner, TColor color) : TCustomControl(owner, color, TLooks::Painted)
{
    // Transparent: the mover paints nothing but its outline, so the object beneath shows through;
    // it draws that in its own pen, so it needs no palette of its own.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    SetShowHint(true);
    MouseX = Left();
    MouseY = Top();
}

TMover::~TMover()
{
    if (resizer_)
        resizer_->MoverDestroyed(this);
}

// Movers are never written to a page file.
const TPropTable& TMover::StaticProps() { return TCustomControl::StaticProps(); }

TColor TMover::HandleColor() const
{
    switch (selType_) {
    case 1: return multiColor_;
    case 2: return lockColor_;
    default: return normalColor_;
    }
}

void TMover::Attach(TResizer& resizer, TControl* control, const AnsiString& displayName)
{
    resizer_ = &resizer;
    SetTabStop(false);
    control_ = control;
    QObject::disconnect(controlFreed_);
    if (control)
        controlFreed_ = connect(control, &QObject::destroyed, this, [this] { control_ = nullptr; });
    attachedTo_ = control;
    controlClass_ = control ? control->ClassName() : AnsiString();
    controlName_ = control ? control->Name() : AnsiString();
    displayName_ = displayName;
    Locked = false;
    Selected = false;
    MouseX = Left();
    MouseY = Top();
    if (control) {
        // A name taken by another component (a second object of that name on a damaged page) is
        // left off: the mover needs no name to work.
        const AnsiString name = "Mover_" + control->Name();
        if (!resizer.MoverNamed(name)) {
            SetName(name);
            resizer.MoverNameTaken(this, name);
        }
    }
}

void TMover::AlignToControl()
{
    if (!control_)
        return;
    // Parenting applies the mover's own bounds first; the object must not follow those.
    const int left = control_->Left(), top = control_->Top(), width = control_->Width(), height = control_->Height();
    aligning_ = true;
    if (control_->Parent() && Parent() != control_->Parent())
        SetParent(control_->Parent());
    aligning_ = false;
    SetBounds(left, top, width, height);
    SetVisible(true);
    // Above its object, which may be a windowed control too, and beneath the page's overlay, which
    // lies in front of everything on the page: raised over it, the mover's dotted frame would show
    // on the parts the page's shape cuts away. A mover just placed lies on top already, and whoever
    // placed it lays the overlay over it; raising looks for it through all its siblings.
    const QWidget* parent = parentWidget();
    if (!parent) {
        RaiseWidget();
        return;
    }
    const QObjectList& siblings = parent->children();
    QWidget* overlay = resizer_ ? resizer_->Overlay() : nullptr;
    if (siblings.constLast() == this)
        return;
    if (!overlay || siblings.constLast() != overlay) {
        RaiseWidget();
        return;
    }
    if (siblings.size() < 2 || siblings[siblings.size() - 2] != this)
        stackUnder(overlay);
}

void TMover::EnsureHandles()
{
    if (handlesMade_)
        return;
    for (int i = 0; i < 8; ++i) {
        TSizer& handle = handles_[static_cast<size_t>(i)];
        handle.mover_ = this;
        handle.Tag = i;
        handle.visible_ = false;
    }
    handlesMade_ = true;
}

void TMover::ShowHandlesOnOverlay()
{
    TDesignOverlay* overlay = resizer_ ? resizer_->Overlay() : nullptr;
    if (!overlay)
        return;
    std::array<TRect, 8> rects;
    for (size_t i = 0; i < 8; ++i)
        rects[i] = handles_[i].rect_;
    overlay->ShowHandles(this, rects, handles_[0].color_);
}

void TMover::PlaceHandles()
{
    if (!control_ || !handlesMade_)
        return;
    for (TSizer& handle : handles_)
        handle.rect_ = HandleRect(handle.Tag, control_->Left(), control_->Top(), control_->Width(), control_->Height());
    if (handles_[0].visible_)
        ShowHandlesOnOverlay();
}

void TMover::FetchAhead(bool object) const
{
    __builtin_prefetch(&control_);
    if (object && control_) {
        // Left, Top, Width and Height lie just before the size constraints.
        const char* constraints = reinterpret_cast<const char*>(&control_->Constraints());
        __builtin_prefetch(constraints);
        __builtin_prefetch(constraints - 32);
    }
}

bool TMover::RefreshHandles()
{
    if (!control_)
        return false;
    FollowSelectionCursor();
    if (Selected) {
        EnsureHandles();
        const TColor color = HandleColor();
        const bool shown = handles_[0].visible_;
        if (shown && handles_[0].color_ == color)
            return true;
        for (TSizer& handle : handles_) {
            handle.color_ = color;
            if (!shown)
                handle.rect_ =
                    HandleRect(handle.Tag, control_->Left(), control_->Top(), control_->Width(), control_->Height());
            handle.visible_ = true;
        }
        ShowHandlesOnOverlay();
    } else {
        if (handlesMade_ && handles_[0].visible_) {
            for (TSizer& handle : handles_)
                handle.visible_ = false;
            if (TDesignOverlay* overlay = resizer_ ? resizer_->Overlay() : nullptr)
                overlay->HideHandles(this);
        }
    }
    return true;
}

void TMover::BuildMoveHint()
{
    HintLines.Clear();
    HintLines.Add(controlName_);
    HintLines.Add("Origin: " + std::to_string(Left()) + "," + std::to_string(Top()));
    HintLines.Add("Size: " + std::to_string(Width()) + "x" + std::to_string(Height()));
    SetHint(HintLines.Text());
}

void TMover::FollowBounds(bool sized)
{
    if (!control_ || aligning_)
        return;
    if (ShowHint())
        BuildMoveHint();
    control_->SetBounds(Left(), Top(), Width(), Height());
    // An object that sizes itself (a label fitted to its text) may refuse what it was given: the
    // frame and the handles show where it really is.
    if (!following_ && (control_->Left() != Left() || control_->Top() != Top() || control_->Width() != Width() ||
                        control_->Height() != Height())) {
        const QScopedValueRollback<bool> once(following_, true);
        SetBounds(control_->Left(), control_->Top(), control_->Width(), control_->Height());
        return;
    }
    if (!sized || !Sizing)
        PlaceHandles();
}

void TMover::ApplyBounds()
{
    TCustomControl::ApplyBounds();
    const QSize now(Width(), Height());
    const bool sized = now != lastSize_;
    lastSize_ = now;
    FollowBounds(sized);
}

void TMover::BoundsFromQt()
{
    TCustomControl::BoundsFromQt();
}

void TMover::FollowSelectionCursor()
{
    const TCursor wanted = Selected ? crSizeAll : crDefault;
    if (Cursor() == wanted) {
        cursorBehind_ = false;
        return;
    }
    // Given to the window system only while the pointer is over the mover: a Select All of
    // thousands of objects would otherwise spend longer on their cursors than on the command.
    if (underMouse())
        SetCursor(wanted);
    cursorBehind_ = !underMouse();
}

void TMover::MouseEnter()
{
    if (cursorBehind_)
        FollowSelectionCursor();
    TCustomControl::MouseEnter();
    if (ShowHint()) {
        HintLines.Clear();
        HintLines.Add(displayName_);
        HintLines.Add("Origin: " + std::to_string(Left()) + "," + std::to_string(Top()) + ";Size: " +
                      std::to_string(Width()) + "x" + std::to_string(Height()));
        SetHint(HintLines.Text());
    }
    if (soundEnabel_)
        platform::Sound().PlayResource(soundType_);
}

void TMover::Paint(QPainter& painter)
{
    if (!designPage_ || !control_ || !IsFramelessObject(*control_))
        return;
    TCanvas canvas(painter);
    if (control_->InheritsFrom("TImage") && IsEmptyPicture(static_cast<const TImage&>(*control_))) {
        canvas.Brush.Style = bsClear;
        canvas.TextOut(0, 0, "[Image]");
    }
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    canvas.Pen.Style = psDot;
    canvas.Pen.Color = clGray;
    canvas.Brush.Style = bsClear;
    canvas.Rectangle(0, 0, Width(), Height());
}
