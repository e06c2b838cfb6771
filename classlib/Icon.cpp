#include <QBuffer>
#include <QImageReader>
#include <cstdlib>
#include <optional>

#include "platform/ByteOrder.h"
#include "platform/ImageDecode.h"
#include "classlib/Graphics.h"

using platform::byte_order::BE32;
using platform::byte_order::LE16;
using platform::byte_order::LE32;
using platform::byte_order::SLE32;

namespace {

constexpr size_t kDirectorySize = 6, kEntrySize = 16, kInfoHeaderSize = 40;
constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr int kStandardSize = 32;

bool IsPng(std::string_view image) { return image.substr(0, 8) == kPngSignature; }

// Where the parts of a frame's device-independent bitmap lie: header, palette, colour rows, mask rows.
struct DibLayout {
    bool OwnDecoder = false;  // other forms (bit fields, 16-bit colour) are left to Qt's icon reader
    uint32_t HeaderSize = 0;
    uint32_t Colors = 0;
    uint64_t XorAt = 0, XorStride = 0, AndAt = 0, AndStride = 0;
};

// nullopt when the frame's parts do not fit in its bytes.
std::optional<DibLayout> LayoutOf(std::string_view image, const TIcon::Frame& f)
{
    DibLayout l;
    l.HeaderSize = LE32(image, 0);
    const int bits = f.BitCount;
    l.OwnDecoder = LE32(image, 16) == 0 && (bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32);
    if (!l.OwnDecoder)
        return l;
    const uint32_t maxColors = bits <= 8 ? 1u << bits : 0;
    const uint32_t colorsUsed = LE32(image, 32);
    l.Colors = bits <= 8 ? (colorsUsed ? colorsUsed : maxColors) : 0;
    if (l.Colors > maxColors)
        return std::nullopt;
    const uint64_t w = uint64_t(f.Width), h = uint64_t(f.Height);
    l.XorStride = (w * uint64_t(bits) + 31) / 32 * 4;
    l.AndStride = (w + 31) / 32 * 4;
    l.XorAt = uint64_t(l.HeaderSize) + 4ull * l.Colors;
    l.AndAt = l.XorAt + l.XorStride * h;
    if (l.AndAt > image.size())
        return std::nullopt;
    return l;
}

}  // namespace

const TPropTable& TIcon::StaticProps()
{
    static const TPropTable table(&TGraphic::StaticProps());
    return table;
}

std::unique_ptr<TGraphic> TIcon::Clone() const
{
    auto copy = std::make_unique<TIcon>();
    copy->CopyBytesFrom(*this);
    return copy;
}

bool TIcon::IsSignature(std::string_view bytes) const
{
    return bytes.size() >= kDirectorySize && LE16(bytes, 0) == 0 && LE16(bytes, 2) == 1 && LE16(bytes, 4) > 0;
}

void TIcon::ParseHeader(std::string_view file)
{
    if (!IsSignature(file))
        Invalid();
    const size_t count = LE16(file, 4);
    const size_t imagesStart = kDirectorySize + kEntrySize * count;
    if (imagesStart > file.size())
        Invalid();
    std::vector<Frame> frames;
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = kDirectorySize + kEntrySize * i;
        Frame f;
        f.Size = LE32(file, entry + 8);
        f.Offset = LE32(file, entry + 12);
        if (f.Offset < imagesStart || f.Offset > file.size() || f.Size > file.size() - f.Offset)
            Invalid();
        // The image's own header tells its size; the directory's bytes stop at 256.
        const std::string_view image = file.substr(f.Offset, f.Size);
        if (IsPng(image)) {
            if (image.size() < 33)
                Invalid();
            f.Width = static_cast<int>(std::min<uint32_t>(BE32(image, 16), INT32_MAX));
            f.Height = static_cast<int>(std::min<uint32_t>(BE32(image, 20), INT32_MAX));
            f.BitCount = 32;
            CheckDimensions(f.Width, f.Height, InvalidMessage());
        } else {
            if (image.size() < kInfoHeaderSize || LE32(image, 0) < kInfoHeaderSize || LE32(image, 0) > image.size())
                Invalid();
            f.Width = SLE32(image, 4);
            f.Height = SLE32(image, 8) / 2;  // the colour rows and the mask rows
            f.BitCount = static_cast<int>(LE16(image, 14));
            CheckDimensions(f.Width, f.Height, InvalidMessage());
            if (!LayoutOf(image, f))
                Invalid();
        }
        frames.push_back(f);
    }
    int best = 0;
    auto distance = [](const Frame& f) { return std::abs(f.Width - kStandardSize) + std::abs(f.Height - kStandardSize); };
    for (int i = 1; i < static_cast<int>(frames.size()); ++i) {
        const Frame &a = frames[size_t(i)], &b = frames[size_t(best)];
        if (distance(a) < distance(b) || (distance(a) == distance(b) && a.BitCount > b.BitCount))
            best = i;
    }
    frames_ = std::move(frames);
    current_ = best;
    width_ = frames_[size_t(best)].Width;
    height_ = frames_[size_t(best)].Height;
}

