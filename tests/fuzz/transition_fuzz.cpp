// Drives the transition frame function with any style, progress, direction, seed and picture
// sizes (bounded), the old picture sometimes of another size than the new one. A frame always
// has the new picture's size; the progress 1, and every style outside 1 to 171, give exactly
// the new picture; the progress 0 gives exactly the old one. Anything else (a crash, a read or
// write outside a picture) is a fault.
#include <QImage>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "packs/TransitionFrame.h"

namespace {

// Input: style (4 bytes), progress (8 bytes, a double), flags (reverse, old of another size),
// new width and height, old width and height, seed (4 bytes), then bytes for the pixels.
constexpr size_t kHeader = 4 + 8 + 1 + 4 + 4;
constexpr int kMaxSide = 96;

QImage Picture(int w, int h, const uint8_t* bytes, size_t size, size_t offset)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = offset + size_t(y * w + x) * 3;
            auto at = [&](size_t k) { return size == 0 ? uint8_t(k * 37) : bytes[(i + k) % size]; };
            image.setPixel(x, y, qRgb(at(0), at(1), at(2)));
        }
    return image;
}

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kHeader)
        return 0;
    int32_t style;
    double progress;
    uint32_t seed;
    std::memcpy(&style, data, 4);
    std::memcpy(&progress, data + 4, 8);
    const uint8_t flags = data[12];
    const int w = data[13] % (kMaxSide + 1), h = data[14] % (kMaxSide + 1);
    const bool otherSize = flags & 2;
    const int ow = otherSize ? data[15] % (kMaxSide + 1) : w, oh = otherSize ? data[16] % (kMaxSide + 1) : h;
    std::memcpy(&seed, data + 17, 4);
    const bool reverse = flags & 1;
    const uint8_t* pixels = data + kHeader;
    const size_t count = size - kHeader;

    const QImage oldPicture = ow > 0 && oh > 0 ? Picture(ow, oh, pixels, count, 0) : QImage();
    const QImage newPicture = w > 0 && h > 0 ? Picture(w, h, pixels, count, 1) : QImage();
    QImage frame;
    DrawTransitionFrame(oldPicture, newPicture, style, progress, reverse, seed, frame);
    Check(frame.size() == newPicture.size());
    if (newPicture.isNull())
        return 0;
    const bool known = style >= 1 && style <= 171;
    if (!known || (!std::isnan(progress) && progress >= 1.0))
        Check(frame == newPicture);
    // Drawn again into the same frame image: the same frame.
    QImage again = frame.copy();
    DrawTransitionFrame(oldPicture, newPicture, style, progress, reverse, seed, again);
    Check(again == frame);
    if (known && !otherSize) {
        DrawTransitionFrame(oldPicture, newPicture, style, 0.0, reverse, seed, again);
        Check(again == oldPicture);
    }
    return 0;
}
