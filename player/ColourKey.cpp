#include "player/ColourKey.h"

#include <QChildEvent>
#include <QImage>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include "platform/WindowShape.h"

TColourKey::TColourKey(QWidget& window) : QObject(&window), window_(window) { Watch(window); }

void TColourKey::Watch(QWidget& widget)
{
    widget.installEventFilter(this);
    for (QObject* child : widget.children())
        if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
            Watch(*static_cast<QWidget*>(child));
}

bool TColourKey::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        // A region cut before the window-system window existed is given to it now.
        if (watched == &window_ && !applied_)
            ApplyRegion();
        break;
    case QEvent::Paint:
        if (!drawing_)
            Mark(*static_cast<QWidget*>(watched), static_cast<QPaintEvent*>(event)->region());
        break;
    case QEvent::ChildAdded:
        // A control that comes later (also one moved here from another page) is watched too.
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
            Watch(*static_cast<QWidget*>(child));
        break;
    case QEvent::ChildRemoved:
        // Its own controls may still be watched: their paints are not this window's (see Mark).
        static_cast<QChildEvent*>(event)->child()->removeEventFilter(this);
        break;
    default: break;
    }
    return false;
}

void TColourKey::Mark(QWidget& widget, const QRegion& area)
{
    // A control that became a window of its own (a full-screen video) is not part of the page.
    if (widget.window() != &window_)
        return;
    marked_ += area.translated(widget.mapTo(&window_, QPoint(0, 0)));
    if (queued_)
        return;
    queued_ = true;
    // After the paints of this turn, however many.
    QTimer::singleShot(0, this, [this] { RecutMarked(); });
}

std::optional<QRegion> TColourKey::ShownIn(const QRect& area)
{
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(key_);
    drawing_ = true;
    // The window's region must not hide what it draws under the key-coloured pixels of before.
    window_.render(&image, QPoint(), QRegion(area),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    drawing_ = false;
    std::optional<QRegion> shown = platform::ImageToRegion(image, key_);
    if (shown)
        shown->translate(area.topLeft());
    return shown;
}

void TColourKey::Recut(QRgb key, const QRegion& shape)
{
    key_ = key;
    shape_ = shape;
    marked_ = QRegion();
    tooManyPieces_ = false;
    Show(window_.width() > 0 && window_.height() > 0 ? ShownIn(window_.rect()) : QRegion());
}

void TColourKey::RecutMarked()
{
    queued_ = false;
    const QRect area = marked_.boundingRect() & window_.rect();
    marked_ = QRegion();
    // Once the key colour is not used, what the window draws later changes nothing.
    if (area.isEmpty() || tooManyPieces_)
        return;
    const std::optional<QRegion> shownInArea = ShownIn(area);
    if (!shownInArea) {
        Show(std::nullopt);
        return;
    }
    const QRegion shown = (shown_ - area) + *shownInArea;
    if (shown != shown_)
        Show(shown);
}

void TColourKey::Show(const std::optional<QRegion>& shown)
{
    // The parts of an area within the bound together may lie past it, and so may the shape cut
    // by the key.
    if (shown && (shape_.isEmpty() ? *shown : *shown & shape_).rectCount() <= platform::kMaxRegionRectangles) {
        shown_ = *shown;
        ApplyRegion();
        return;
    }
    shown_ = QRegion(window_.rect());
    tooManyPieces_ = true;
    ApplyRegion();
    if (OnTooManyPieces)
        OnTooManyPieces();
}

void TColourKey::ApplyRegion()
{
    if (tooManyPieces_ && shape_.isEmpty()) {
        platform::RemoveWindowRegion(&window_);
        applied_ = true;
        if (OnCut)
            OnCut(std::nullopt);
        return;
    }
    const QRegion region = shape_.isEmpty() ? shown_ : shown_ & shape_;
    applied_ = platform::SetShownRegion(&window_, region);
    if (OnCut)
        OnCut(region);
}
