#include "platform/ImageDecode.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <climits>
#include <mutex>

namespace platform {

void AllowImagesWithinBound()
{
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(int(kMaxImagePixels * 8 >> 20)); });
}

QImage DecodeImage(std::string_view bytes, const char* format)
{
    if (bytes.size() > size_t(INT_MAX))
        return QImage();
    AllowImagesWithinBound();
    // The buffer reads the caller's bytes where they lie.
    const QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.depth() > 32)
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return image;
}

void ReadImagePluginList()
{
    // Asked for a built-in format, the reader scans which formats the plugins read and takes none.
    DecodeImage({}, "BMP");
}

}  // namespace platform
