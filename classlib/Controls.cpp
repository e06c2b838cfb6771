#include "classlib/Controls.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "classlib/Application.h"
#include "classlib/Geometry.h"
#include "classlib/Input.h"
#include "classlib/SharedBrush.h"
#include "classlib/TextColor.h"
#include "platform/CodePage.h"
#include "platform/ShownPath.h"

namespace {

// Qt's coordinate range for widgets; values from files beyond it are kept but not shown beyond it.
constexpr int kMaxCoord = 32767;
int ClampCoord(int v) { return std::clamp(v, -kMaxCoord - 1, kMaxCoord); }
int ClampSize(int v) { return std::clamp(v, 0, kMaxCoord); }

// The short hint is the part before the first "|".
QString ShortHint(const AnsiString& hint) { return platform::AnsiToQString(hint.substr(0, hint.find('|'))); }

}  // namespace

std::optional<Qt::CursorShape> CursorShapeOf(TCursor cursor)
{
    switch (cursor) {
    case crNone: return Qt::BlankCursor;
    case crArrow: return Qt::ArrowCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait: return Qt::WaitCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crMultiDrag: return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: return std::nullopt;
    }
}

// ================================================================ TControl

TControl::TControl(TComponent* owner, TColor color, TLooks looks)
    : QWidget(nullptr), TComponent(owner), color_(color), looksInPalette_(looks == TLooks::InPalette)
{
    setMouseTracking(true);  // mouse moves arrive without a button held, as the class library sends them
    constraints_.OnChange = [this] { SetBounds(left_, top_, width_, height_); };
    appliedFont_ = font_;
    ApplyBaseLooks();
    ApplyBounds();
}

TControl::~TControl()
{
    if (parent_)
        parent_->DetachControl(this);
}

void TControl::NameChanged() { setObjectName(platform::AnsiToQString(Name())); }

void TControl::Loaded()
{
    TComponent::Loaded();
    // Text reading writes Font.* straight into the font: a font that differs from the one last
    // applied was read from the text, so it is the control's own.
    if (!(font_ == appliedFont_)) {
        parentFont_ = false;
        InheritFont(font_);
    }
}

// ---------------------------------------------------------------- parent and bounds

void TControl::SetParent(TWinControl* parent)
{
    if (parent == parent_)
        return;
    for (TControl* p = parent; p; p = p->parent_)
        if (p == this)
            throw EInvalidOperation("A control cannot have itself as its parent");
    if (parent_)
        parent_->DetachControl(this);
    if (parent) {
        parent->AttachControl(this);
    } else {
        WithQtInternal([this] { QWidget::setParent(nullptr); });
        ApplyShowing();
    }
    ParentChanged();
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    SetBoundsInternal(left, top, width, height);
    RecordAnchors();
    if (parent_ && align_ != alNone)
        parent_->AlignControls();
}

void TControl::SetBoundsInternal(int left, int top, int width, int height)
{
    width = constraints_.ConstrainWidth(width);
    height = constraints_.ConstrainHeight(height);
    if (const QSize least = MinimumSize(); !least.isNull()) {
        width = std::max(width, least.width());
        height = std::max(height, least.height());
    }
    const bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    ApplyBounds();
    if (resized) {
        Resize();
        if (IsWindowed())
            static_cast<TWinControl*>(this)->AlignControls();
    }
}

void TControl::ApplyBounds()
{
    applyingBounds_ = true;
    const QPoint offset = parent_ ? parent_->ClientOffset() : QPoint();
    QWidget::setGeometry(ClampCoord(ClampInt(int64_t(left_) + offset.x())), ClampCoord(ClampInt(int64_t(top_) + offset.y())),
                         ClampSize(width_), ClampSize(height_));
    lastQtGeometry_ = geometry();
    applyingBounds_ = false;
}

void TControl::BoundsFromQt()
{
    if (applyingBounds_ || geometry() == lastQtGeometry_)
        return;
    lastQtGeometry_ = geometry();
    const QPoint offset = parent_ ? parent_->ClientOffset() : QPoint();
    SetBoundsInternal(lastQtGeometry_.x() - offset.x(), lastQtGeometry_.y() - offset.y(), lastQtGeometry_.width(),
                      lastQtGeometry_.height());
}

