#include "designer/DesignOverlay.h"

#include <QApplication>
#include <QBackingStore>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Canvas.h"
#include "classlib/Controls.h"
#include "classlib/Input.h"
#include "platform/WindowShape.h"

namespace {

QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

bool Contains(const TRect& r, QPoint p) { return p.x() >= r.Left && p.x() < r.Right && p.y() >= r.Top && p.y() < r.Bottom; }

}  // namespace

TDesignOverlay::TDesignOverlay(QWidget* page) : QWidget(page)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    // The handles take their presses before the objects beneath them: every mouse event of the
    // application passes here first, and those of this page over a handle stay here.
    qApp->installEventFilter(this);
    Cover();
    show();
}

TDesignOverlay::~TDesignOverlay() { qApp->removeEventFilter(this); }

void TDesignOverlay::Cover()
{
    if (parentWidget() && geometry() != parentWidget()->rect())
        setGeometry(parentWidget()->rect());
    raise();
}

void TDesignOverlay::CutPage(const QRegion& shown)
{
    Cover();
    cut_.Cut(shown, size());
    update();
}

void TDesignOverlay::UncutPage()
{
    if (!cut_.IsCut())
        return;
    cut_.Uncut();
    pressOnCut_ = false;
    update();
}

namespace {

// The union of areas, merged in halves: each merge costs the sizes of its two parts, so n areas cost
// n log n, where adding them one by one to a growing region costs n squared.
QRegion UnionOf(const QRect* areas, size_t count)
{
    if (count == 1)
        return QRegion(areas[0]);
    const size_t half = count / 2;
    return UnionOf(areas, half).united(UnionOf(areas + half, count - half));
}

}  // namespace

TDesignOverlay::TRepaintBatch::TRepaintBatch(TDesignOverlay& overlay) : overlay_(overlay) { ++overlay_.batches_; }

TDesignOverlay::TRepaintBatch::~TRepaintBatch()
{
    if (--overlay_.batches_ > 0 || overlay_.batchedAreas_.empty())
        return;
    overlay_.update(UnionOf(overlay_.batchedAreas_.data(), overlay_.batchedAreas_.size()));
    overlay_.batchedAreas_.clear();
}

void TDesignOverlay::RepaintArea(const QRect& area)
{
    if (batches_ > 0)
        batchedAreas_.push_back(area);
    else
        update(area);
}

void TDesignOverlay::UpdateRect(const TRect& r)
{
    // The outline's pixels only, normalised, one pixel wider for the dotted line's last dot.
    const int l = std::min(r.Left, r.Right), t = std::min(r.Top, r.Bottom);
    const int w = std::abs(r.Width()), h = std::abs(r.Height());
    update(QRect(l - 1, t - 1, w + 3, 2).united(QRect(l - 1, t + h - 2, w + 3, 3)));
    update(QRect(l - 1, t - 1, 3, h + 3).united(QRect(l + w - 2, t - 1, 3, h + 3)));
}

void TDesignOverlay::ShowOutline(const void* key, const TRect& rect)
{
    auto [it, added] = outlines_.try_emplace(key, rect);
    if (!added) {
        if (it->second == rect)
            return;
        UpdateRect(it->second);
        it->second = rect;
    }
    UpdateRect(rect);
}

void TDesignOverlay::HideOutline(const void* key)
{
    auto it = outlines_.find(key);
    if (it == outlines_.end())
        return;
    UpdateRect(it->second);
    outlines_.erase(it);
}

void TDesignOverlay::ShowBand(const TRect& rect)
{
    if (band_)
        UpdateRect(*band_);
    band_ = rect;
    UpdateRect(rect);
}

void TDesignOverlay::HideBand()
{
    if (!band_)
        return;
    UpdateRect(*band_);
    band_.reset();
}

// ---------------------------------------------------------------- handles

void TDesignOverlay::ShowHandles(const void* key, const std::array<TRect, 8>& rects, TColor color)
{
    // What the eight cover (they are never empty).
    int left = rects[0].Left, top = rects[0].Top, right = rects[0].Right, bottom = rects[0].Bottom;
    for (const TRect& r : rects) {
        left = std::min(left, r.Left);
        top = std::min(top, r.Top);
        right = std::max(right, r.Right);
        bottom = std::max(bottom, r.Bottom);
    }
    const QRect area(left, top, right - left, bottom - top);
    auto it = handles_.find(key);
    const bool added = it == handles_.end();
    if (added) {
        if (spareSets_.empty()) {
            it = handles_.try_emplace(key).first;
        } else {
            auto spare = std::move(spareSets_.back());
            spareSets_.pop_back();
            spare.key() = key;
            spare.mapped() = THandleSet();
            it = handles_.insert(std::move(spare)).position;
        }
    }
    THandleSet& set = it->second;
    if (!added) {
        if (set.Rects == rects && set.Color == color)
            return;
        if (!set.Fresh)
            RepaintArea(set.Area);
    } else {
        set.Order = nextOrder_++;
    }
    set.Rects = rects;
    set.Color = color;
    set.Area = area;
    if (set.Fresh)
        return;  // drawn with its new place and colour
    if (added && outlines_.empty() && !band_) {
        set.Fresh = true;
        if (fresh_.empty())
            QMetaObject::invokeMethod(this, [this] { DrawFreshHandles(); }, Qt::QueuedConnection);
        fresh_.push_back(key);
        return;
    }
    RepaintArea(area);
}

