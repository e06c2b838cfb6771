#include "platform/IconFile.h"

#include <QPixmap>

#include "platform/ByteOrder.h"
#include "platform/ExeResources.h"
#include "platform/ImageDecode.h"

namespace platform {

namespace {

using namespace byte_order;

uint16_t Get16(std::string_view b, size_t at) { return uint16_t(LE16(b, at)); }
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
    const size_t count = std::min<size_t>(Get16(bytes, 4), size_t(std::max(maxEntries, 0)));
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
        Put16(group, uint16_t(firstId + i));
    }
    return group;
}

QImage IconResourceImage(const std::string& data)
{
    if (data.compare(0, kPngSignature.size(), kPngSignature) == 0)
        return DecodeImage(data, "PNG");
    // A DIB: wrap it as a one-image icon file for the icon reader. Its header gives the size; the
    // stored height covers the picture and its mask.
    if (data.size() < 40 || LE32(data, 0) < 40)
        return {};
    const int32_t width = int32_t(LE32(data, 4));
    const int32_t height = int32_t(LE32(data, 8)) / 2;
    if (width <= 0 || width > 256 || height <= 0 || height > 256)
        return {};
    std::string file;
    Put16(file, 0);
    Put16(file, 1);
    Put16(file, 1);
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
        return {};
    }
    auto iconOf = [&](bool languageZero) {
        QIcon icon;
        for (const ExeResource& r : resources)
            if (r.Type == RT_ICON && (r.Language == 0) == languageZero) {
                const QImage image = IconResourceImage(r.Data);
                if (!image.isNull())
                    icon.addPixmap(QPixmap::fromImage(image));
            }
        return icon;
    };
    const QIcon written = iconOf(true);
    return written.isNull() ? iconOf(false) : written;
}

}  // namespace platform
