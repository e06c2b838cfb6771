// The effects that move, scale or turn whole pictures, and the two that mix them.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "packs/TransitionEffects.h"

namespace {

int Round(float v) { return int(std::lround(v)); }

// The rectangle of a growth at progress q inside its area.
QRect GrowthRect(const QRect& area, TGrowth g, float q)
{
    const int w = g.growX ? Round(q * float(area.width())) : area.width();
    const int h = g.growY ? Round(q * float(area.height())) : area.height();
    return QRect(area.left() + Round(g.ax * float(area.width() - w)),
                 area.top() + Round(g.ay * float(area.height() - h)), w, h);
}

// Draws the area of `src` into the growth rectangle r the way `place` says.
void PlaceInto(TFrameCanvas& c, const QImage& src, const QRect& area, const QRect& r, TGrowth g, TPlace place)
{
    switch (place) {
    case TPlace::Expand:
        c.Scale(src, area, r, r);
        break;
    case TPlace::Reveal:
        c.Copy(src, r);
        break;
    case TPlace::Slide: {
        // The picture's edge that faces the anchor's opposite side travels with the rectangle.
        const int dx = Round(float(r.width() - area.width()) * (1.0f - 2.0f * g.ax));
        const int dy = Round(float(r.height() - area.height()) * (1.0f - 2.0f * g.ay));
        c.Shift(src, area, dx, dy, r);
        break;
    }
    }
}

QRgb Shaded(QRgb px) { return 0xFF000000u | (((px >> 1) & 0x7F7F7Fu) + ((px >> 2) & 0x3F3F3Fu)); }

}  // namespace

void DrawGrowth(TFrameCanvas& c, const QRect& area, TGrowth g, TPlace place, TRest rest, float p)
{
    const QRect r = GrowthRect(area, g, p);
    switch (rest) {
    case TRest::Stay:
        c.Copy(c.from, area);
        break;
    case TRest::Squeeze: {
        // The growth runs along one axis here; the old picture fills what it leaves.
        QRect squeezed = area;
        if (g.growX && g.ax < 0.5f)
            squeezed.setLeft(r.right() + 1);
        else if (g.growX)
            squeezed.setRight(r.left() - 1);
        else if (g.ay < 0.5f)
            squeezed.setTop(r.bottom() + 1);
        else
            squeezed.setBottom(r.top() - 1);
        c.Scale(c.from, area, squeezed, squeezed);
        break;
    }
    case TRest::Push: {
        const int dx = g.growX ? (g.ax < 0.5f ? r.width() : -r.width()) : 0;
        const int dy = g.growY ? (g.ay < 0.5f ? r.height() : -r.height()) : 0;
        c.Shift(c.from, area, dx, dy, area);
        break;
    }
    }
    PlaceInto(c, c.to, area, r, g, place);
}

void DrawContract(TFrameCanvas& c, const QRect& area, TGrowth g, TPlace place, float p)
{
    c.Copy(c.to, area);
    PlaceInto(c, c.from, area, GrowthRect(area, g, 1.0f - p), g, place);
}

void DrawHalves(TFrameCanvas& c, bool leftRight, TPlace place, TRest rest, float p)
{
    if (leftRight) {
        const int half = c.w / 2;
        DrawGrowth(c, QRect(0, 0, half, c.h), {0, 0, true, false}, place, rest, p);
        DrawGrowth(c, QRect(half, 0, c.w - half, c.h), {1, 0, true, false}, place, rest, p);
    } else {
        const int half = c.h / 2;
        DrawGrowth(c, QRect(0, 0, c.w, half), {0, 0, false, true}, place, rest, p);
        DrawGrowth(c, QRect(0, half, c.w, c.h - half), {0, 1, false, true}, place, rest, p);
    }
}

