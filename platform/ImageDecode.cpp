#include "platform/ImageDecode.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <climits>

namespace platform {

QImage DecodeImage(std::string_view bytes, const char* format)
{
    if (bytes.size() > size_t(INT_MAX))
        return QImage();
    // The buffer reads the caller's bytes where they lie.
    const QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

void ReadImagePluginList()
{
    // Asked for a built-in format, the reader scans which formats the plugins read and takes none.
    DecodeImage({}, "BMP");
}

}  // namespace platform