void TControl::RecordAnchors()
{
    if (!parent_)
        return;
    anchorRect_ = {left_, top_, width_, height_};
    anchorParentSize_ = QSize(parent_->ClientWidth(), parent_->ClientHeight());
}

void TControl::SetAlign(TAlign align)
{
    if (align == align_)
        return;
    align_ = align;
    RecordAnchors();
    if (parent_)
        parent_->AlignControls();
}

void TControl::SetAnchors(TAnchors anchors)
{
    anchors_ = anchors;
    RecordAnchors();
}

void TControl::Resize()
{
    if (OnResize)
        OnResize(this);
}

// ---------------------------------------------------------------- text, colour, font, hint, cursor

void TControl::SetText(const AnsiString& text)
{
    if (text == text_)
        return;
    text_ = text;
    TextChanged();
}

void TControl::SetTextNamesHostPaths(bool value)
{
    if (value == textNamesHostPaths_)
        return;
    textNamesHostPaths_ = value;
    TextChanged();
}

QString TControl::ShownCaption() const
{
    return textNamesHostPaths_ ? platform::ShownText(text_) : platform::AnsiToQString(text_);
}

void TControl::SetColor(TColor color)
{
    parentColor_ = false;
    InheritColor(color);
}

void TControl::SetParentColor(bool value)
{
    parentColor_ = value;
    if (value && parent_)
        InheritColor(parent_->color_);
}

void TControl::InheritColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    ColorChanged();
    if (IsWindowed())
        for (TControl* c : static_cast<TWinControl*>(this)->controls_)
            if (c->parentColor_)
                c->InheritColor(color);
}

void TControl::ColorChanged()
{
    if (looksInPalette_) {
        QPalette pal = palette();
        pal.setBrush(QPalette::Window, SharedSolidBrush(ToQColor(color_)));
        setPalette(pal);
    }
    update();
}

void TControl::SetFont(const TFont& font)
{
    parentFont_ = false;
    InheritFont(font);
}

void TControl::SetParentFont(bool value)
{
    parentFont_ = value;
    if (value && parent_)
        InheritFont(parent_->font_);
}

void TControl::InheritFont(const TFont& font)
{
    font_ = font;
    if (font_ == appliedFont_)
        return;
    appliedFont_ = font_;
    FontChanged();
    if (IsWindowed())
        for (TControl* c : static_cast<TWinControl*>(this)->controls_)
            if (c->parentFont_)
                c->InheritFont(font_);
}

void TControl::ApplyBaseLooks()
{
    if (!looksInPalette_)
        return;
    // ColorChanged and FontChanged of this class in one: one font, one palette.
    QWidget::setFont(font_.ToQFont());
    QPalette pal = palette();
    pal.setBrush(QPalette::Window, SharedSolidBrush(ToQColor(color_)));
    SetTextColor(pal, ToQColor(font_.Color));
    setPalette(pal);
}

void TControl::FontChanged()
{
    if (looksInPalette_) {
        QWidget::setFont(font_.ToQFont());
        QPalette pal = palette();
        SetTextColor(pal, ToQColor(font_.Color));
        setPalette(pal);
    }
    update();
}

void TControl::SetHint(const AnsiString& hint)
{
    hint_ = hint;
    ApplyHint();
}

void TControl::SetShowHint(bool value)
{
    parentShowHint_ = false;
    InheritShowHint(value);
}

void TControl::SetParentShowHint(bool value)
{
    parentShowHint_ = value;
    if (value && parent_)
        InheritShowHint(parent_->showHint_);
}

void TControl::InheritShowHint(bool value)
{
    showHint_ = value;
    ApplyHint();
    if (IsWindowed())
        for (TControl* c : static_cast<TWinControl*>(this)->controls_)
            if (c->parentShowHint_)
                c->InheritShowHint(value);
}

void TControl::ApplyHint() { setToolTip(showHint_ ? ShortHint(hint_) : QString()); }

void TControl::SetCursor(TCursor cursor)
{
    cursor_ = cursor;
    if (auto shape = CursorShapeOf(cursor))
        QWidget::setCursor(*shape);
    else
        unsetCursor();
}

// ---------------------------------------------------------------- state