void TDesignOverlay::HideHandles(const void* key)
{
    auto it = handles_.find(key);
    if (it == handles_.end())
        return;
    if (!it->second.Fresh)  // a fresh set was never drawn
        RepaintArea(it->second.Area);
    spareSets_.push_back(handles_.extract(it));
    if (dragged_ && dragged_->Key == key)
        dragged_.reset();
}

std::optional<TDesignOverlay::THandleHit> TDesignOverlay::HandleAt(QPoint point) const
{
    std::optional<THandleHit> hit;
    unsigned long long order = 0;
    for (const auto& [key, set] : handles_) {
        if (!set.Area.contains(point) || (hit && set.Order < order))
            continue;
        // Within one object the handles do not overlap but on the smallest objects: the later wins.
        for (int i = 7; i >= 0; --i)
            if (Contains(set.Rects[static_cast<size_t>(i)], point)) {
                hit = THandleHit{key, i};
                order = set.Order;
                break;
            }
    }
    return hit;
}

void TDesignOverlay::ShowCursorOver(QWidget* receiver, std::optional<THandleHit> hit)
{
    QWindow* window = receiver->window()->windowHandle();
    if (!window)
        return;
    if (hit) {
        window->setCursor(QCursor(CursorShapeOf(HandleCursor(hit->Index)).value_or(Qt::ArrowCursor)));
        cursorShown_ = true;
    } else if (cursorShown_) {
        // The widget's own cursor again, as the window system shows it when the pointer enters it.
        window->setCursor(receiver->cursor());
        cursorShown_ = false;
    }
}

bool TDesignOverlay::HandleMouse(QWidget* receiver, QMouseEvent& event)
{
    const QPoint at = mapFromGlobal(event.globalPosition().toPoint());
    const TShiftState shift = ShiftStateOf(event.modifiers(), event.buttons());
    const std::optional<TMouseButton> button = MouseButtonOf(event.button());
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (dragged_) {
            return true;  // a second button while a handle is held: the handle keeps it
        }
        const std::optional<THandleHit> hit = HandleAt(at);
        if (!hit || !button)
            return false;
        dragged_ = hit;
        const TRect& r = handles_.at(hit->Key).Rects[static_cast<size_t>(hit->Index)];
        dragOrigin_ = QPoint(r.Left, r.Top);
        if (OnHandleDown)
            CallGuarded([&] { OnHandleDown(*hit, *button, shift, at - dragOrigin_); });
        return true;
    }
    case QEvent::MouseMove:
        if (dragged_) {
            const THandleHit hit = *dragged_;
            if (OnHandleMove)
                CallGuarded([&] { OnHandleMove(hit, shift, at - dragOrigin_); });
            return true;
        }
        ShowCursorOver(receiver, cut_.CutsAway(at) ? std::nullopt : HandleAt(at));
        return false;
    case QEvent::MouseButtonRelease: {
        if (!dragged_)
            return false;
        if (event.buttons() != Qt::NoButton)
            return true;  // the handle's drag ends with the last button
        const THandleHit hit = *dragged_;
        dragged_.reset();
        if (OnHandleUp && button)
            CallGuarded([&] { OnHandleUp(hit, *button, shift, at - dragOrigin_); });
        return true;
    }
    default:
        return false;
    }
}

bool TDesignOverlay::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        break;
    default:
        return false;
    }
    if (handles_.empty() && !dragged_ && !cursorShown_ && !cut_.IsCut())
        return false;
    auto* receiver = qobject_cast<QWidget*>(watched);
    QWidget* page = parentWidget();
    if (!receiver || !page || !isVisible() || (receiver != page && !page->isAncestorOf(receiver)))
        return false;
    auto& mouse = static_cast<QMouseEvent&>(*event);
    if (SwallowedByCut(mouse))
        return true;
    if (handles_.empty() && !dragged_ && !cursorShown_)
        return false;
    return HandleMouse(receiver, mouse);
}

bool TDesignOverlay::SwallowedByCut(const QMouseEvent& event)
{
    // A handle held goes on being dragged wherever the pointer goes, as an object does.
    if (dragged_)
        return false;
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (pressOnCut_ || cut_.CutsAway(mapFromGlobal(event.globalPosition().toPoint())))
            return pressOnCut_ = true;
        return false;
    case QEvent::MouseButtonRelease:
        if (pressOnCut_ && event.buttons() == Qt::NoButton) {
            pressOnCut_ = false;
            return true;
        }
        return pressOnCut_;
    default:
        return pressOnCut_;
    }
}

// ---------------------------------------------------------------- painting

