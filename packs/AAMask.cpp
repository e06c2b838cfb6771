/*
 * Turns paths into one-byte coverage masks, reshapes those masks, and applies them and other
 * per-pixel effects to premultiplied ARGB images. A path is drawn enlarged and averaged down.
 * BlurMask, SprayMask and UnionMask then work on the row-major Alpha bytes, and ApplyMask,
 * AddNoise and ScaleOpacity change images pixel by pixel. The random effects take their amounts
 * from PixelKey of the pixel's place in the whole block, never from a running generator.
 */
#include "packs/AAMask.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// a * b / 255 rounded to nearest, for operands 0..255: 200 and 128 give 100, and 255 and 255 give
// 255.
uint8_t MulDiv255(int a, int b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// A well-mixed value for the pixel at (x, y) of the block: random effects take their amounts from
// where a pixel lies, not from how many pixels were drawn before it, so that a pixel looks the same
// however much of the block is drawn around it.
uint64_t PixelKey(uint32_t seed, int x, int y)
{
    // x and y are packed into one 64-bit word, with negative coordinates wrapping through
    // uint32_t, and xored with the multiplied seed; the xor-shift-multiply steps that follow mix
    // the bits.
    uint64_t z = (uint64_t(uint32_t(x)) << 32 | uint32_t(y)) ^ (uint64_t(seed) * 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A value from -amount to amount out of 32 bits of a pixel's key.
int Spread(uint32_t key, int amount) { return int(key % (2 * uint64_t(amount) + 1)) - amount; }

// One box pass along rows (step 1) or columns (step = width), reading from src into dst.
void BoxPass(const std::vector<uint8_t>& src, std::vector<uint8_t>& dst, int lines, int length, size_t lineStep,
             size_t step, int radius)
{
    // Pixels beyond the line's ends count as zero while the divisor stays the full window: with
    // radius 1 the row 0, 255, 0 becomes 85, 85, 85.
    const int window = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        const size_t base = size_t(line) * lineStep;
        int sum = 0;
        // Starts with the window around index 0, whose left half lies outside the line.
        for (int i = 0; i <= std::min(radius, length - 1); ++i)
            sum += src[base + size_t(i) * step];
        for (int i = 0; i < length; ++i) {
            dst[base + size_t(i) * step] = static_cast<uint8_t>((sum + window / 2) / window);
            const int add = i + radius + 1;
            const int drop = i - radius;
            if (add < length)
                sum += src[base + size_t(add) * step];
            if (drop >= 0)
                sum -= src[base + size_t(drop) * step];
        }
    }
}

}  // namespace

TAAMask RasterizePath(const QPainterPath& path, const QTransform& transform, int width, int height, int scale,
                      bool smooth, double penWidth)
{
    TAAMask mask(width, height);
    // A zero width or height returns before drawing.
    if (width <= 0 || height <= 0)
        return mask;
    QImage big(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing, smooth);
        // The path goes through `transform` first and is then enlarged by `scale`, so `transform`
        // maps to mask pixels.
        p.setTransform(transform * QTransform::fromScale(scale, scale));
        if (penWidth > 0)
            p.strokePath(path, QPen(Qt::white, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        else
            p.fillPath(path, Qt::white);
    }
    // Each mask pixel is the rounded mean of its scale-by-scale block: at scale 4, ten fully
    // covered samples give (2550 + 8) / 16 = 159.
    const int area = scale * scale;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int sum = 0;
            for (int sy = 0; sy < scale; ++sy) {
                const auto* row = reinterpret_cast<const QRgb*>(big.constScanLine(y * scale + sy));
                for (int sx = 0; sx < scale; ++sx)
                    sum += qAlpha(row[x * scale + sx]);
            }
            mask.Alpha[size_t(y) * size_t(width) + size_t(x)] = static_cast<uint8_t>((sum + area / 2) / area);
        }
    return mask;
}

void BlurMask(TAAMask& mask, int radius)
{
    if (radius <= 0 || mask.Alpha.empty())
        return;
    std::vector<uint8_t> tmp(mask.Alpha.size());
    // Rows go into tmp, then columns back into Alpha; repeating the pair gives a smoother falloff
    // than one box.
    for (int pass = 0; pass < 2; ++pass) {
        BoxPass(mask.Alpha, tmp, mask.Height, mask.Width, size_t(mask.Width), 1, radius);
        BoxPass(tmp, mask.Alpha, mask.Width, mask.Height, 1, size_t(mask.Width), radius);
    }
}

void SprayMask(TAAMask& mask, int radius, uint32_t seed, QPoint at)
{
    if (radius <= 0 || mask.Alpha.empty())
        return;
    // Writes into a fresh buffer so no pixel reads a value already moved; a source outside the
    // mask leaves 0.
    std::vector<uint8_t> out(mask.Alpha.size(), 0);
    for (int y = 0; y < mask.Height; ++y)
        for (int x = 0; x < mask.Width; ++x) {
            const uint64_t key = PixelKey(seed, at.x() + x, at.y() + y);
            // The low 32 bits of the key move the pixel across, the high 32 bits move it down.
            const int sx = x + Spread(uint32_t(key), radius);
            const int sy = y + Spread(uint32_t(key >> 32), radius);
            if (sx >= 0 && sy >= 0 && sx < mask.Width && sy < mask.Height)
                out[size_t(y) * size_t(mask.Width) + size_t(x)] = mask.At(sx, sy);
        }
    mask.Alpha = std::move(out);
}

TAAMask UnionMask(const TAAMask& a, const TAAMask& b)
{
    TAAMask out = a;
    // Stops at the shorter mask; past b's end, a's values stay.
    for (size_t i = 0; i < out.Alpha.size() && i < b.Alpha.size(); ++i)
        out.Alpha[i] = std::max(out.Alpha[i], b.Alpha[i]);
    return out;
}

void ApplyMask(QImage& image, const TAAMask& mask)
{
    for (int y = 0; y < image.height() && y < mask.Height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width() && x < mask.Width; ++x) {
            const int a = mask.At(x, y);
            const QRgb p = row[x];
            // Scaling all four channels keeps the colours within the alpha, as premultiplied
            // pixels need.
            row[x] = qRgba(MulDiv255(qRed(p), a), MulDiv255(qGreen(p), a), MulDiv255(qBlue(p), a), MulDiv255(qAlpha(p), a));
        }
    }
}

void AddNoise(QImage& image, int amount, uint32_t seed, QPoint at)
{
    amount = std::clamp(amount, 0, 255);
    if (amount == 0)
        return;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(row[x]);
            if (a == 0)
                continue;
            // Noise is added to the straight colour, which is then premultiplied again; one d for
            // all three channels shifts brightness, not hue.
            const QRgb plain = qUnpremultiply(row[x]);
            const int d = Spread(uint32_t(PixelKey(seed, at.x() + x, at.y() + y)), amount);
            row[x] = qPremultiply(qRgba(std::clamp(qRed(plain) + d, 0, 255), std::clamp(qGreen(plain) + d, 0, 255),
                                        std::clamp(qBlue(plain) + d, 0, 255), a));
        }
    }
}

void ScaleOpacity(QImage& image, int percent)
{
    percent = std::clamp(percent, 0, 100);
    if (percent == 100)
        return;
    // Percent as 0..255, rounded: 70 gives 179.
    const int a = (percent * 255 + 50) / 100;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = row[x];
            row[x] = qRgba(MulDiv255(qRed(p), a), MulDiv255(qGreen(p), a), MulDiv255(qBlue(p), a), MulDiv255(qAlpha(p), a));
        }
    }
}