void TControl::SetVisible(bool value)
{
    if (value == visible_)
        return;
    visible_ = value;
    VisibleChanged();
}

void TControl::VisibleChanged()
{
    ApplyShowing();
    if (parent_ && align_ != alNone)
        parent_->AlignControls();
}

void TControl::ApplyShowing() { QWidget::setVisible(visible_ && parent_); }

void TControl::SetEnabled(bool value)
{
    enabled_ = value;
    QWidget::setEnabled(value);
}

// ---------------------------------------------------------------- events

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TControl::MouseEnter()
{
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TControl::MouseLeave()
{
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TControl::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    auto button = MouseButtonOf(event->button());
    if (!button)
        return;
    if (*button == mbLeft)
        clicked_ = true;
    const QPoint p = event->position().toPoint();
    const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
    CallGuarded([&] { MouseDown(*button, shift, p.x(), p.y()); });
}

void TControl::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    auto button = MouseButtonOf(event->button());
    if (!button)
        return;
    const QPoint p = event->position().toPoint();
    const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
    // A click is a left press and release inside the control; it comes before the release.
    const bool click = *button == mbLeft && clicked_ && rect().contains(p);
    if (*button == mbLeft)
        clicked_ = false;
    QPointer<TControl> self(this);
    if (click)
        CallGuarded([&] { Click(); });
    if (self)
        CallGuarded([&] { MouseUp(*button, shift, p.x(), p.y()); });
}

void TControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends press, release, double click, release; the class library runs DblClick and then a
    // press marked ssDouble in place of the second press, and no second click.
    event->accept();
    auto button = MouseButtonOf(event->button());
    if (!button)
        return;
    const QPoint p = event->position().toPoint();
    const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons()) | ShiftBit(ssDouble);
    QPointer<TControl> self(this);
    if (*button == mbLeft)
        CallGuarded([&] { DblClick(); });
    if (self)
        CallGuarded([&] { MouseDown(*button, shift, p.x(), p.y()); });
}

void TControl::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint p = event->position().toPoint();
    const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
    CallGuarded([&] { MouseMove(shift, p.x(), p.y()); });
}

void TControl::enterEvent(QEnterEvent*)
{
    CallGuarded([&] { MouseEnter(); });
}

void TControl::leaveEvent(QEvent*)
{
    CallGuarded([&] { MouseLeave(); });
}

void TControl::resizeEvent(QResizeEvent*)
{
    CallGuarded([&] { BoundsFromQt(); });
}

void TControl::moveEvent(QMoveEvent*)
{
    CallGuarded([&] { BoundsFromQt(); });
}

// ================================================================ TWinControl

TWinControl::TWinControl(TComponent* owner, TColor color, TLooks looks) : TControl(owner, color, looks)
{
    setAutoFillBackground(true);  // a windowed control erases its background with Color
}

namespace {

// Takes every component `owner` owns off its list, each off the end, which costs one step per
// component; they are returned last first.
std::vector<TComponent*> TakeOwned(TComponent& owner)
{
    std::vector<TComponent*> taken;
    taken.reserve(static_cast<size_t>(owner.ComponentCount()));
    while (owner.ComponentCount() > 0) {
        TComponent* last = owner.Components(owner.ComponentCount() - 1);
        owner.RemoveComponent(last);
        taken.push_back(last);
    }
    return taken;
}

// Turns the order of the components `owner` owns around.
void ReverseOwned(TComponent& owner)
{
    for (TComponent* c : TakeOwned(owner))
        owner.InsertComponent(c);
}

}  // namespace

TWinControl::~TWinControl()
{
    destroying_ = true;  // no re-layout and no tab chain while the children go
    // The children go in the order Qt keeps them, first first: Qt looks for a freed child in its
    // parent's list from the front, so any other order costs a walk of the siblings per child.
    // Each child still detaches itself from this control's lists and from its owner's as it goes,
    // and a list drops its last entry in one step but moves all the others to drop its first: so
    // while the children go, this control's lists and those of the components it owns (its
    // children mostly) are kept in reverse order, the components turned back for the rest.
    ReverseOwned(*this);
    std::reverse(controls_.begin(), controls_.end());
    std::reverse(tabList_.begin(), tabList_.end());
    // A freed child leaves Qt's list, so the next takes its place; Qt's other children (the inner
    // widgets of a kind) are stepped over. Nothing is gathered beforehand: a list as long as the
    // children, freed after them, would make the allocator sweep every small block they gave back.
    const QObjectList& children = QObject::children();
    for (qsizetype at = 0; at < children.size();) {
        if (auto* control = dynamic_cast<TControl*>(children.at(at)); control && control->parent_ == this)
            delete control;
        else
            ++at;
    }
    ReverseOwned(*this);
    while (!controls_.empty())
        delete controls_.back();
}

