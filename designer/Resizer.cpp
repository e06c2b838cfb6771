/*
 * Keeps one TMover per design object of a page, indexed by object and by upper-cased name, and
 * turns the mouse events of movers and grab handles into selection changes, move drags and resize
 * drags. A drag only moves outlines on the overlay; bounds are set on release, and then OnMoved or
 * OnSized is called. Each deleted mover calls MoverDestroyed, which keeps movers_ and both indexes
 * in step except while the resizer itself is being destroyed. Walks that call events or delete
 * movers go over QPointer copies, because a handler may free movers midway.
 */
#include "designer/Resizer.h"

#include <QPointer>
#include <exception>
#include <optional>

#include "classlib/Controls.h"
#include "classlib/Forms.h"
#include "classlib/SysUtils.h"
#include "classlib/Timer.h"
#include "designer/DesignGeometry.h"
#include "designer/DesignOverlay.h"
#include "designer/Mover.h"
#include "designer/Sizer.h"
#include "objects/MyImageG.h"

namespace {

TRect BoundsOf(const TControl& c) { return BoundsRect(c.Left(), c.Top(), c.Width(), c.Height()); }

// Where a control's client origin lies in its window: inside the frame and caption of a form.
QPoint ClientOriginOffset(const TWinControl* parent)
{
    // A form's client area starts after the frame on the left and after frame plus caption at the
    // top; e.g. frame 4 and caption 19 give (4, 23).
    if (auto* form = dynamic_cast<const TCustomForm*>(parent)) {
        const TFrameMetrics m = FrameMetrics(form->BorderStyle());
        return {m.Frame, m.Frame + m.Caption};
    }
    return {0, 0};
}

// Every mover as a guarded pointer: an event handler run in the middle of a walk may free movers.
std::vector<QPointer<TMover>> Guarded(const std::vector<TMover*>& movers)
{
    // Also a copy, so erasing from movers_ during the walk cannot disturb the iteration.
    return {movers.begin(), movers.end()};
}

}  // namespace

// The resizer is never written to a page file.
const TPropTable& TResizer::StaticProps() { return TComponent::StaticProps(); }

TResizer::TResizer(TComponent* owner) : TComponent(owner)
{
    // Parented to the resizer; every 100 ms it refreshes all handles.
    timer_ = new TTimer(this);
    timer_->SetInterval(100);
    timer_->SetOnTimer([this](TComponent*) { RefreshHandles(); });
}

TResizer::~TResizer()
{
    // Set first, so each mover's MoverDestroyed only hides its overlay pieces and leaves movers_
    // and the indexes alone.
    destroying_ = true;
    for (const QPointer<TMover>& mover : Guarded(movers_))
        delete mover.data();
    movers_.clear();
}

TMover* TResizer::AddMover(TControl* control, bool soundEnabel, bool sound, const AnsiString& soundType,
                           const AnsiString& displayName)
{
    // The mover gets the colour of the object's parent, or clWindow when there is no object or no
    // parent.
    auto* mover = new TMover(this, control && control->Parent() ? control->Parent()->Color() : clWindow);
    mover->SetSoundEnabel(soundEnabel);
    mover->SetSound(sound);
    mover->SetSoundType(soundType);
    mover->Attach(*this, control, displayName);
    // Only movers with an object are indexed by control; one object may collect several movers,
    // kept in order of adding.
    if (control)
        byControl_[control].push_back(mover);
    mover->OnMouseDown = [this](TComponent* s, TMouseButton b, TShiftState sh, int x, int y) { MoverMouseDown(s, b, sh, x, y); };
    mover->OnMouseMove = [this](TComponent* s, TShiftState sh, int x, int y) { MoverMouseMove(s, sh, x, y); };
    mover->OnMouseUp = [this](TComponent* s, TMouseButton b, TShiftState sh, int x, int y) { MoverMouseUp(s, b, sh, x, y); };
    movers_.push_back(mover);
    mover->AlignToControl();
    // Inside a TAddingMany scope, Cover is called once when the last scope ends instead of after
    // each mover.
    if (overlay_ && addingMany_ == 0)
        overlay_->Cover();
    return mover;
}

