#pragma once
// Pixel work of the text engine: coverage masks (one byte per pixel) and the operations on them.
#include <QImage>
#include <QPoint>
#include <cstdint>
#include <vector>

class QPainterPath;
class QTransform;

struct TAAMask {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Alpha;

    TAAMask() = default;
    TAAMask(int width, int height) : Width(width), Height(height), Alpha(size_t(width) * size_t(height), 0) {}
    uint8_t At(int x, int y) const { return Alpha[size_t(y) * size_t(Width) + size_t(x)]; }
};

// Coverage of the path filled (penWidth 0) or stroked (penWidth > 0), drawn through `transform`
// at `scale` times the mask's size and averaged down, which smooths the edges. `smooth` off gives
// hard edges.
TAAMask RasterizePath(const QPainterPath& path, const QTransform& transform, int width, int height, int scale,
                      bool smooth, double penWidth);

// Softens the mask by two box passes of the radius in each direction.
void BlurMask(TAAMask& mask, int radius);
// Moves every pixel by a random distance up to the radius. `at` is where the mask's top-left pixel
// lies in the block: a pixel moves by the same distance whatever part of the block the mask holds,
// and the same seed gives the same result.
void SprayMask(TAAMask& mask, int radius, uint32_t seed, QPoint at);
// The larger coverage of the two, pixel by pixel (same sizes).
TAAMask UnionMask(const TAAMask& a, const TAAMask& b);

// The premultiplied image multiplied by the mask (same sizes).
void ApplyMask(QImage& image, const TAAMask& mask);
// Changes the colour of every visible pixel by a random amount up to `amount` (0..255), keyed to
// its place in the block as the spray is (`at`: the image's top-left pixel there).
void AddNoise(QImage& image, int amount, uint32_t seed, QPoint at);
// Multiplies every pixel's opacity by percent / 100.
void ScaleOpacity(QImage& image, int percent);
