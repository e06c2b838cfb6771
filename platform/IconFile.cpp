/*
 * Reads icon files into their images, builds icon-group resources from them, and turns single icon
 * resources into Qt images, so that ExeWindowIcon can give a window an executable's own icon.
 * IconResourceSize reads a resource's size from its header alone. IconResourceImage hands a PNG to
 * DecodeImage and decodes the common uncompressed DIB forms itself through IconDibLayoutOf and
 * then DecodeIconDib. It wraps any other DIB as a one-image icon file for Qt's reader. Fields are
 * little-endian, except a PNG's width and height, which are big-endian.
 */
#include "platform/IconFile.h"

#include <QPixmap>
#include <algorithm>

#include "platform/ByteOrder.h"
#include "platform/ExeResources.h"
#include "platform/ImageDecode.h"

namespace platform {

namespace {

using namespace byte_order;

uint16_t Get16(std::string_view b, size_t at) { return uint16_t(LE16(b, at)); }
// Appends v as two little-endian bytes; Put32 below does the same with four.
void Put16(std::string& b, uint16_t v)
{
    char field[2];
    PutLE16(field, v);
    b.append(field, 2);
}
void Put32(std::string& b, uint32_t v)
{
    char field[4];
    PutLE32(field, v);
    b.append(field, 4);
}

constexpr size_t kIconHeader = 6;
constexpr size_t kIconEntry = 16;
const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);

}  // namespace

std::optional<std::vector<IconFileImage>> ReadIconFile(const std::string& bytes, int maxEntries)
{
    if (bytes.size() < kIconHeader)
        return std::nullopt;
    // The header's count is clamped to maxEntries, and a negative maxEntries counts as 0. Example:
    // a header counting 5 with maxEntries 3 reads 3 entries, so the file needs at least 6 + 3 * 16
    // = 54 bytes.
    const size_t count = std::min<size_t>(Get16(bytes, 4), size_t(std::max(maxEntries, 0)));
    // The subtraction cannot wrap, as the size was checked against the header just above, and
    // count * 16 stays small because count is at most 65535.
    if (bytes.size() - kIconHeader < count * kIconEntry)
        return std::nullopt;
    std::vector<IconFileImage> images;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = kIconHeader + i * kIconEntry;
        IconFileImage image;
        image.Width = uint8_t(bytes[at]);
        image.Height = uint8_t(bytes[at + 1]);
        image.Colors = uint8_t(bytes[at + 2]);
        image.Planes = Get16(bytes, at + 4);
        image.BitCount = Get16(bytes, at + 6);
        const uint32_t size = LE32(bytes, at + 8);
        const uint32_t offset = LE32(bytes, at + 12);
        // Comparing size with what lies after offset avoids the overflow of offset + size.
        // Example: in a 100-byte file, offset 90 with size 20 is refused.
        if (offset > bytes.size() || size > bytes.size() - offset)
            return std::nullopt;
        image.Data = bytes.substr(offset, size);
        images.push_back(std::move(image));
    }
    return images;
}

std::string BuildIconGroup(const std::vector<IconFileImage>& images, uint16_t firstId)
{
    std::string group;
    // The group header is reserved 0, type 1 and the count; the count and the ids below keep only
    // 16 bits.
    Put16(group, 0);
    Put16(group, 1);
    Put16(group, uint16_t(images.size()));
    for (size_t i = 0; i < images.size(); ++i) {
        const IconFileImage& image = images[i];
        group += char(image.Width);
        group += char(image.Height);
        group += char(image.Colors);
        group += char(0);
        Put16(group, uint16_t(image.Planes));
        Put16(group, uint16_t(image.BitCount));
        Put32(group, uint32_t(image.Data.size()));
        // In a group entry the resource id takes the place of the file's 32-bit offset, so an
        // entry is 14 bytes, not 16.
        Put16(group, uint16_t(firstId + i));
    }
    return group;
}

std::optional<IconDibLayout> IconDibLayoutOf(std::string_view image, int width, int height, int bitCount)
{
    if (image.size() < 40 || width <= 0 || height <= 0)
        return std::nullopt;
    IconDibLayout l;
    l.HeaderSize = LE32(image, 0);
    const int bits = bitCount;
    // Byte 16 is the DIB's compression field, and 0 means uncompressed. Other forms return at once
    // with only HeaderSize filled and nothing else checked.
    l.OwnDecoder = LE32(image, 16) == 0 && (bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32);
    if (!l.OwnDecoder)
        return l;
    // Only depths of 8 bits or fewer have a palette. A colours-used value of 0 means the full 1 <<
    // bits entries, and a larger value is refused.
    const uint32_t maxColors = bits <= 8 ? 1u << bits : 0;
    const uint32_t colorsUsed = LE32(image, 32);
    l.Colors = bits <= 8 ? (colorsUsed ? colorsUsed : maxColors) : 0;
    if (l.Colors > maxColors)
        return std::nullopt;
    const uint64_t w = uint64_t(width), h = uint64_t(height);
    // Rows are padded to 4 bytes. Example: width 20 at 4 bits gives (80 + 31) / 32 * 4 = 12 bytes
    // per colour row and (20 + 31) / 32 * 4 = 4 bytes per mask row.
    l.XorStride = (w * uint64_t(bits) + 31) / 32 * 4;
    l.AndStride = (w + 31) / 32 * 4;
    l.XorAt = uint64_t(l.HeaderSize) + 4ull * l.Colors;
    l.AndAt = l.XorAt + l.XorStride * h;
    // Only the colour rows must fit; a mask cut short is left for DecodeIconDib to judge.
    if (l.AndAt > image.size())
        return std::nullopt;
    return l;
}