TResizer::TAddingMany::TAddingMany(TResizer& resizer) : resizer_(resizer) { ++resizer_.addingMany_; }

TResizer::TAddingMany::~TAddingMany()
{
    // Scopes nest: only the end of the outermost calls Cover.
    if (--resizer_.addingMany_ == 0 && resizer_.overlay_)
        resizer_.overlay_->Cover();
}

void TResizer::SetOverlay(TDesignOverlay* overlay)
{
    overlay_ = overlay;
    if (!overlay)
        return;
    // The overlay keys a handle set by its mover; it forgets it when the mover goes.
    auto handle = [](const TDesignOverlay::THandleHit& hit) {
        // The hit's key is the mover owning the handle set; Handle maps the index to its TSizer,
        // and the handlers return on null.
        return static_cast<const TMover*>(hit.Key)->Handle(hit.Index);
    };
    overlay->OnHandleDown = [this, handle](const TDesignOverlay::THandleHit& hit, TMouseButton b, TShiftState s, QPoint at) {
        HandleMouseDown(handle(hit), b, s, at.x(), at.y());
    };
    overlay->OnHandleMove = [this, handle](const TDesignOverlay::THandleHit& hit, TShiftState s, QPoint at) {
        HandleMouseMove(handle(hit), s, at.x(), at.y());
    };
    overlay->OnHandleUp = [this, handle](const TDesignOverlay::THandleHit& hit, TMouseButton b, TShiftState s, QPoint at) {
        HandleMouseUp(handle(hit), b, s, at.x(), at.y());
    };
}

void TResizer::MoverDestroyed(TMover* mover)
{
    // The outline and handles are hidden in every case, even while the resizer is being destroyed.
    if (overlay_) {
        overlay_->HideOutline(mover);
        overlay_->HideHandles(mover);
    }
    if (destroying_)
        return;
    // Freed last first by the commands, first first with their page: look at both ends first.
    if (!movers_.empty() && movers_.back() == mover)
        movers_.pop_back();
    else if (!movers_.empty() && movers_.front() == mover)
        movers_.erase(movers_.begin());
    else
        std::erase(movers_, mover);
    // Looked up by the object the mover is attached to; the entry is removed with its last mover,
    // so no empty lists remain.
    if (auto it = byControl_.find(mover->AttachedTo()); it != byControl_.end()) {
        std::erase(it->second, mover);
        if (it->second.empty())
            byControl_.erase(it);
    }
    // Dropped only while it still points at this mover, since a later mover may have taken the
    // same name.
    if (auto it = byName_.find(UpperCase(mover->Name())); it != byName_.end() && it->second == mover)
        byName_.erase(it);
}

// A later mover of the same name in any case replaces the earlier; e.g. "Button1" and "BUTTON1"
// share the key "BUTTON1".
void TResizer::MoverNameTaken(TMover* mover, const AnsiString& name) { byName_[UpperCase(name)] = mover; }

TMover* TResizer::MoverNamed(const AnsiString& name) const
{
    auto it = byName_.find(UpperCase(name));
    return it == byName_.end() ? nullptr : it->second;
}

void TResizer::FreeAllMoversAndControls()
{
    // Swapping empties movers_ before any deletion, so each MoverDestroyed finds nothing to erase.
    std::vector<TMover*> all;
    all.swap(movers_);
    byControl_.clear();
    byName_.clear();
    // The objects and their movers go by parent, each parent freeing its share in the order Qt
    // finds them cheaply; a mover lies on its object's parent. A parent freed with an earlier share
    // (a panel) takes its share along.
    std::vector<std::pair<QPointer<TWinControl>, std::vector<TControl*>>> byParent;
    std::unordered_map<const TWinControl*, size_t> shareOf;
    std::vector<QPointer<TControl>> unparented;
    for (TMover* mover : all)
        for (TControl* control : {mover->Control(), static_cast<TControl*>(mover)}) {
            if (!control)
                continue;
            TWinControl* parent = control->Parent();
            if (!parent) {
                unparented.emplace_back(control);
                continue;
            }
            // shareOf maps each parent to its slot, so parents free their shares in the order they
            // were first met.
            const auto [it, added] = shareOf.emplace(parent, byParent.size());
            if (added)
                byParent.emplace_back(parent, std::vector<TControl*>());
            byParent[it->second].second.push_back(control);
        }
    for (auto& [parent, controls] : byParent)
        if (parent)
            parent->FreeChildControls(controls);
    // Parentless controls are deleted one by one; any already freed read as null, and deleting
    // null does nothing.
    for (const QPointer<TControl>& control : unparented)
        delete control.data();
}

