#pragma once
// What the transition effects draw with: the old and the new picture and the frame, all of one
// size in Format_RGB32, and the copying and masking every effect is built from. Only the effect
// files include this.
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

struct TFrameCanvas {
    const QImage& from;  // where the effect starts: the old picture (the new one when reversed)
    const QImage& to;    // where it ends
    QImage& out;         // the frame
    int w;
    int h;
    int style;      // with the seed and the size, names the thresholds kept between frames
    uint32_t seed;  // for the effects with random parts

    QRect All() const { return QRect(0, 0, w, h); }
    const QRgb* Row(const QImage& image, int y) const
    {
        return reinterpret_cast<const QRgb*>(image.constScanLine(y));
    }
    QRgb* Out(int y) { return reinterpret_cast<QRgb*>(out.scanLine(y)); }

    // The area of `src` copied unchanged into the frame.
    void Copy(const QImage& src, const QRect& area);
    // The area of `src` moved by (dx, dy), drawn only inside `clip`.
    void Shift(const QImage& src, const QRect& area, int dx, int dy, const QRect& clip);
    // The area of `src` scaled (nearest pixel) into `target`, drawn only inside `clip`.
    void Scale(const QImage& src, const QRect& area, const QRect& target, const QRect& clip);
};

// A number in [0, 1) that depends only on the seed and the two coordinates.
inline uint32_t MixBits(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}
inline float Random01(uint32_t seed, uint32_t a, uint32_t b)
{
    return float(MixBits((a * 0x9E3779B9u) ^ (b * 0x85EBCA6Bu) ^ seed) >> 8) * (1.0f / 16777216.0f);
}

// One row of a frame: the new pixel where its threshold is below `reached`, else the old one. Kept apart, with unaliased rows, so that the compiler draws several
// pixels at once.
void SelectBelow(const uint16_t* __restrict thresholds, uint16_t reached, const QRgb* __restrict from,
                 const QRgb* __restrict to, QRgb* __restrict out, size_t n);

// The thresholds of a transition, kept per thread from one frame to the next: they depend on the
// style, the seed and the size, never on the progress, so a transition computes them at its first
// frame and each later frame only compares.
struct TThresholdCache {
    int style = 0;
    uint32_t seed = 0;
    int w = 0;
    int h = 0;
    std::vector<uint16_t> values;  // thresholds in 65536ths
};
TThresholdCache& ThreadThresholdCache();

// How a threshold field is taken: as it stands, or stretched so that its last pixel turns new at
// the end of the transition and its first at the start, which is the end of a reversed one (for
// fields whose largest threshold falls short of 1, or whose smallest stays above 0).
enum class TThresholdSpan { AsGiven, ToTheEnd };

// The frame where each pixel is new once the progress has passed its threshold: `rowFn(y)`
// gives, for row y, a function of x returning the threshold in [0, 1]. It must not depend on
// anything but the canvas's style, seed and size.
template <class RowFn>
void ThresholdFrame(TFrameCanvas& c, float p, RowFn&& rowFn, TThresholdSpan span = TThresholdSpan::AsGiven)
{
    TThresholdCache& cache = ThreadThresholdCache();
    const size_t w = size_t(c.w);
    if (cache.style != c.style || cache.seed != c.seed || cache.w != c.w || cache.h != c.h) {
        cache.style = 0;  // nothing valid until filled
        cache.values.resize(w * size_t(c.h));
        for (int y = 0; y < c.h; ++y) {
            auto threshold = rowFn(y);
            uint16_t* row = cache.values.data() + size_t(y) * w;
            for (int x = 0; x < c.w; ++x)
                row[x] = uint16_t(std::clamp(threshold(x) * 65536.0f, 0.0f, 65535.0f));
        }
        if (span == TThresholdSpan::ToTheEnd && !cache.values.empty()) {
            // The last pixel to turn takes the last step before the end, as a wipe's far edge does,
            // and the first one the first step after the start.
            const auto [low, high] = std::minmax_element(cache.values.begin(), cache.values.end());
            const uint32_t smallest = *low, largest = *high;
            constexpr uint32_t kFirst = 65536 / 100, kLast = 65536 - 65536 / 100;
            const uint32_t from = std::min(smallest, kFirst), to = std::max(largest, kLast);
            if (largest > smallest && (from != smallest || to != largest))
                for (uint16_t& v : cache.values)
                    v = uint16_t(from + (uint32_t(v) - smallest) * (to - from) / (largest - smallest));
        }
        cache.style = c.style;
        cache.seed = c.seed;
        cache.w = c.w;
        cache.h = c.h;
    }
    const uint16_t reached = uint16_t(std::min(65535.0f, p * 65536.0f));
    for (int y = 0; y < c.h; ++y)
        SelectBelow(cache.values.data() + size_t(y) * w, reached, c.Row(c.from, y), c.Row(c.to, y), c.Out(y), w);
}
