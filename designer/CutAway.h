#pragma once
// The parts of a design page that its shape cuts away, shown by painting over them what lies
// beneath the page instead of clipping the page to its shape.
//
// A widget the toolkit clips to a detailed shape (thousands of rectangles) pays for the shape at
// every repaint of any of its parts, in region arithmetic that grows with the square of the shape's
// pieces: a fifth of a second a repaint near the most a shape may have, and a busy machine made it
// seconds. Painted over, a shape costs one picture made when the shape is set, and each repaint
// blends the part of it that the repaint touches.
#include <QImage>
#include <QRegion>
#include <functional>

class QPainter;

class TCutAway {
public:
    // Paints, in the cut widget's coordinates, what lies beneath it over `area`.
    using TBeneath = std::function<void(QPainter& painter, const QRect& area)>;

    // A widget of `size` shows only `shown` (in its coordinates) from now on; an empty region shows
    // nothing of it.
    void Cut(const QRegion& shown, QSize size);
    // The widget shows whole again.
    void Uncut();
    bool IsCut() const { return !cut_.isNull(); }
    // What the widget shows; empty when it is not cut, or shows nothing.
    const QRegion& Shown() const { return shown_; }
    // True when the point lies on a part the shape cuts away.
    bool CutsAway(QPoint point) const;
    // Paints what lies beneath over the cut-away parts of `area`, in front of whatever the widget
    // painted there.
    void Paint(QPainter& painter, const QRect& area, const TBeneath& beneath) const;

private:
    QRegion shown_;
    QImage cut_;  // opaque where the shape cuts away, transparent where the widget shows
    // What a repaint puts together, kept for the next: a fresh picture of a page's size costs more
    // in new memory than in painting.
    mutable QImage scratch_;
};
