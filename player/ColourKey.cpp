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

QRegion TColourKey::ShownIn(const QRect& area)
{
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(key_);
    drawing_ = true;
    // The window's region must not hide what it draws under the key-coloured pixels of before.
    window_.render(&image, QPoint(), QRegion(area),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    drawing_ = false;
    // Key pixels too finely scattered to cut out leave the area showing whole.
    return platform::ImageToRegion(image, key_).value_or(QRegion(image.rect())).translated(area.topLeft());
}

void TColourKey::Recut(QRgb key, const QRegion& shape)
{
    key_ = key;
    shape_ = shape;
    marked_ = QRegion();
    shown_ = window_.width() > 0 && window_.height() > 0 ? ShownIn(window_.rect()) : QRegion();
    ApplyRegion();
}

void TColourKey::RecutMarked()
{
    queued_ = false;
    const QRect area = marked_.boundingRect() & window_.rect();
    marked_ = QRegion();
    if (area.isEmpty())
        return;
    const QRegion shown = (shown_ - area) + ShownIn(area);
    if (shown == shown_)
        return;
    shown_ = shown;
    ApplyRegion();
}

void TColourKey::ApplyRegion()
{
    applied_ = platform::SetShownRegion(&window_, shape_.isEmpty() ? shown_ : shown_ & shape_);
}