void DrawQuarters(TFrameCanvas& c, TPlace place, float p)
{
    const int hw = c.w / 2;
    const int hh = c.h / 2;
    DrawGrowth(c, QRect(0, 0, hw, hh), {0, 0, true, true}, place, TRest::Stay, p);
    DrawGrowth(c, QRect(hw, 0, c.w - hw, hh), {1, 0, true, true}, place, TRest::Stay, p);
    DrawGrowth(c, QRect(0, hh, hw, c.h - hh), {0, 1, true, true}, place, TRest::Stay, p);
    DrawGrowth(c, QRect(hw, hh, c.w - hw, c.h - hh), {1, 1, true, true}, place, TRest::Stay, p);
}

void DrawUnroll(TFrameCanvas& c, TSide from, float p)
{
    const bool across = from == TSide::Left || from == TSide::Right;
    const bool near = from == TSide::Left || from == TSide::Top;
    const int length = across ? c.w : c.h;
    const float roll = float(std::max(1, length / 8));
    const float edge = p * (float(length) + roll);  // the outer edge of the roll
    const float flat = edge - roll;                  // the unrolled part ends here
    const int flatEnd = std::clamp(int(std::ceil(flat)), 0, length);
    const int rollEnd = std::clamp(int(std::ceil(edge)), 0, length);
    auto at = [&](int i) { return near ? i : length - 1 - i; };
    // The back of the roll shows the new picture mirrored at the fold.
    auto mirrored = [&](int i) { return at(std::clamp(int(2.0f * flat) - i - 1, 0, length - 1)); };
    auto span = [&](int i0, int i1) {
        return across ? (near ? QRect(i0, 0, i1 - i0, c.h) : QRect(length - i1, 0, i1 - i0, c.h))
                      : (near ? QRect(0, i0, c.w, i1 - i0) : QRect(0, length - i1, c.w, i1 - i0));
    };
    c.Copy(c.to, span(0, flatEnd));
    c.Copy(c.from, span(rollEnd, length));
    if (across) {
        for (int y = 0; y < c.h; ++y) {
            const QRgb* in = c.Row(c.to, y);
            QRgb* o = c.Out(y);
            for (int i = flatEnd; i < rollEnd; ++i)
                o[at(i)] = Shaded(in[mirrored(i)]);
        }
    } else {
        for (int i = flatEnd; i < rollEnd; ++i) {
            const QRgb* in = c.Row(c.to, mirrored(i));
            QRgb* o = c.Out(at(i));
            for (int x = 0; x < c.w; ++x)
                o[x] = Shaded(in[x]);
        }
    }
}

void DrawBuildUp(TFrameCanvas& c, TSide from, float p)
{
    constexpr int kStrips = 8;
    const bool across = from == TSide::Left || from == TSide::Right;
    const bool near = from == TSide::Left || from == TSide::Top;
    const int length = across ? c.w : c.h;
    auto strip = [&](int i) {
        const int i0 = i * length / kStrips, i1 = (i + 1) * length / kStrips;
        return across ? (near ? QRect(i0, 0, i1 - i0, c.h) : QRect(length - i1, 0, i1 - i0, c.h))
                      : (near ? QRect(0, i0, c.w, i1 - i0) : QRect(0, length - i1, c.w, i1 - i0));
    };
    const float t = p * float(kStrips);
    const int placed = std::min(kStrips, int(t));
    c.Copy(c.from, c.All());
    for (int i = 0; i < placed; ++i)
        c.Copy(c.to, strip(i));
    if (placed < kStrips) {
        // The next strip travels from beyond the far side to the pile.
        const int target = placed * length / kStrips;
        const int away = Round(float(length - target) * (1.0f - (t - float(placed))));
        const int d = near ? away : -away;
        const QRect r = strip(placed);
        c.Shift(c.to, r, across ? d : 0, across ? 0 : d, c.All());
    }
}