namespace {

// The controls that go, sorted by address: looked up without a node per entry.
class TGoing {
public:
    void Add(const TComponent* c) { sorted_.push_back(c); }
    void Seal()
    {
        std::sort(sorted_.begin(), sorted_.end());
        sorted_.erase(std::unique(sorted_.begin(), sorted_.end()), sorted_.end());
    }
    size_t Size() const { return sorted_.size(); }
    bool Has(const TComponent* c) const { return std::binary_search(sorted_.begin(), sorted_.end(), c); }

private:
    std::vector<const TComponent*> sorted_;
};

// Puts those of `owner`'s components that go, listed in `going` in the order they will be freed,
// at the end of its list, the last to go first, the others before them in their order: each is then
// the last of the list when it goes. One step per component.
void OwnedToGoLast(TComponent& owner, const std::vector<TComponent*>& going, const TGoing& goes)
{
    const std::vector<TComponent*> taken = TakeOwned(owner);
    for (auto it = taken.rbegin(); it != taken.rend(); ++it)
        if (!goes.Has(*it))
            owner.InsertComponent(*it);
    for (auto it = going.rbegin(); it != going.rend(); ++it)
        owner.InsertComponent(*it);
}

// The same for a list of child controls, which holds every one that goes that `listed` accepts.
template <class T, class Listed>
void ToGoLast(std::vector<T*>& list, const std::vector<TControl*>& going, const TGoing& goes, Listed listed)
{
    list.erase(std::stable_partition(list.begin(), list.end(), [&](const T* c) { return !goes.Has(c); }), list.end());
    for (auto it = going.rbegin(); it != going.rend(); ++it)
        if (listed(*it))
            list.push_back(static_cast<T*>(*it));
}

}  // namespace

void TWinControl::FreeChildControls(const std::vector<TControl*>& controls)
{
    TGoing goes;
    for (TControl* c : controls)
        if (c && c->parent_ == this)
            goes.Add(c);
    goes.Seal();
    std::vector<TControl*> going;  // in Qt's order
    going.reserve(goes.Size());
    for (QObject* child : QObject::children())
        if (auto* c = dynamic_cast<TControl*>(child); c && goes.Has(c))
            going.push_back(c);
    // A child control's widget is a child of this one's; one that were not would go last.
    if (going.size() < goes.Size())
        for (TControl* c : controls)
            if (c && goes.Has(c) && std::find(going.begin(), going.end(), c) == going.end())
                going.push_back(c);

    ToGoLast(controls_, going, goes, [](const TControl*) { return true; });
    ToGoLast(tabList_, going, goes, [](const TControl* c) { return c->IsWindowed(); });
    std::unordered_map<TComponent*, std::vector<TComponent*>> byOwner;
    for (TControl* c : going)
        if (c->Owner())
            byOwner[c->Owner()].push_back(c);
    for (auto& [owner, owned] : byOwner)
        OwnedToGoLast(*owner, owned, goes);
    // The last of the list goes each time; one may free another of them as it goes (a component
    // it owns), which leaves the list with it.
    while (!controls_.empty() && goes.Has(controls_.back()))
        delete controls_.back();
}

