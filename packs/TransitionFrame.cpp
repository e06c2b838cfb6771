/*
 * Implements the canvas helpers the effects share, the branch-free threshold selection with its
 * per-thread cache, and the entry point that draws one frame. DrawTransitionFrame brings both
 * pictures to the new picture's size in Format_RGB32, clamps the progress and swaps the pictures
 * when reversed. Progress at either end copies a whole picture; only progress strictly between the
 * ends reaches DrawStyle. TransitionFrame wraps it for callers that want a fresh image.
 */
#include "packs/TransitionFrame.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "packs/TransitionNames.h"
#include "packs/TransitionStyles.h"

void TFrameCanvas::Copy(const QImage& src, const QRect& area)
{
    // The area is cut to the frame first, so an area reaching past an edge copies only its inside
    // part.
    const QRect r = area & All();
    if (r.isEmpty())
        return;
    const size_t bytes = size_t(r.width()) * sizeof(QRgb);
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(Out(y) + r.left(), Row(src, y) + r.left(), bytes);
}

void TFrameCanvas::Shift(const QImage& src, const QRect& area, int dx, int dy, const QRect& clip)
{
    // Frame pixel (x, y) takes source pixel (x - dx, y - dy); the bounds come from the moved area,
    // cut by the clip and the frame.
    const QRect r = area.translated(dx, dy) & clip & All();
    if (r.isEmpty())
        return;
    const size_t bytes = size_t(r.width()) * sizeof(QRgb);
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(Out(y) + r.left(), Row(src, y - dy) + r.left() - dx, bytes);
}

void TFrameCanvas::Scale(const QImage& src, const QRect& area, const QRect& target, const QRect& clip)
{
    const QRect source = area & All();
    const QRect r = target & clip & All();
    if (r.isEmpty() || source.isEmpty() || target.isEmpty())
        return;
    // Each target pixel takes the source pixel under its centre.
    std::vector<int> columns(size_t(r.width()));
    for (int x = r.left(); x <= r.right(); ++x) {
        // Nearest pixel under the target pixel's centre, in integers: a target of width 4 over a
        // source of width 2 gives (1·2)/8 = 0, (3·2)/8 = 0, (5·2)/8 = 1 and (7·2)/8 = 1.
        const int64_t sx = (int64_t(2 * (x - target.left()) + 1) * source.width()) / (2 * int64_t(target.width()));
        columns[size_t(x - r.left())] = source.left() + int(std::clamp<int64_t>(sx, 0, source.width() - 1));
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const int64_t sy = (int64_t(2 * (y - target.top()) + 1) * source.height()) / (2 * int64_t(target.height()));
        const QRgb* in = Row(src, source.top() + int(std::clamp<int64_t>(sy, 0, source.height() - 1)));
        QRgb* o = Out(y) + r.left();
        for (size_t i = 0; i < columns.size(); ++i)
            o[i] = in[columns[i]];
    }
}

void SelectBelow(const uint16_t* __restrict thresholds, uint16_t reached, const QRgb* __restrict from,
                 const QRgb* __restrict to, QRgb* __restrict out, size_t n)
{
    for (size_t x = 0; x < n; ++x) {
        // All ones where the threshold is below `reached`: the sign of the difference.
        const uint32_t isNew = uint32_t(int32_t(thresholds[x]) - int32_t(reached)) >> 31;
        const uint32_t m = 0u - isNew;
        out[x] = (to[x] & m) | (from[x] & ~m);
    }
}

TThresholdCache& ThreadThresholdCache()
{
    // Being thread_local, frames drawn on different threads each keep their own thresholds.
    thread_local TThresholdCache cache;
    return cache;
}

namespace {

// The picture in Format_RGB32 at the given size: unchanged when it already is, else drawn at
// the top left on black.
QImage Normalised(const QImage& picture, const QSize& size)
{
    if (picture.size() == size && picture.format() == QImage::Format_RGB32)
        return picture;
    if (picture.size() == size)
        return picture.convertToFormat(QImage::Format_RGB32);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    if (!picture.isNull()) {
        QPainter painter(&image);
        // Source mode copies the picture's pixels as they are instead of blending them over the
        // black.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, picture);
    }
    return image;
}

}  // namespace

void DrawTransitionFrame(const QImage& oldPicture, const QImage& newPicture, int style,
                         double progress, bool reverse, uint32_t seed, QImage& frame)
{
    const QSize size = newPicture.size();
    // The caller's frame is kept when it already has the right size and format, so repeated frames
    // avoid reallocating.
    if (frame.size() != size || frame.format() != QImage::Format_RGB32)
        frame = size.isEmpty() ? QImage() : QImage(size, QImage::Format_RGB32);
    if (size.isEmpty() || frame.isNull())
        return;
    const QImage to = Normalised(newPicture, size);
    if (style < 1 || style > kTransitionStyleCount) {
        // No effect: the new picture at once.
        TFrameCanvas{to, to, frame, size.width(), size.height(), style, seed}.Copy(to, QRect(QPoint(0, 0), size));
        return;
    }
    const QImage from = Normalised(oldPicture, size);
    // Reversal flips the progress and swaps the pictures: 0.25 reversed draws the effect at 0.75
    // going from the new picture to the old one.
    double p = std::isnan(progress) ? 0.0 : std::clamp(progress, 0.0, 1.0);
    if (reverse)
        p = 1.0 - p;
    const QImage& start = reverse ? to : from;
    const QImage& end = reverse ? from : to;
    TFrameCanvas canvas{start, end, frame, size.width(), size.height(), style, seed};
    // Both ends are copied whole, so effects only ever see p strictly between 0 and 1.
    if (p <= 0.0)
        canvas.Copy(start, canvas.All());
    else if (p >= 1.0)
        canvas.Copy(end, canvas.All());
    else
        DrawStyle(canvas, style, float(p));
}

QImage TransitionFrame(const QImage& oldPicture, const QImage& newPicture, int style,
                       double progress, bool reverse, uint32_t seed)
{
    QImage frame;
    DrawTransitionFrame(oldPicture, newPicture, style, progress, reverse, seed, frame);
    return frame;
}
