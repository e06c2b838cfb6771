// The wipes: the new picture uncovered where it lies, behind an edge that moves across it. Each
// gives every pixel the progress at which it turns new.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "packs/TransitionEffects.h"

namespace {

bool Across(TSide side) { return side == TSide::Left || side == TSide::Right; }

}  // namespace

void DrawCurvedWipe(TFrameCanvas& c, TSide from, float p)
{
    // The middle of the edge leads; the bulge is a quarter of the way.
    constexpr float kBulge = 0.25f;
    const std::vector<float> fx = PixelCentres(c.w), fy = PixelCentres(c.h);
    auto bulge = [](float t) { return kBulge * (1.0f - std::sin(std::numbers::pi_v<float> * t)); };
    std::vector<float> lag(size_t(Across(from) ? c.h : c.w));
    for (size_t i = 0; i < lag.size(); ++i)
        lag[i] = bulge(Across(from) ? fy[i] : fx[i]);
    ThresholdFrame(c, p * (1.0f + kBulge), [&](int y) {
        return [&, y](int x) {
            return FromSide(from, fx[size_t(x)], fy[size_t(y)]) + lag[size_t(Across(from) ? y : x)];
        };
    });
}

void DrawBars(TFrameCanvas& c, bool rows, TBars pattern, float p)
{
    constexpr int kBars = 16;
    const std::vector<float> fx = PixelCentres(c.w), fy = PixelCentres(c.h);
    ThresholdFrame(c, p, [&](int y) {
        return [&, y](int x) {
            const int bar = rows ? y * kBars / c.h : x * kBars / c.w;
            const float s = rows ? fx[size_t(x)] : fy[size_t(y)];
            const bool even = bar % 2 == 0;
            // Bars from one side set off in a scattered order, so that they do not line up
            // into a diagonal edge.
            const float wait = 0.5f * float(bar * 5 % kBars) / kBars;
            switch (pattern) {
            case TBars::FromNear: return wait + 0.5f * s;
            case TBars::FromFar: return wait + 0.5f * (1.0f - s);
            case TBars::NearThenFar: return even ? 0.5f * s : 0.5f + 0.5f * (1.0f - s);
            case TBars::FarThenNear: return even ? 0.5f * (1.0f - s) : 0.5f + 0.5f * s;
            case TBars::BothSides: return even ? s : 1.0f - s;
            }
            return s;
        };
    });
}

namespace {

// One set of shreds as thresholds: the way along each strip times the strip's slowness.
struct TShredField {
    std::vector<float> along;     // per pixel along the strips
    std::vector<float> slowness;  // per pixel across them, the same within one strip

    TShredField(const TFrameCanvas& c, TShredSet set, uint32_t salt)
    {
        const int length = set.rows ? c.w : c.h;
        const int breadth = set.rows ? c.h : c.w;
        const int strip = std::max(2, breadth / 48);
        along = PixelCentres(length);
        for (float& s : along) {
            switch (set.way) {
            case TShred::FromNear: break;
            case TShred::FromFar: s = 1.0f - s; break;
            case TShred::OutFromMiddle: s = std::fabs(2.0f * s - 1.0f); break;
            case TShred::InToMiddle: s = 1.0f - std::fabs(2.0f * s - 1.0f); break;
            }
        }
        slowness.resize(size_t(breadth));
        for (int i = 0; i < breadth; ++i)
            slowness[size_t(i)] = 1.0f / (1.0f + Random01(c.seed, salt, uint32_t(i / strip)));
    }
    float At(bool rows, int x, int y) const
    {
        return rows ? along[size_t(x)] * slowness[size_t(y)] : along[size_t(y)] * slowness[size_t(x)];
    }
};

}  // namespace

void DrawShreds(TFrameCanvas& c, TShredSet first, float p)
{
    const TShredField a(c, first, 1);
    // Slowed strips fall short of the end by chance: stretched, the slowest meets it.
    ThresholdFrame(
        c, p, [&](int y) { return [&, y](int x) { return a.At(first.rows, x, y); }; }, TThresholdSpan::ToTheEnd);
}

void DrawShreds(TFrameCanvas& c, TShredSet first, TShredSet second, float p)
{
    const TShredField a(c, first, 1), b(c, second, 2);
    // The smaller of two slowed fields falls well short of 1: stretched, the last shred meets the end.
    ThresholdFrame(
        c, p, [&](int y) { return [&, y](int x) { return std::min(a.At(first.rows, x, y), b.At(second.rows, x, y)); }; },
        TThresholdSpan::ToTheEnd);
}

namespace {

TSide Horizontal(TCorner corner)
{
    return corner == TCorner::TopLeft || corner == TCorner::BottomLeft ? TSide::Left : TSide::Right;
}
TSide Vertical(TCorner corner)
{
    return corner == TCorner::TopLeft || corner == TCorner::TopRight ? TSide::Top : TSide::Bottom;
}

}  // namespace

void DrawCornerCurve(TFrameCanvas& c, TCorner corner, float p)
{
    // A quarter circle (an ellipse on a picture that is not square) growing to the far corner.
    const std::vector<float> fx = PixelCentres(c.w), fy = PixelCentres(c.h);
    ThresholdFrame(c, p, [&](int y) {
        const float gy = FromSide(Vertical(corner), 0.0f, fy[size_t(y)]);
        return [&, gy](int x) {
            const float gx = FromSide(Horizontal(corner), fx[size_t(x)], 0.0f);
            return std::sqrt(0.5f * (gx * gx + gy * gy));
        };
    });
}