void TResizer::FreeMoverAndControl(TMover* mover)
{
    if (!mover)
        return;
    // The object is read before the mover is deleted, because it cannot be asked afterwards.
    TControl* control = mover->Control();
    delete mover;
    delete control;
}

int TResizer::UpdateSelectionTypes()
{
    int count = 0;
    for (TMover* mover : movers_)
        count += mover->Selected ? 1 : 0;
    // A locked mover gets 2, otherwise 0 when it is the only selection and 1 when it is one of
    // several. E.g. with three selected and one of them locked, that one gets 2 and the others get
    // 1. Unselected movers keep their type.
    for (TMover* mover : movers_)
        if (mover->Selected && count >= 1)
            mover->SetSelType(mover->Locked ? 2 : count == 1 ? 0 : 1);
    return count;
}

TMover* TResizer::GetSelectedMover() const
{
    // Searched from the end, so the most recently added selected mover wins.
    for (auto it = movers_.rbegin(); it != movers_.rend(); ++it)
        if ((*it)->Selected)
            return *it;
    return nullptr;
}

TMover* TResizer::FindMover(const TControl* control) const
{
    auto it = byControl_.find(control);
    if (it == byControl_.end() || !control)
        return nullptr;
    // A mover whose object is gone no longer wraps it, whatever now lives at that address.
    for (auto m = it->second.rbegin(); m != it->second.rend(); ++m)
        if ((*m)->Control() == control)
            return *m;
    return nullptr;
}

void TResizer::SetResizeGroup(TWinControl* group)
{
    resizeGroup_ = group;
    RebuildMovers();
}

void TResizer::RebuildMovers()
{
    // A mover freed while another is deleted reads as null and is skipped.
    for (const QPointer<TMover>& mover : Guarded(movers_))
        delete mover.data();
    movers_.clear();
    byControl_.clear();
    byName_.clear();
    if (!resizeGroup_)
        return;
    std::vector<TControl*> children;
    // Children are copied first, because every new mover joins the group and would change
    // ControlCount during the walk.
    for (int i = 0; i < resizeGroup_->ControlCount(); ++i)
        children.push_back(resizeGroup_->Controls(i));
    for (TControl* child : children) {
        if (dynamic_cast<TMover*>(child))
            continue;
        // The page's five pictures never get a mover.
        if (child == BlackG || child == BlackImage || child == ShapeImage || child == ShapeImageBmp || child == PageIcon)
            continue;
        AddMover(child, false, false, "", "");
    }
}

void TResizer::RefreshHandles()
{
    // A repaint batch is held for the whole loop when there is an overlay and released when it
    // ends.
    std::optional<TDesignOverlay::TRepaintBatch> batch;
    if (overlay_)
        batch.emplace(*overlay_);
    // Once pages have been read and freed for a while, a page's movers and objects lie scattered in
    // memory, and waiting for each one's memory in turn made most of a Select All of thousands: the
    // movers a few places ahead are asked for early, then their objects, so the waits overlap.
    constexpr size_t kAhead = 4;
    const size_t count = movers_.size();
    for (size_t i = 0; i < count; ++i) {
        // Two depths: the mover eight places ahead gets FetchAhead(false) and the one four ahead
        // gets FetchAhead(true); e.g. at i = 0 of 20, movers 8 and 4.
        if (i + 2 * kAhead < count)
            movers_[i + 2 * kAhead]->FetchAhead(false);
        if (i + kAhead < count)
            movers_[i + kAhead]->FetchAhead(true);
        movers_[i]->RefreshHandles();
    }
}

// ---------------------------------------------------------------- outlines

