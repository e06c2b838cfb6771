#include "packs/AAMask.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <random>

namespace {

uint8_t MulDiv255(int a, int b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// One box pass along rows (step 1) or columns (step = width), reading from src into dst.
void BoxPass(const std::vector<uint8_t>& src, std::vector<uint8_t>& dst, int lines, int length, size_t lineStep,
             size_t step, int radius)
{
    const int window = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        const size_t base = size_t(line) * lineStep;
        int sum = 0;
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
    if (width <= 0 || height <= 0)
        return mask;
    QImage big(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing, smooth);
        p.setTransform(transform * QTransform::fromScale(scale, scale));
        if (penWidth > 0)
            p.strokePath(path, QPen(Qt::white, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        else
            p.fillPath(path, Qt::white);
    }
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
    for (int pass = 0; pass < 2; ++pass) {
        BoxPass(mask.Alpha, tmp, mask.Height, mask.Width, size_t(mask.Width), 1, radius);
        BoxPass(tmp, mask.Alpha, mask.Width, mask.Height, 1, size_t(mask.Width), radius);
    }
}

void SprayMask(TAAMask& mask, int radius, uint32_t seed)
{
    if (radius <= 0 || mask.Alpha.empty())
        return;
    std::minstd_rand rng(seed);
    std::uniform_int_distribution<int> offset(-radius, radius);
    std::vector<uint8_t> out(mask.Alpha.size(), 0);
    for (int y = 0; y < mask.Height; ++y)
        for (int x = 0; x < mask.Width; ++x) {
            const int sx = x + offset(rng);
            const int sy = y + offset(rng);
            if (sx >= 0 && sy >= 0 && sx < mask.Width && sy < mask.Height)
                out[size_t(y) * size_t(mask.Width) + size_t(x)] = mask.At(sx, sy);
        }
    mask.Alpha = std::move(out);
}

TAAMask UnionMask(const TAAMask& a, const TAAMask& b)
{
    TAAMask out = a;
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
            row[x] = qRgba(MulDiv255(qRed(p), a), MulDiv255(qGreen(p), a), MulDiv255(qBlue(p), a), MulDiv255(qAlpha(p), a));
        }
    }
}

void AddNoise(QImage& image, int amount, uint32_t seed)
{
    amount = std::clamp(amount, 0, 255);
    if (amount == 0)
        return;
    std::minstd_rand rng(seed);
    std::uniform_int_distribution<int> change(-amount, amount);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(row[x]);
            if (a == 0)
                continue;
            const QRgb plain = qUnpremultiply(row[x]);
            const int d = change(rng);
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
    const int a = (percent * 255 + 50) / 100;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = row[x];
            row[x] = qRgba(MulDiv255(qRed(p), a), MulDiv255(qGreen(p), a), MulDiv255(qBlue(p), a), MulDiv255(qAlpha(p), a));
        }
    }
}