void DrawCircle(TFrameCanvas& c, bool outward, float p)
{
    const float cx = float(c.w) / 2.0f, cy = float(c.h) / 2.0f;
    const float reach = std::hypot(cx, cy);
    ThresholdFrame(c, p, [&](int y) {
        const float dy = float(y) + 0.5f - cy;
        return [&, dy](int x) {
            const float d = std::hypot(float(x) + 0.5f - cx, dy) / reach;
            return outward ? d : 1.0f - d;
        };
    });
}

void DrawCrissCross(TFrameCanvas& c, TBandRule rows, TBandRule columns, bool bounce, float p)
{
    constexpr int kBands = 12;
    const std::vector<float> fx = PixelCentres(c.w), fy = PixelCentres(c.h);
    // The progress at which a band reaches a pixel s of the way along it; 2 for a band that
    // waits for the others.
    auto reach = [bounce](TBarStart start, float s, bool even) {
        if (start == TBarStart::None)
            return 2.0f;
        const float g = start == TBarStart::Near ? s : 1.0f - s;
        if (!bounce)
            return g;
        return even ? 0.5f * g : 0.5f + 0.5f * g;
    };
    // With only the even bands moving, the corner they start from fills up behind them.
    const bool fillCorner = rows.odd == TBarStart::None && columns.odd == TBarStart::None;
    ThresholdFrame(c, p, [&](int y) {
        const bool evenRow = (y * kBands / c.h) % 2 == 0;
        const float sy = fy[size_t(y)];
        const float columnCorner = reach(columns.even, sy, true);
        return [&, evenRow, sy, columnCorner](int x) {
            const bool evenColumn = (x * kBands / c.w) % 2 == 0;
            const float sx = fx[size_t(x)];
            float t = std::min(reach(evenRow ? rows.even : rows.odd, sx, evenRow),
                               reach(evenColumn ? columns.even : columns.odd, sy, evenColumn));
            if (fillCorner)
                t = std::min(t, std::max(reach(rows.even, sx, true), columnCorner));
            return t;
        };
    }, TThresholdSpan::ToTheEnd);  // where bands of both ways cross, the later of the two comes short of the end
}

void DrawDiagonal(TFrameCanvas& c, TCorner corner, float p)
{
    const std::vector<float> fx = PixelCentres(c.w), fy = PixelCentres(c.h);
    ThresholdFrame(c, p, [&](int y) {
        const float gy = FromSide(Vertical(corner), 0.0f, fy[size_t(y)]);
        return [&, gy](int x) { return 0.5f * (FromSide(Horizontal(corner), fx[size_t(x)], 0.0f) + gy); };
    });
}

void DrawVee(TFrameCanvas& c, TSide from, float p)
{
    // The point of the V leads along the middle line; its arms trail by half the way.
    const std::vector<float> fx = PixelCentres(c.w), fy = PixelCentres(c.h);
    ThresholdFrame(c, p * 1.5f, [&](int y) {
        return [&, y](int x) {
            const float across = Across(from) ? fy[size_t(y)] : fx[size_t(x)];
            return FromSide(from, fx[size_t(x)], fy[size_t(y)]) + 0.5f * std::fabs(2.0f * across - 1.0f);
        };
    });
}

void DrawBowTie(TFrameCanvas& c, bool horizontal, float p)
{
    // Two wedges from opposite sides, pointed towards each other, meet in the middle.
    const std::vector<float> fx = PixelCentres(c.w), fy = PixelCentres(c.h);
    ThresholdFrame(c, p * 1.5f, [&](int y) {
        return [&, y](int x) {
            const float u = std::fabs(2.0f * fx[size_t(x)] - 1.0f), v = std::fabs(2.0f * fy[size_t(y)] - 1.0f);
            return horizontal ? (1.0f - u) + 0.5f * v : (1.0f - v) + 0.5f * u;
        };
    });
}

void DrawDiagonalCross(TFrameCanvas& c, bool outward, float p)
{
    const std::vector<float> fx = PixelCentres(c.w), fy = PixelCentres(c.h);
    ThresholdFrame(c, p, [&](int y) {
        const float v = 2.0f * fy[size_t(y)] - 1.0f;
        return [&, v](int x) {
            const float u = 2.0f * fx[size_t(x)] - 1.0f;
            // Distance from the nearer diagonal, 0 on it and 1 at the middle of a side.
            const float d = std::min(std::fabs(u - v), std::fabs(u + v));
            return outward ? d : 1.0f - d;
        };
    });
}

void DrawZigzag(TFrameCanvas& c, bool horizontal, float p)
{
    constexpr float kTeeth = 8.0f;
    constexpr float kDepth = 0.12f;
    const std::vector<float> fx = PixelCentres(c.w), fy = PixelCentres(c.h);
    auto tooth = [](float t) {
        const float f = t * kTeeth - std::floor(t * kTeeth);
        return kDepth * std::fabs(2.0f * f - 1.0f);
    };
    std::vector<float> lag(size_t(horizontal ? c.w : c.h));
    for (size_t i = 0; i < lag.size(); ++i)
        lag[i] = tooth(horizontal ? fx[i] : fy[i]);
    ThresholdFrame(c, p * (1.0f + kDepth), [&](int y) {
        return [&, y](int x) {
            return horizontal ? fy[size_t(y)] + lag[size_t(x)] : fx[size_t(x)] + lag[size_t(y)];
        };
    });
}

void DrawDiamond(TFrameCanvas& c, bool outward, float p)
{
    const std::vector<float> fx = PixelCentres(c.w), fy = PixelCentres(c.h);
    ThresholdFrame(c, p, [&](int y) {
        const float v = std::fabs(2.0f * fy[size_t(y)] - 1.0f);
        return [&, v](int x) {
            const float s = 0.5f * (std::fabs(2.0f * fx[size_t(x)] - 1.0f) + v);
            return outward ? s : 1.0f - s;
        };
    });
}