void TResizer::DrawSizingFrame(TMover& mover, const TRect& rect)
{
    // With HotTrack on, no outline is drawn and MouseX and MouseY stay unchanged.
    if (HotTrack)
        return;
    const QPoint o = ClientOriginOffset(mover.Parent());
    if (overlay_)
        overlay_->ShowOutline(&mover, rect);
    // MouseX and MouseY get the outline's top-left in window terms; e.g. left 10, top 20 on a form
    // offset (4, 23) give (14, 43).
    mover.MouseX = rect.Left + o.x();
    mover.MouseY = rect.Top + o.y();
}

void TResizer::EraseSizingFrame(TMover& mover)
{
    if (overlay_)
        overlay_->HideOutline(&mover);
}

void TResizer::ApplyMovingEvent(TMover& mover)
{
    if (!OnMoving)
        return;
    TRect& r = mover.DragRect;
    // The handler may change left and top; the width and height stay those of the drag rectangle.
    int left = r.Left, top = r.Top;
    OnMoving(this, left, top);
    r = BoundsRect(left, top, r.Width(), r.Height());
}

void TResizer::ApplySizingEvent(TMover& mover)
{
    TRect& r = mover.DragRect;
    int left = r.Left, top = r.Top, width = r.Width(), height = r.Height();
    if (OnSizing)
        OnSizing(this, left, top, width, height);
    r = BoundsRect(left, top, width, height);
}

// ---------------------------------------------------------------- selection and move drags

void TResizer::MoverMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    auto* mover = dynamic_cast<TMover*>(Sender);
    if (!mover)
        return;
    // Ctrl with the left button toggles only this mover and starts no drag; the other movers keep
    // their selection.
    if (Button == mbLeft && (Shift & ShiftBit(ssCtrl))) {
        mover->Selected = !mover->Selected;
        if (OnMoved)
            OnMoved(this);
        return;
    }
    // Clicking an unselected mover makes it the only selection and, unless it is locked, the only
    // one to drag.
    if (!mover->Selected) {
        mover->Selected = true;
        mover->Moving = !mover->Locked;
        mover->StartRect = mover->DragRect = BoundsOf(*mover);
        for (TMover* other : movers_)
            if (other != mover) {
                other->Selected = false;
                other->Moving = false;
            }
        if (mover->Control())
            mover->Control()->update();
    } else {
        // Clicking a mover that is already selected drags the whole unlocked selection together.
        for (TMover* m : movers_)
            if (m->Selected && !m->Locked) {
                m->Moving = true;
                m->StartRect = m->DragRect = BoundsOf(*m);
            }
    }
    StartX = X;
    StartY = Y;
    if (overlay_)
        overlay_->Cover();  // above objects that commands have brought to the front since
    if (Button == mbRight && OnPopup) {
        // The menu takes the button's release: no drag may be left waiting for it. Its commands act
        // on the selection, so the selection is published before it opens.
        for (TMover* m : movers_)
            m->Moving = false;
        // OnMoved may free the pressed mover, so the menu opens only if it still exists; the
        // global point is taken before that call.
        const QPointer<TMover> pressed(mover);
        const QPoint at = mover->mapToGlobal(QPoint(X, Y));
        if (OnMoved)
            OnMoved(mover);
        if (pressed)
            OnPopup(pressed.data(), at);
    }
}

void TResizer::MoverMouseMove(TComponent*, TShiftState, int X, int Y)
{
    for (TMover* m : movers_) {
        if (!m->Moving || m->Locked)
            continue;
        if (m->Cursor() != crSizeAll)
            m->SetCursor(crSizeAll);
        const TWinControl* parent = m->Parent();
        // Each mover moves by the same offset from its own start rectangle; a missing parent
        // passes a zero client size.
        m->DragRect = MoveDragRect(m->StartRect, X - StartX, Y - StartY, SnaptoGrid, GridX, GridY, KeepInParent,
                                   parent ? parent->ClientWidth() : 0, parent ? parent->ClientHeight() : 0);
        ApplyMovingEvent(*m);
        DrawSizingFrame(*m, m->DragRect);
    }
}