QImage DecodeIconDib(std::string_view image, const IconDibLayout& layout, int width, int height, int bitCount)
{
    const int bits = bitCount;
    const uint32_t headerSize = layout.HeaderSize, colors = layout.Colors;
    const uint64_t xorAt = layout.XorAt, xorStride = layout.XorStride, andAt = layout.AndAt, andStride = layout.AndStride;
    // The mask is used only if it is whole; otherwise no pixel is cleared.
    const bool hasMask = andAt + andStride * uint64_t(height) <= image.size();

    // Palette entries are blue, green, red and a spare byte; an index past Colors gives black.
    auto palette = [&](uint32_t i) -> QRgb {
        if (i >= colors)
            return qRgb(0, 0, 0);
        const size_t p = size_t(headerSize) + 4 * i;
        return qRgb(uint8_t(image[p + 2]), uint8_t(image[p + 1]), uint8_t(image[p]));
    };
    QImage out(width, height, QImage::Format_ARGB32);
    if (out.isNull())
        return QImage();
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        const size_t row = size_t(xorAt + xorStride * uint64_t(height - 1 - y));  // rows are stored bottom up
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            QRgb c;
            switch (bits) {
            // Pixels are packed from the most significant bit, so at 4 bits the high nibble is the
            // left pixel.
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
        for (int y = 0; y < height; ++y) {
            const size_t row = size_t(andAt + andStride * uint64_t(height - 1 - y));
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const bool clear = hasMask && ((uint8_t(image[row + size_t(x) / 8]) >> (7 - x % 8)) & 1);
                line[x] = clear ? 0 : (line[x] | 0xFF000000u);
            }
        }
    }
    return out;
}

QSize IconResourceSize(std::string_view data)
{
    // A PNG's width and height are at bytes 16 and 20, in its header chunk; each is clamped to
    // INT32_MAX.
    if (data.substr(0, kPngSignature.size()) == kPngSignature)
        return data.size() < 24 ? QSize() : QSize(int(std::min<uint32_t>(BE32(data, 16), INT32_MAX)), int(std::min<uint32_t>(BE32(data, 20), INT32_MAX)));
    if (data.size() < 40 || LE32(data, 0) < 40)
        return {};
    // Example: a header of 32 x 64 gives 32 x 32, because the stored height covers the mask too.
    return QSize(int32_t(LE32(data, 4)), int32_t(LE32(data, 8)) / 2);
}

QImage IconResourceImage(const std::string& data)
{
    if (data.compare(0, kPngSignature.size(), kPngSignature) == 0)
        return DecodeImage(data, "PNG");
    // A DIB: its header gives the size; the stored height covers the picture and its mask.
    const QSize size = IconResourceSize(data);
    // Icons are at most 256 pixels a side, which also bounds the row arithmetic that follows.
    if (size.isEmpty() || size.width() > 256 || size.height() > 256)
        return {};
    // Offsets 12 and 14 of the DIB header hold the planes and bits per pixel.
    const int width = size.width(), height = size.height(), bits = Get16(data, 14);
    const std::optional<IconDibLayout> layout = IconDibLayoutOf(data, width, height, bits);
    if (!layout)
        return {};
    if (layout->OwnDecoder)
        return DecodeIconDib(data, *layout, width, height, bits);
    // Other forms go to Qt's icon reader, wrapped as a one-image icon file.
    std::string file;
    Put16(file, 0);
    Put16(file, 1);
    Put16(file, 1);
    // The width and height bytes keep only the low 8 bits, so 256 becomes 0, as the directory
    // writes it. The image then follows at offset 22, right after the one entry.
    file += char(width & 0xFF);
    file += char(height & 0xFF);
    file += char(0);
    file += char(0);
    Put16(file, Get16(data, 12));
    Put16(file, Get16(data, 14));
    Put32(file, uint32_t(data.size()));
    Put32(file, uint32_t(kIconHeader + kIconEntry));
    file += data;
    return DecodeImage(file, "ICO");
}

QIcon ExeWindowIcon(const std::string& exePath)
{
    std::vector<ExeResource> resources;
    try {
        resources = ReadExeResources(exePath);
    } catch (const Exception&) {
        // An executable that cannot be read gives a null icon.
        return {};
    }
    auto fitsWindow = [](const ExeResource& r) {
        const QSize size = IconResourceSize(r.Data);
        return size.width() <= kWindowIconSize && size.height() <= kWindowIconSize;
    };
    auto iconOf = [&](bool languageZero) {
        std::vector<const ExeResource*> images;
        for (const ExeResource& r : resources)
            if (r.Type == RT_ICON && (r.Language == 0) == languageZero)
                images.push_back(&r);
        // An icon of large images only still gives the window its smallest one.
        const bool anyFits = std::any_of(images.begin(), images.end(), [&](const ExeResource* r) { return fitsWindow(*r); });
        // If no image fits, only the one with the smallest area is kept; on a tie, the first one
        // met.
        if (!anyFits && !images.empty())
            images = {*std::min_element(images.begin(), images.end(), [](const ExeResource* a, const ExeResource* b) {
                const QSize sa = IconResourceSize(a->Data), sb = IconResourceSize(b->Data);
                return int64_t(sa.width()) * sa.height() < int64_t(sb.width()) * sb.height();
            })};
        QIcon icon;
        for (const ExeResource* r : images)
            if (!anyFits || fitsWindow(*r)) {
                const QImage image = IconResourceImage(r->Data);
                if (!image.isNull())
                    icon.addPixmap(QPixmap::fromImage(image));
            }
        return icon;
    };
    // Language 0 is tried first. If it gives a null icon, whether from no images or from none that
    // decodes, the other languages are tried.
    const QIcon written = iconOf(true);
    return written.isNull() ? iconOf(false) : written;
}

}  // namespace platform
