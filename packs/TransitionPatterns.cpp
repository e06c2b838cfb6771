// The turning sweeps and the patterns of cells, strips and pixels that turn new one by one.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "packs/TransitionEffects.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// atan2 to within a few thousandths of a radian, several times faster than the library's: the
// sweeps need one per pixel.
float FastAtan2(float y, float x)
{
    const float ax = std::fabs(x), ay = std::fabs(y);
    const float a = std::min(ax, ay) / (std::max(ax, ay) + 1e-30f);
    const float s = a * a;
    float r = ((-0.0464964749f * s + 0.15931422f) * s - 0.327622764f) * s * a + a;
    if (ay > ax)
        r = kPi / 2.0f - r;
    if (x < 0.0f)
        r = kPi - r;
    return y < 0.0f ? -r : r;
}

// Thresholds around the middle of the picture from the offsets of each pixel centre.
template <class Fn>
void AroundMiddle(TFrameCanvas& c, float p, Fn&& fn, TThresholdSpan span = TThresholdSpan::AsGiven)
{
    const float cx = float(c.w) / 2.0f, cy = float(c.h) / 2.0f;
    ThresholdFrame(
        c, p,
        [&](int y) {
            const float dy = float(y) + 0.5f - cy;
            return [&, dy](int x) { return fn(float(x) + 0.5f - cx, dy); };
        },
        span);
}

}  // namespace

void DrawDiagonalSweep(TFrameCanvas& c, bool clockwise, float p)
{
    // Below the diagonal a line turns about the top left corner, above it about the bottom right
    // one; both start on the diagonal and reach the picture's edges together.
    const std::vector<float> fx = PixelCentres(c.w), fy = PixelCentres(c.h);
    ThresholdFrame(c, p, [&](int y) {
        const float sy = fy[size_t(y)];
        return [&, sy](int x) {
            const float sx = fx[size_t(x)];
            const float angle = sy > sx ? FastAtan2(sy, sx) : FastAtan2(1.0f - sy, 1.0f - sx);
            const float t = std::clamp((angle - kPi / 4.0f) / (kPi / 4.0f), 0.0f, 0.9999f);
            return clockwise ? t : 0.9999f - t;
        };
    });
}

void DrawStarburst(TFrameCanvas& c, bool clockwise, float p)
{
    constexpr float kRays = 8.0f;
    AroundMiddle(c, p, [clockwise](float dx, float dy) {
        const float turn = (FastAtan2(dy, dx) + kPi) * (kRays / (2.0f * kPi));
        const float t = std::min(turn - std::floor(turn), 0.9999f);
        return clockwise ? t : 0.9999f - t;
    });
}

void DrawSweep(TFrameCanvas& c, bool clockwise, float p)
{
    // A hand turning from twelve o'clock.
    AroundMiddle(c, p, [clockwise](float dx, float dy) {
        float a = FastAtan2(dx, -dy);
        if (a < 0.0f)
            a += 2.0f * kPi;
        const float t = std::min(a / (2.0f * kPi), 0.9999f);
        return clockwise ? t : 0.9999f - t;
    });
}

void DrawSpeckle(TFrameCanvas& c, TSide from, float p)
{
    const std::vector<float> fx = PixelCentres(c.w), fy = PixelCentres(c.h);
    ThresholdFrame(c, p, [&](int y) {
        return [&, y](int x) {
            return 0.5f * FromSide(from, fx[size_t(x)], fy[size_t(y)]) + 0.5f * Random01(c.seed, uint32_t(x), uint32_t(y));
        };
    });
}

void DrawRandomCells(TFrameCanvas& c, int cellWidth, int cellHeight, float p)
{
    const int across = (c.w + cellWidth - 1) / cellWidth;
    std::vector<float> cells(static_cast<size_t>(across));
    ThresholdFrame(c, p, [&](int y) {
        if (y % cellHeight == 0)
            for (int i = 0; i < across; ++i)
                cells[size_t(i)] = Random01(c.seed, uint32_t(i), uint32_t(y / cellHeight));
        return [&](int x) { return cells[size_t(x / cellWidth)]; };
    });
}

void DrawTriangleShred(TFrameCanvas& c, float p)
{
    // Each square cell is cut by its diagonal; the triangles go from the bottom right to the
    // top left, each a little early or late.
    const int size = std::max(4, std::min(c.w, c.h) / 12);
    const float across = float((c.w + size - 1) / size), down = float((c.h + size - 1) / size);
    ThresholdFrame(c, p, [&](int y) {
        const int cy = y / size;
        const int ly = y % size;
        return [&, cy, ly](int x) {
            const int cx = x / size;
            const uint32_t half = (x % size) + ly >= size ? 1 : 0;
            const float order = 1.0f - 0.5f * ((float(cx) + 0.5f) / across + (float(cy) + 0.5f) / down);
            return 0.6f * order + 0.4f * Random01(c.seed, uint32_t(cx) * 2 + half, uint32_t(cy));
        };
    }, TThresholdSpan::ToTheEnd);  // the last cell's order and chance both fall short of 1
}

void DrawBlinds(TFrameCanvas& c, bool vertical, float p)
{
    const int slat = std::max(2, (vertical ? c.w : c.h) / 16);
    ThresholdFrame(c, p, [&](int y) {
        return [&, y](int x) { return (float((vertical ? x : y) % slat) + 0.5f) / float(slat); };
    });
}