void TWinControl::AttachControl(TControl* control)
{
    controls_.push_back(control);
    control->parent_ = this;
    control->WithQtInternal([&] { control->QWidget::setParent(this); });
    if (control->IsWindowed()) {
        // A new child goes on top of the stack, so a known lowest windowed child stays lowest.
        auto* win = static_cast<TWinControl*>(control);
        tabList_.push_back(win);
        size_t at = tabList_.size() - 1;
        if (win->pendingTabOrder_) {
            at = MoveInTabList(win, *win->pendingTabOrder_);
            win->pendingTabOrder_.reset();
        }
        LinkInTabChain(at);
    } else if (TWinControl* lowest = LowestWindowedChild()) {
        // Beneath the lowest windowed sibling: graphic controls paint on the parent's surface.
        control->stackUnder(lowest);
    }
    if (control->parentColor_)
        control->InheritColor(color_);
    if (control->parentFont_)
        control->InheritFont(font_);
    if (control->parentShowHint_)
        control->InheritShowHint(showHint_);
    control->ApplyBounds();
    control->RecordAnchors();
    control->ApplyShowing();  // reparenting hides a widget
    if (control->align_ != alNone)
        AlignControls();
}

namespace {

// Takes `item` out of `list`, looking from the end: children go last placed first when they are
// taken off one by one, and the first placed lies at the end when their parent frees them.
template <class T>
void EraseFromEnd(std::vector<T*>& list, const TControl* item)
{
    // Controls freed in the order they were placed are found at once too.
    if (!list.empty() && list.front() == item) {
        list.erase(list.begin());
        return;
    }
    auto it = std::find(list.rbegin(), list.rend(), item);
    if (it != list.rend())
        list.erase(std::next(it).base());
}

}  // namespace

void TWinControl::DetachControl(TControl* control)
{
    EraseFromEnd(controls_, control);
    EraseFromEnd(tabList_, control);
    if (control == lowestWindowed_)
        lowestWindowed_ = nullptr;
    control->parent_ = nullptr;
    // The focus chain needs nothing: Qt takes the widget out of it when it leaves or goes, and
    // the siblings keep their order.
    if (destroying_)
        return;
    if (control->align_ != alNone)
        AlignControls();
}

void TControl::BringToFront()
{
    if (parent_) {
        auto& list = parent_->controls_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        list.push_back(this);
    }
    if (IsWindowed() || !parent_) {
        RaiseWidget();
    } else if (TWinControl* lowest = parent_->LowestWindowedChild()) {
        stackUnder(lowest);
    } else {
        raise();
    }
}

void TControl::RaiseWidget()
{
    TWinControl* parent = parent_;
    const qsizetype at = parent && parent->lowestWindowed_ == this ? parent->children().indexOf(this) : -1;
    if (at < 0) {
        raise();
        return;
    }
    // Every windowed sibling lies above this one, so the first of them after it becomes the
    // lowest; the graphic controls beneath it need no look.
    const QObjectList& siblings = parent->children();
    TWinControl* next = nullptr;
    for (qsizetype i = at + 1; i < siblings.size() && !next; ++i)
        if (auto* sibling = dynamic_cast<TControl*>(siblings[i]); sibling && sibling->IsWindowed() && sibling->parent_ == parent)
            next = static_cast<TWinControl*>(sibling);
    raise();  // its stacking change forgets this one as the lowest
    parent->lowestWindowed_ = next ? next : static_cast<TWinControl*>(this);
}

void TControl::SendToBack()
{
    if (parent_) {
        auto& list = parent_->controls_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        list.insert(list.begin(), this);
    }
    lower();
    // A windowed control at the bottom still lies above the graphic controls, in their order.
    if (IsWindowed() && parent_)
        for (TControl* sibling : parent_->controls_)
            if (sibling != this && !sibling->IsWindowed())
                sibling->stackUnder(this);
}

TWinControl* TWinControl::LowestWindowedChild()
{
    if (tabList_.empty())
        return nullptr;
    if (!lowestWindowed_) {
        for (QObject* o : children()) {
            auto* child = dynamic_cast<TControl*>(o);
            if (child && child->IsWindowed() && child->parent_ == this) {
                lowestWindowed_ = static_cast<TWinControl*>(child);
                break;
            }
        }
    }
    return lowestWindowed_;
}

bool TWinControl::event(QEvent* event)
{
    // A windowed control raised or lowered may change which of its siblings is lowest: the known
    // lowest one moved (looked up again when asked), or this one went beneath it. Found by
    // pointers alone, as every object brought to the front restacks one of these.
    if (event->type() == QEvent::ZOrderChange && Parent()) {
        TWinControl*& lowest = Parent()->lowestWindowed_;
        if (lowest == this) {
            lowest = nullptr;
        } else if (lowest) {
            for (QObject* sibling : Parent()->children()) {
                if (sibling == lowest)
                    break;
                if (sibling == this) {
                    lowest = this;
                    break;
                }
            }
        }
    }
    return TControl::event(event);
}

