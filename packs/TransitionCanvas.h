#pragma once
// What the transition effects draw with: the old and the new picture and the frame, all of one
// size in Format_RGB32, and the copying and masking every effect is built from. Only the effect
// files include this.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <cstring>

struct TFrameCanvas {
    const QImage& from;  // the old picture
    const QImage& to;    // the new picture
    QImage& out;         // the frame
    int w;
    int h;
    uint32_t seed;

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

// The frame where each pixel is new once the progress has passed its threshold: `rowFn(y)`
// gives, for row y, a function of x returning the threshold in [0, 1).
template <class RowFn>
void ThresholdFrame(TFrameCanvas& c, float p, RowFn&& rowFn)
{
    for (int y = 0; y < c.h; ++y) {
        const QRgb* a = c.Row(c.from, y);
        const QRgb* b = c.Row(c.to, y);
        QRgb* o = c.Out(y);
        auto threshold = rowFn(y);
        for (int x = 0; x < c.w; ++x)
            o[x] = threshold(x) < p ? b[x] : a[x];
    }
}

// The frame where each pixel is new where `rowFn(y)(x)` is true.
template <class RowFn>
void MaskFrame(TFrameCanvas& c, RowFn&& rowFn)
{
    for (int y = 0; y < c.h; ++y) {
        const QRgb* a = c.Row(c.from, y);
        const QRgb* b = c.Row(c.to, y);
        QRgb* o = c.Out(y);
        auto isNew = rowFn(y);
        for (int x = 0; x < c.w; ++x)
            o[x] = isNew(x) ? b[x] : a[x];
    }
}
