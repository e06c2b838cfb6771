// The effects that move, scale or turn whole pictures, and the two that mix them.
#include <algorithm>
#include <cmath>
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
    for (int i = flatEnd; i < rollEnd; ++i) {
        if (across) {
            const int x = at(i), sx = mirrored(i);
            for (int y = 0; y < c.h; ++y)
                c.Out(y)[x] = Shaded(c.Row(c.to, y)[sx]);
        } else {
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

void DrawPivot(TFrameCanvas& c, TCorner corner, float p)
{
    const float angle = (1.0f - p) * std::numbers::pi_v<float> / 2.0f;
    const float cs = std::cos(angle), sn = std::sin(angle);
    const float px = (corner == TCorner::TopRight || corner == TCorner::BottomRight) ? float(c.w) : 0.0f;
    const float py = (corner == TCorner::BottomLeft || corner == TCorner::BottomRight) ? float(c.h) : 0.0f;
    const float w = float(c.w), h = float(c.h);
    for (int y = 0; y < c.h; ++y) {
        const QRgb* a = c.Row(c.from, y);
        QRgb* o = c.Out(y);
        // The new picture turned clockwise by `angle` about the corner: each frame pixel looks
        // up the picture pixel turned back onto it.
        const float dy = float(y) + 0.5f - py;
        const float dx0 = 0.5f - px;
        float sx = dx0 * cs + dy * sn + px;
        float sy = -dx0 * sn + dy * cs + py;
        for (int x = 0; x < c.w; ++x, sx += cs, sy -= sn)
            o[x] = (sx >= 0.0f && sx < w && sy >= 0.0f && sy < h) ? c.Row(c.to, int(sy))[int(sx)] : a[x];
    }
}

namespace {

// Pixels inside a rectangle of half sizes (a, b) turned by `angle` about the middle are new.
struct TTurnedBox {
    float cs, sn, a, b;
    bool Inside(float dx, float dy) const
    {
        const float u = dx * cs + dy * sn;
        const float v = -dx * sn + dy * cs;
        return std::fabs(u) < a && std::fabs(v) < b;
    }
};

template <class Inside>
void DrawAroundMiddle(TFrameCanvas& c, Inside&& inside)
{
    const float cx = float(c.w) / 2.0f, cy = float(c.h) / 2.0f;
    MaskFrame(c, [&](int y) {
        const float dy = float(y) + 0.5f - cy;
        return [&, dy](int x) { return inside(float(x) + 0.5f - cx, dy); };
    });
}

}  // namespace

void DrawRotatingRectangle(TFrameCanvas& c, float p)
{
    const float pi = std::numbers::pi_v<float>;
    const float angle = p * pi / 2.0f;
    // Larger than the picture on the way, so that the turned corners do not leave gaps late on.
    const float k = p * (1.0f + 0.45f * std::sin(pi * p));
    const TTurnedBox box{std::cos(angle), std::sin(angle), k * float(c.w) / 2.0f, k * float(c.h) / 2.0f};
    DrawAroundMiddle(c, [&](float dx, float dy) { return box.Inside(dx, dy); });
}

void DrawRotatingStar(TFrameCanvas& c, float p)
{
    const float pi = std::numbers::pi_v<float>;
    const float angle = p * pi / 2.0f;
    // Two squares an eighth of a turn apart; at full size either covers the half diagonal.
    const float s = p * 1.05f * std::hypot(float(c.w), float(c.h)) / 2.0f;
    const TTurnedBox first{std::cos(angle), std::sin(angle), s, s};
    const TTurnedBox second{std::cos(angle + pi / 4.0f), std::sin(angle + pi / 4.0f), s, s};
    DrawAroundMiddle(c, [&](float dx, float dy) { return first.Inside(dx, dy) || second.Inside(dx, dy); });
}

void DrawFade(TFrameCanvas& c, float p)
{
    const uint32_t w = uint32_t(std::lround(p * 256.0f));
    const uint32_t v = 256 - w;
    for (int y = 0; y < c.h; ++y) {
        const QRgb* a = c.Row(c.from, y);
        const QRgb* b = c.Row(c.to, y);
        QRgb* o = c.Out(y);
        for (int x = 0; x < c.w; ++x) {
            const uint32_t rb = (((a[x] & 0xFF00FFu) * v + (b[x] & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
            const uint32_t g = (((a[x] & 0x00FF00u) * v + (b[x] & 0x00FF00u) * w) >> 8) & 0x00FF00u;
            o[x] = 0xFF000000u | rb | g;
        }
    }
}

void DrawPixelate(TFrameCanvas& c, float p)
{
    const int largest = std::max(2, std::min(c.w, c.h) / 16);
    const int block = 1 + Round(float(largest - 1) * std::sin(std::numbers::pi_v<float> * p));
    const int across = (c.w + block - 1) / block;
    std::vector<QRgb> colours(size_t(across), 0);
    for (int by = 0; by * block < c.h; ++by) {
        const int sy = std::min(c.h - 1, by * block + block / 2);
        for (int bx = 0; bx < across; ++bx) {
            const bool isNew = Random01(c.seed ^ uint32_t(block), uint32_t(bx), uint32_t(by)) < p;
            colours[size_t(bx)] = c.Row(isNew ? c.to : c.from, sy)[std::min(c.w - 1, bx * block + block / 2)];
        }
        for (int y = by * block; y < std::min(c.h, (by + 1) * block); ++y) {
            QRgb* o = c.Out(y);
            for (int x = 0; x < c.w; ++x)
                o[x] = colours[size_t(x / block)];
        }
    }
}