namespace {

// Narrows [lo, hi) to the t where low < f0 + k t < high.
void Narrow(float f0, float k, float low, float high, float& lo, float& hi)
{
    if (k == 0.0f) {
        if (!(f0 > low && f0 < high))
            hi = lo;
        return;
    }
    float a = (low - f0) / k, b = (high - f0) / k;
    if (a > b)
        std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
}

// The pixels of row y whose centres lie strictly between lo and hi (offsets from x = 0's
// centre), as a range of columns.
QRect RowSpan(const TFrameCanvas& c, int y, float lo, float hi)
{
    if (!(hi > lo))
        return QRect();
    const int first = std::clamp(int(std::ceil(lo)), 0, c.w);
    const int end = std::clamp(int(std::ceil(hi)), 0, c.w);
    return QRect(first, y, end - first, 1);
}

// A rectangle of half sizes (a, b) turned by `angle` about the middle: its span on row y.
QRect TurnedBoxSpan(const TFrameCanvas& c, int y, float cs, float sn, float a, float b)
{
    const float cx = float(c.w) / 2.0f, dy = float(y) + 0.5f - float(c.h) / 2.0f;
    // With dx = x + 0.5 - cx: u = dx cs + dy sn and v = -dx sn + dy cs, linear in x.
    const float dx0 = 0.5f - cx;
    float lo = 0.0f, hi = float(c.w);
    Narrow(dx0 * cs + dy * sn, cs, -a, a, lo, hi);
    Narrow(-dx0 * sn + dy * cs, -sn, -b, b, lo, hi);
    return RowSpan(c, y, lo, hi);
}

}  // namespace

void DrawPivot(TFrameCanvas& c, TCorner corner, float p)
{
    const float angle = (1.0f - p) * std::numbers::pi_v<float> / 2.0f;
    const float cs = std::cos(angle), sn = std::sin(angle);
    const float px = (corner == TCorner::TopRight || corner == TCorner::BottomRight) ? float(c.w) : 0.0f;
    const float py = (corner == TCorner::BottomLeft || corner == TCorner::BottomRight) ? float(c.h) : 0.0f;
    const uchar* picture = c.to.constBits();
    const qsizetype line = c.to.bytesPerLine();
    c.Copy(c.from, c.All());
    for (int y = 0; y < c.h; ++y) {
        // The new picture turned clockwise by `angle` about the corner: each frame pixel looks
        // up the picture pixel turned back onto it, (sx, sy) = (sx0 + x cs, sy0 - x sn).
        const float dy = float(y) + 0.5f - py;
        const float dx0 = 0.5f - px;
        const float sx0 = dx0 * cs + dy * sn + px;
        const float sy0 = -dx0 * sn + dy * cs + py;
        float lo = 0.0f, hi = float(c.w);
        Narrow(sx0, cs, 0.0f, float(c.w), lo, hi);
        Narrow(sy0, -sn, 0.0f, float(c.h), lo, hi);
        const QRect span = RowSpan(c, y, lo, hi);
        QRgb* o = c.Out(y);
        if (span.isEmpty())
            continue;
        // Along the span in 16.16 fixed point; the clamps only catch rounding at its ends.
        const int64_t stepX = std::llround(double(cs) * 65536.0), stepY = -std::llround(double(sn) * 65536.0);
        int64_t fx = std::llround((double(sx0) + double(span.left()) * cs) * 65536.0);
        int64_t fy = std::llround((double(sy0) - double(span.left()) * sn) * 65536.0);
        for (int x = span.left(); x <= span.right(); ++x, fx += stepX, fy += stepY) {
            const int sx = std::clamp(int(fx >> 16), 0, c.w - 1);
            const int sy = std::clamp(int(fy >> 16), 0, c.h - 1);
            o[x] = reinterpret_cast<const QRgb*>(picture + sy * line)[sx];
        }
    }
}