void TIcon::ClearHeader()
{
    frames_.clear();
    current_ = 0;
}

QImage TIcon::Decode(std::string_view file) const { return DecodeFrame(file, current_); }

QImage TIcon::FrameImage(int index) const
{
    if (index < 0 || index >= static_cast<int>(frames_.size()))
        throw EListError(Format("List index out of bounds (%d)", {std::to_string(index)}));
    QImage image = DecodeFrame(File(), index);
    if (image.isNull())
        Invalid();
    return image;
}

QImage TIcon::DecodeFrame(std::string_view file, int index) const
{
    const Frame& f = frames_[size_t(index)];
    const std::string_view image = file.substr(f.Offset, f.Size);
    if (IsPng(image))
        return platform::DecodeImage(image, "PNG");

    const std::optional<DibLayout> layout = LayoutOf(image, f);
    if (!layout)
        Invalid();
    if (!layout->OwnDecoder) {
        QByteArray bytes(file.data(), static_cast<qsizetype>(file.size()));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "ico");
        reader.setAutoDetectImageFormat(false);  // no other image plugin is loaded to be asked
        if (!reader.jumpToImage(index))
            return QImage();
        return reader.read();
    }
    const int bits = f.BitCount;
    const uint32_t headerSize = layout->HeaderSize, colors = layout->Colors;
    const uint64_t xorAt = layout->XorAt, xorStride = layout->XorStride, andAt = layout->AndAt, andStride = layout->AndStride;
    const bool hasMask = andAt + andStride * uint64_t(f.Height) <= image.size();

    auto palette = [&](uint32_t i) -> QRgb {
        if (i >= colors)
            return qRgb(0, 0, 0);
        const size_t p = size_t(headerSize) + 4 * i;
        return qRgb(uint8_t(image[p + 2]), uint8_t(image[p + 1]), uint8_t(image[p]));
    };
    QImage out(f.Width, f.Height, QImage::Format_ARGB32);
    if (out.isNull())
        return QImage();
    bool anyAlpha = false;
    for (int y = 0; y < f.Height; ++y) {
        const size_t row = size_t(xorAt + xorStride * uint64_t(f.Height - 1 - y));  // rows are stored bottom up
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < f.Width; ++x) {
            QRgb c;
            switch (bits) {
            case 1: c = palette((uint8_t(image[row + size_t(x) / 8]) >> (7 - x % 8)) & 1); break;
            case 4: c = palette((uint8_t(image[row + size_t(x) / 2]) >> (x % 2 ? 0 : 4)) & 15); break;
            case 8: c = palette(uint8_t(image[row + size_t(x)])); break;
            case 24: {
                const size_t p = row + 3 * size_t(x);
                c = qRgb(uint8_t(image[p + 2]), uint8_t(image[p + 1]), uint8_t(image[p]));
                break;
            }
            default: {
                const size_t p = row + 4 * size_t(x);
                const uint8_t a = uint8_t(image[p + 3]);
                anyAlpha = anyAlpha || a != 0;
                c = qRgba(uint8_t(image[p + 2]), uint8_t(image[p + 1]), uint8_t(image[p]), a);
            }
            }
            line[x] = c;
        }
    }
    // Without alpha values the mask says which pixels are transparent (bit set).
    if (bits != 32 || !anyAlpha) {
        for (int y = 0; y < f.Height; ++y) {
            const size_t row = size_t(andAt + andStride * uint64_t(f.Height - 1 - y));
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < f.Width; ++x) {
                const bool clear = hasMask && ((uint8_t(image[row + size_t(x) / 8]) >> (7 - x % 8)) & 1);
                line[x] = clear ? 0 : (line[x] | 0xFF000000u);
            }
        }
    }
    return out;
}