// ---------------------------------------------------------------- tab order

int TWinControl::TabOrder() const
{
    if (!Parent())
        return -1;
    const auto& list = Parent()->tabList_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order)
{
    if (Loading()) {
        pendingTabOrder_ = order;
        return;
    }
    if (!Parent())
        return;
    Parent()->LinkInTabChain(Parent()->MoveInTabList(this, order));
}

size_t TWinControl::MoveInTabList(TWinControl* control, int order)
{
    auto it = std::find(tabList_.begin(), tabList_.end(), control);
    tabList_.erase(it);
    const int count = static_cast<int>(tabList_.size());
    order = std::clamp(order, 0, count);
    tabList_.insert(tabList_.begin() + order, control);
    return static_cast<size_t>(order);
}

void TWinControl::ApplyTabOrder()
{
    // Qt skips widgets that take no focus, so the chain links the focusable ones in our order.
    // Qt also leaves a pair alone when the second already follows the first around the cycle of
    // focusable widgets, which would let the window's first stop be any of them; while the window
    // itself counts as focusable the chain takes the order linearly, so TabOrder 0 comes first.
    QWidget* windowWidget = window();
    const Qt::FocusPolicy windowPolicy = windowWidget->focusPolicy();
    windowWidget->setFocusPolicy(Qt::StrongFocus);
    QWidget* previous = nullptr;
    for (TWinControl* c : tabList_) {
        QWidget* w = c->FocusWidget();
        if (w->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
    windowWidget->setFocusPolicy(windowPolicy);
}

void TWinControl::LinkInTabChain(size_t at)
{
    QWidget* w = tabList_[at]->FocusWidget();
    if (w->focusPolicy() == Qt::NoFocus)
        return;
    auto focusable = [](TWinControl* c) { return c->FocusWidget()->focusPolicy() != Qt::NoFocus; };
    // The window counts as focusable while linking, for the reason ApplyTabOrder gives; it is also
    // where the walk below ends at the latest.
    QWidget* windowWidget = window();
    const Qt::FocusPolicy windowPolicy = windowWidget->focusPolicy();
    windowWidget->setFocusPolicy(Qt::StrongFocus);
    QWidget* previous = nullptr;
    const auto before = std::find_if(std::make_reverse_iterator(tabList_.begin() + static_cast<std::ptrdiff_t>(at)),
                                     tabList_.rend(), focusable);
    if (before != tabList_.rend()) {
        previous = (*before)->FocusWidget();
    } else if (const auto after = std::find_if(tabList_.begin() + static_cast<std::ptrdiff_t>(at) + 1, tabList_.end(),
                                               focusable);
               after != tabList_.end()) {
        // First among its siblings: it goes right after whatever focusable widget the first of the
        // others follows now, which keeps every other link as it is.
        previous = (*after)->FocusWidget()->previousInFocusChain();
        while (previous->focusPolicy() == Qt::NoFocus)
            previous = previous->previousInFocusChain();
        if (previous == w || w->isAncestorOf(previous))
            previous = nullptr;  // already just before it
    }
    if (previous)
        QWidget::setTabOrder(previous, w);
    windowWidget->setFocusPolicy(windowPolicy);
}

void TWinControl::SetTabStop(bool value)
{
    tabStop_ = value;
    QWidget* w = FocusWidget();
    if (value)
        w->setFocusPolicy(w->focusPolicy() == Qt::WheelFocus ? Qt::WheelFocus : Qt::StrongFocus);
    else if (w->focusPolicy() != Qt::NoFocus)
        w->setFocusPolicy(Qt::ClickFocus);
    if (Parent())
        Parent()->ApplyTabOrder();
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    if (pendingTabOrder_ && Parent()) {
        const size_t at = Parent()->MoveInTabList(this, *pendingTabOrder_);
        pendingTabOrder_.reset();
        Parent()->LinkInTabChain(at);
    }
}

// ---------------------------------------------------------------- alignment

void TWinControl::PlaceChildrenAgain()
{
    for (TControl* control : controls_)
        control->ApplyBounds();
}

void TWinControl::AlignControls()
{
    if (aligning_ || destroying_)
        return;
    aligning_ = true;
    const int clientW = ClientWidth();
    const int clientH = ClientHeight();

    // Anchored controls follow the parent's size change since they were placed.
    for (TControl* c : controls_) {
        if (c->align_ != alNone || c->anchors_ == DefaultAnchors || !c->anchorParentSize_.isValid())
            continue;
        const auto& r = c->anchorRect_;
        const int64_t dx = int64_t(clientW) - c->anchorParentSize_.width();
        const int64_t dy = int64_t(clientH) - c->anchorParentSize_.height();
        int64_t left = r.Left, top = r.Top, width = r.Width, height = r.Height;
        const bool l = c->anchors_ & AnchorBit(akLeft), rt = c->anchors_ & AnchorBit(akRight);
        const bool t = c->anchors_ & AnchorBit(akTop), b = c->anchors_ & AnchorBit(akBottom);
        if (l && rt)
            width += dx;
        else if (rt)
            left += dx;
        else if (!l)
            left += dx / 2;
        if (t && b)
            height += dy;
        else if (b)
            top += dy;
        else if (!t)
            top += dy / 2;
        c->SetBoundsInternal(ClampInt(left), ClampInt(top), ClampInt(width), ClampInt(height));
    }

    // The free part of the client area, in 64 bits: stored sizes can be as large as an int holds.
    int64_t areaX = 0, areaY = 0, areaW = std::max(clientW, 0), areaH = std::max(clientH, 0);
    for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> group;
        for (TControl* c : controls_)
            if (c->align_ == kind && c->visible_)
                group.push_back(c);
        // Controls of one alignment keep their placement order along the edge they sit on.
        auto key = [kind](const TControl* c) -> int64_t {
            switch (kind) {
            case alTop: return c->top_;
            case alBottom: return -(int64_t(c->top_) + c->height_);
            case alLeft: return c->left_;
            case alRight: return -(int64_t(c->left_) + c->width_);
            default: return 0;
            }
        };
        std::stable_sort(group.begin(), group.end(), [&](const TControl* a, const TControl* b) { return key(a) < key(b); });
        for (TControl* c : group) {
            switch (kind) {
            case alTop:
                c->SetBoundsInternal(ClampInt(areaX), ClampInt(areaY), ClampInt(areaW), c->height_);
                areaY += c->height_;
                areaH -= c->height_;
                break;
            case alBottom:
                c->SetBoundsInternal(ClampInt(areaX), ClampInt(areaY + areaH - c->height_), ClampInt(areaW), c->height_);
                areaH -= c->height_;
                break;
            case alLeft:
                c->SetBoundsInternal(ClampInt(areaX), ClampInt(areaY), c->width_, ClampInt(areaH));
                areaX += c->width_;
                areaW -= c->width_;
                break;
            case alRight:
                c->SetBoundsInternal(ClampInt(areaX + areaW - c->width_), ClampInt(areaY), c->width_, ClampInt(areaH));
                areaW -= c->width_;
                break;
            default:
                c->SetBoundsInternal(ClampInt(areaX), ClampInt(areaY), ClampInt(areaW), ClampInt(areaH));
                break;
            }
            areaW = std::max<int64_t>(areaW, 0);
            areaH = std::max<int64_t>(areaH, 0);
        }
    }
    aligning_ = false;
}

// ---------------------------------------------------------------- keys

void TWinControl::KeyDown(uint16_t& key, TShiftState shift)
{
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TWinControl::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    uint16_t key = VirtualKeyOf(event->key());
    if (key == 0)
        return;
    const TShiftState shift = ShiftStateOf(event->modifiers());
    CallGuarded([&] { KeyDown(key, shift); });
}

// ================================================================ self-drawn kinds

void TCustomControl::Paint(QPainter&) {}

void TCustomControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CallGuarded([&] { Paint(painter); });
}

void TGraphicControl::Paint(QPainter&) {}

void TGraphicControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CallGuarded([&] { Paint(painter); });
}