void DrawRotatingRectangle(TFrameCanvas& c, float p)
{
    const float pi = std::numbers::pi_v<float>;
    const float angle = p * pi / 2.0f;
    // Larger than the picture on the way, so that the turned corners do not leave gaps late on.
    const float k = p * (1.0f + 0.45f * std::sin(pi * p));
    const float cs = std::cos(angle), sn = std::sin(angle);
    c.Copy(c.from, c.All());
    for (int y = 0; y < c.h; ++y)
        c.Copy(c.to, TurnedBoxSpan(c, y, cs, sn, k * float(c.w) / 2.0f, k * float(c.h) / 2.0f));
}

void DrawRotatingStar(TFrameCanvas& c, float p)
{
    const float pi = std::numbers::pi_v<float>;
    const float angle = p * pi / 2.0f;
    // Two squares an eighth of a turn apart, each a share p of the size at which, turned as they
    // are now, together they just cover the picture: the star closes at the end, not before.
    float cover = 0.0f;
    for (const float x : {-float(c.w) / 2.0f, float(c.w) / 2.0f})
        for (const float y : {-float(c.h) / 2.0f, float(c.h) / 2.0f}) {
            float nearer = std::numeric_limits<float>::max();
            for (const float a : {angle, angle + pi / 4.0f}) {
                const float u = x * std::cos(a) + y * std::sin(a), v = -x * std::sin(a) + y * std::cos(a);
                nearer = std::min(nearer, std::max(std::fabs(u), std::fabs(v)));
            }
            cover = std::max(cover, nearer);
        }
    const float s = p * (cover + 1.0f);
    c.Copy(c.from, c.All());
    for (int y = 0; y < c.h; ++y) {
        c.Copy(c.to, TurnedBoxSpan(c, y, std::cos(angle), std::sin(angle), s, s));
        c.Copy(c.to, TurnedBoxSpan(c, y, std::cos(angle + pi / 4.0f), std::sin(angle + pi / 4.0f), s, s));
    }
}

namespace {

void MixRow(const QRgb* __restrict from, const QRgb* __restrict to, QRgb* __restrict out, size_t n, uint32_t w)
{
    const uint32_t v = 256 - w;
    for (size_t x = 0; x < n; ++x) {
        const uint32_t rb = (((from[x] & 0xFF00FFu) * v + (to[x] & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
        const uint32_t g = (((from[x] & 0x00FF00u) * v + (to[x] & 0x00FF00u) * w) >> 8) & 0x00FF00u;
        out[x] = 0xFF000000u | rb | g;
    }
}

}  // namespace

void DrawFade(TFrameCanvas& c, float p)
{
    const uint32_t w = uint32_t(std::lround(p * 256.0f));
    for (int y = 0; y < c.h; ++y)
        MixRow(c.Row(c.from, y), c.Row(c.to, y), c.Out(y), size_t(c.w), w);
}

void DrawPixelate(TFrameCanvas& c, float p)
{
    const int largest = std::max(2, std::min(c.w, c.h) / 16);
    const int block = 1 + Round(float(largest - 1) * std::sin(std::numbers::pi_v<float> * p));
    std::vector<QRgb> row(static_cast<size_t>(c.w));
    for (int top = 0, by = 0; top < c.h; top += block, ++by) {
        // Each block shows the pixel at its middle, of the old or the new picture.
        const int sy = std::min(c.h - 1, top + block / 2);
        for (int left = 0, bx = 0; left < c.w; left += block, ++bx) {
            const bool isNew = Random01(c.seed ^ uint32_t(block), uint32_t(bx), uint32_t(by)) < p;
            const QRgb colour = c.Row(isNew ? c.to : c.from, sy)[std::min(c.w - 1, left + block / 2)];
            std::fill(row.begin() + left, row.begin() + std::min(c.w, left + block), colour);
        }
        for (int y = top; y < std::min(c.h, top + block); ++y)
            std::memcpy(c.Out(y), row.data(), row.size() * sizeof(QRgb));
    }
}
