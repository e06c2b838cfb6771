/*
 * Builds a mask image once for each shape: opaque black where the shape cuts away, transparent
 * where the widget shows. At paint time, what lies beneath is drawn into a reused scratch image
 * and then masked.
 */
#include "designer/CutAway.h"

#include <QPainter>

void TCutAway::Cut(const QRegion& shown, QSize size)
{
    // The same shape and size keep the mask already made.
    if (IsCut() && cut_.size() == size && shown_ == shown)
        return;
    shown_ = shown;
    // At least 1 x 1, so an empty size still gives a non-null image, which IsCut relies on.
    cut_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    cut_.fill(Qt::black);
    QPainter painter(&cut_);
    // Source mode writes the transparent pixels outright instead of blending them over the black.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : shown)
        painter.fillRect(r, Qt::transparent);
}

void TCutAway::Uncut()
{
    shown_ = QRegion();
    cut_ = QImage();
    scratch_ = QImage();
}

bool TCutAway::CutsAway(QPoint point) const
{
    return IsCut() && cut_.rect().contains(point) && qAlpha(cut_.pixel(point)) != 0;
}

void TCutAway::Paint(QPainter& painter, const QRect& area, const TBeneath& beneath) const
{
    const QRect part = area & cut_.rect();
    if (!IsCut() || part.isEmpty())
        return;
    // Grown to the mask's full size, so any later part fits without another allocation.
    if (scratch_.width() < part.width() || scratch_.height() < part.height())
        scratch_ = QImage(cut_.size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter over(&scratch_);
        over.setCompositionMode(QPainter::CompositionMode_Source);
        over.fillRect(QRect(QPoint(), part.size()), Qt::transparent);
        over.setCompositionMode(QPainter::CompositionMode_SourceOver);
        over.setClipRect(QRect(QPoint(), part.size()));
        over.translate(-part.topLeft());
        if (beneath)
            beneath(over, part);
        // DestinationIn keeps the drawn pixels only where the mask is opaque, which is the
        // cut-away parts.
        over.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        over.drawImage(part.topLeft(), cut_, part);
    }
    painter.drawImage(part.topLeft(), scratch_, QRect(QPoint(), part.size()));
}