void TDesignOverlay::paintEvent(QPaintEvent* event)
{
    if (outlines_.empty() && !band_ && handles_.empty() && !cut_.IsCut())
        return;
    CallGuarded([&] {
        QPainter painter(this);
        const QRect area = event->rect();
        painter.save();
        PaintMarks(painter, area);
        painter.restore();
        // In front of the marks too: a shaped page shows nothing of itself outside its shape.
        cut_.Paint(painter, area, beneath_);
    });
}

void TDesignOverlay::PaintMarks(QPainter& painter, const QRect& area)
{
    // The handles, those shown later in front.
    std::vector<const THandleSet*> sets;
    for (const auto& [key, set] : handles_)
        if (set.Area.intersects(area))
            sets.push_back(&set);
    std::sort(sets.begin(), sets.end(), [](const THandleSet* a, const THandleSet* b) { return a->Order < b->Order; });
    PaintHandleSets(painter, sets);
    if (outlines_.empty() && !band_)
        return;
    // Inverted over what lies beneath, so the outline shows on every background.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    TCanvas canvas(painter);
    canvas.Brush.Style = bsClear;
    canvas.Pen.Style = psDot;
    canvas.Pen.Color = clSilver;
    for (const auto& [key, r] : outlines_)
        canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    if (band_) {
        canvas.Pen.Color = clGray;
        canvas.Rectangle(band_->Left + 1, band_->Top + 1, band_->Right, band_->Bottom);
    }
}

void TDesignOverlay::PaintHandleSets(QPainter& painter, const std::vector<const THandleSet*>& sets)
{
    // The boxes of a run of sets of one colour are filled in one call.
    painter.setPen(Qt::NoPen);
    std::vector<QRect> boxes;
    boxes.reserve(sets.size() * 8);  // grown step by step, sixteen thousand boxes move a dozen times
    for (size_t first = 0; first < sets.size();) {
        const TColor color = sets[first]->Color;
        boxes.clear();
        size_t next = first;
        for (; next < sets.size() && sets[next]->Color == color; ++next)
            for (const TRect& r : sets[next]->Rects)
                boxes.push_back(ToQRect(r));
        painter.setBrush(ToQColor(color));
        painter.drawRects(boxes.data(), static_cast<int>(boxes.size()));
        first = next;
    }
}

void TDesignOverlay::DrawFreshHandles()
{
    std::vector<const THandleSet*> sets;
    for (const void* key : fresh_) {
        auto it = handles_.find(key);
        if (it == handles_.end() || !it->second.Fresh)
            continue;  // hidden again before it was drawn, or listed twice
        it->second.Fresh = false;
        sets.push_back(&it->second);
    }
    fresh_.clear();
    if (sets.empty() || DrawStraight(sets))
        return;
    for (const THandleSet* set : sets)
        RepaintArea(set->Area);
}

bool TDesignOverlay::DrawStraight(const std::vector<const THandleSet*>& sets)
{
    // The cut-away parts of a shaped page are painted over in front of the handles.
    if (!isVisible() || !outlines_.empty() || band_ || cut_.IsCut())
        return false;
    QWidget* top = window();
    QWindow* handle = top->windowHandle();
    QBackingStore* store = top->backingStore();
    // A window with widgets the graphics card composes shows more than its picture.
    if (!handle || !store || !handle->isExposed() || handle->surfaceType() != QSurface::RasterSurface ||
        top->testAttribute(Qt::WA_TranslucentBackground))
        return false;
    const std::optional<QRegion> uncovered = UncoveredRegion();
    if (!uncovered)
        return false;
    QRect area;
    for (const THandleSet* set : sets)
        area |= set->Area;
    const QRegion shown = *uncovered & area;
    if (shown.isEmpty())
        return true;
    const QPoint offset = mapTo(top, QPoint(0, 0));
    const QRegion inWindow = shown.translated(offset);
    store->beginPaint(inWindow);
    {
        QPainter painter(store->paintDevice());
        painter.translate(offset);
        painter.setClipRegion(shown);
        PaintHandleSets(painter, sets);
    }
    store->endPaint();
    store->flush(inWindow, handle);
    return true;
}

std::optional<QRegion> TDesignOverlay::UncoveredRegion() const
{
    QRegion region(rect());
    const QWidget* widget = this;
    QPoint origin;  // `widget`'s top-left corner in the overlay's coordinates
    while (!widget->isWindow()) {
        if (widget->testAttribute(Qt::WA_NativeWindow))
            return std::nullopt;
        // A shaped page shows nothing of itself outside its shape, handles included: what lies
        // there is its parent's to paint, and a repaint of the overlay never reaches it.
        if (const QRegion shape = platform::WindowRegion(widget); !shape.isEmpty())
            region &= shape.translated(origin);
        const QWidget* parent = widget->parentWidget();
        origin -= widget->pos();
        region &= parent->rect().translated(origin);
        // Every shown sibling stacked above covers its place, be it opaque or not.
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.lastIndexOf(const_cast<QWidget*>(widget)) + 1; i < siblings.size(); ++i)
            if (auto* sibling = qobject_cast<QWidget*>(siblings[i]); sibling && !sibling->isWindow() &&
                                                                       sibling->isVisible())
                region -= sibling->geometry().translated(origin);
        widget = parent;
    }
    return region;
}