void DrawUnevenBlinds(TFrameCanvas& c, TSide from, float p)
{
    const bool across = from == TSide::Left || from == TSide::Right;
    const int length = across ? c.w : c.h;
    // Slats of random widths; each opens from its near edge, the nearer ones first.
    std::vector<float> reach(static_cast<size_t>(length));
    const int narrow = std::max(2, length / 40), wide = std::max(3, length / 12);
    for (int start = 0, n = 0; start < length; ++n) {
        const int width = std::min(length - start, narrow + int(Random01(c.seed, uint32_t(n), 7) * float(wide - narrow)));
        for (int i = start; i < start + width; ++i)
            reach[size_t(i)] = 0.5f * float(start) / float(length) + 0.5f * (float(i - start) + 0.5f) / float(width);
        start += width;
    }
    const bool near = from == TSide::Left || from == TSide::Top;
    ThresholdFrame(c, p, [&](int y) {
        return [&, y](int x) {
            const int i = across ? x : y;
            return reach[size_t(near ? i : length - 1 - i)];
        };
    }, TThresholdSpan::ToTheEnd);  // the farthest slat starts before the end and opens in part of the time
}

void DrawGrowingCells(TFrameCanvas& c, TCellOrder order, float p)
{
    constexpr int kAcross = 10, kDown = 8;
    const int cw = std::max(2, (c.w + kAcross - 1) / kAcross), ch = std::max(2, (c.h + kDown - 1) / kDown);
    const int across = (c.w + cw - 1) / cw, down = (c.h + ch - 1) / ch;
    // Per column: the cell and how far from the cell's middle, as a share of its half width.
    std::vector<int> cellX(size_t(c.w));
    std::vector<float> offX(size_t(c.w));
    for (int x = 0; x < c.w; ++x) {
        const int cx = x / cw;
        const int width = std::min(cw, c.w - cx * cw);
        cellX[size_t(x)] = cx;
        offX[size_t(x)] = std::fabs(2.0f * (float(x - cx * cw) + 0.5f) / float(width) - 1.0f);
    }
    std::vector<float> start(static_cast<size_t>(across));
    ThresholdFrame(c, p, [&](int y) {
        const int cy = y / ch;
        const int height = std::min(ch, c.h - cy * ch);
        const float offY = std::fabs(2.0f * (float(y - cy * ch) + 0.5f) / float(height) - 1.0f);
        for (int cx = 0; cx < across; ++cx) {
            float s = 0.0f;
            switch (order) {
            case TCellOrder::Random: s = Random01(c.seed, uint32_t(cx), uint32_t(cy)); break;
            case TCellOrder::FromLeft: s = float(cx) / float(across); break;
            case TCellOrder::FromRight: s = float(across - 1 - cx) / float(across); break;
            case TCellOrder::FromTop: s = float(cy) / float(down); break;
            case TCellOrder::FromBottom: s = float(down - 1 - cy) / float(down); break;
            case TCellOrder::Diagonal: s = float(cx + cy) / float(across + down - 1); break;
            }
            start[size_t(cx)] = 0.6f * s;
        }
        return [&, offY](int x) { return start[size_t(cellX[size_t(x)])] + 0.4f * std::max(offX[size_t(x)], offY); };
    }, TThresholdSpan::ToTheEnd);  // the last cell starts one cell's share before the end
}

void DrawSpiral(TFrameCanvas& c, float p)
{
    constexpr int kAcross = 8, kDown = 6;
    // The cells in the order of a clockwise spiral from the top left corner inwards.
    int rank[kDown][kAcross];
    int left = 0, top = 0, right = kAcross - 1, bottom = kDown - 1, n = 0;
    while (left <= right && top <= bottom) {
        for (int x = left; x <= right; ++x)
            rank[top][x] = n++;
        for (int y = top + 1; y <= bottom; ++y)
            rank[y][right] = n++;
        if (top < bottom)
            for (int x = right - 1; x >= left; --x)
                rank[bottom][x] = n++;
        if (left < right)
            for (int y = bottom - 1; y > top; --y)
                rank[y][left] = n++;
        ++left, ++top, --right, --bottom;
    }
    std::vector<int> column(size_t(c.w));
    for (int x = 0; x < c.w; ++x)
        column[size_t(x)] = x * kAcross / c.w;
    ThresholdFrame(c, p, [&](int y) {
        const int* row = rank[y * kDown / c.h];
        return [&, row](int x) { return float(row[column[size_t(x)]]) / float(kAcross * kDown); };
    });
}

void DrawCircularShred(TFrameCanvas& c, float p)
{
    constexpr float kSectors = 8.0f;
    const float ring = std::max(4.0f, std::hypot(float(c.w), float(c.h)) / 20.0f);
    const uint32_t seed = c.seed;
    AroundMiddle(c, p, [ring, seed](float dx, float dy) {
        const uint32_t r = uint32_t(std::sqrt(dx * dx + dy * dy) / ring);
        const uint32_t s = std::min(uint32_t(kSectors) - 1, uint32_t((FastAtan2(dy, dx) + kPi) * (kSectors / (2.0f * kPi))));
        return Random01(seed, r, s);
    }, TThresholdSpan::ToTheEnd);  // few pieces: the latest may fall well short of the end by chance
}

void DrawDiamondShred(TFrameCanvas& c, float p)
{
    const int size = std::max(4, std::min(c.w, c.h) / 10);
    ThresholdFrame(c, p, [&](int y) {
        return [&, y](int x) { return Random01(c.seed, uint32_t((x + y) / size), uint32_t((x - y + c.h) / size)); };
    });
}

void DrawDissolve(TFrameCanvas& c, float p)
{
    ThresholdFrame(c, p, [&](int y) { return [&, y](int x) { return Random01(c.seed, uint32_t(x), uint32_t(y)); }; });
}