void TResizer::MoverMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int, int)
{
    auto* mover = dynamic_cast<TMover*>(Sender);
    if (!mover)
        return;
    // A Ctrl-click release only clears this mover's drag flag; OnMoved was already called on the
    // press.
    if (Button == mbLeft && (Shift & ShiftBit(ssCtrl))) {
        mover->Moving = false;
        return;
    }
    // Records the first selected mover, locked or not, as the sender of the final OnMoved.
    QPointer<TMover> first;
    for (const QPointer<TMover>& m : Guarded(movers_)) {
        if (!m || !m->Selected)
            continue;
        if (!first)
            first = m;
        if (m->Locked)
            continue;
        m->Moving = false;
        EraseSizingFrame(*m);
        const TWinControl* parent = m->Parent();
        // Only the dragged position is taken; the mover keeps its current width and height.
        const TRect r = PlaceMovedRect(m->DragRect.Left, m->DragRect.Top, m->Width(), m->Height(),
                                       parent ? parent->ClientWidth() : 0, parent ? parent->ClientHeight() : 0);
        m->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        // The start and drag rectangles are reset to the bounds actually taken.
        m->StartRect = m->DragRect = BoundsOf(*m);
        m->update();
    }
    // Once every object stands where it was dropped, so the inspector shows the new Left and Top.
    if (first && OnMoved)
        OnMoved(first.data());
}

// ---------------------------------------------------------------- resize drags

void TResizer::HandleMouseDown(const TSizer* handle, TMouseButton, TShiftState, int X, int Y)
{
    if (!handle)
        return;
    StartX = X;
    StartY = Y;
    if (overlay_)
        overlay_->Cover();
    // The handle's Tag picks a cursor, and the cursor decides for each object whether this handle
    // may resize it.
    const TCursor cursor = HandleCursor(handle->Tag);
    for (TMover* m : movers_) {
        if (!m->Selected || m->Locked)
            continue;
        // Sizing is set on every selected unlocked mover, but an outline is drawn only where the
        // object accepts this handle.
        m->Sizing = true;
        m->StartRect = m->DragRect = BoundsOf(*m);
        if (m->Control() && CanResizeByHandle(*m->Control(), cursor))
            DrawSizingFrame(*m, m->DragRect);
    }
}

void TResizer::HandleMouseMove(const TSizer* handle, TShiftState, int X, int Y)
{
    if (!handle)
        return;
    const TCursor cursor = HandleCursor(handle->Tag);
    for (TMover* m : movers_) {
        if (!m->Selected || m->Locked || !m->Sizing || !m->Control() || !CanResizeByHandle(*m->Control(), cursor))
            continue;
        // Each mover resizes from its own start rectangle by the same pointer offset.
        m->DragRect = ResizeDragRect(handle->Tag, m->StartRect, X - StartX, Y - StartY, SnaptoGrid, GridX, GridY);
        ApplySizingEvent(*m);
        DrawSizingFrame(*m, m->DragRect);
    }
}

void TResizer::HandleMouseUp(const TSizer* handle, TMouseButton, TShiftState, int, int)
{
    if (!handle)
        return;
    const TCursor cursor = HandleCursor(handle->Tag);
    std::exception_ptr failure;  // a failing OnSized is reported once every mover has its bounds
    for (const QPointer<TMover>& m : Guarded(movers_)) {
        if (!m || !m->Selected || m->Locked || !m->Sizing)
            continue;
        // The rectangle is normalized and Sizing is cleared even for objects this handle cannot
        // resize, so no mover stays mid-drag.
        m->DragRect = NormalizeSizedRect(m->DragRect);
        m->Sizing = false;
        if (!m->Control() || !CanResizeByHandle(*m->Control(), cursor))
            continue;
        EraseSizingFrame(*m);
        const TRect r = m->DragRect;
        m->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        m->StartRect = m->DragRect = BoundsOf(*m);
        // OnSized runs once for each resized mover, always with the resizer as sender.
        try {
            if (OnSized)
                OnSized(this);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    // Only the first failure is rethrown, after the loop; any later ones are dropped.
    if (failure)
        std::rethrow_exception(failure);
}
