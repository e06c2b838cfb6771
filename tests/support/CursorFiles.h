#pragma once
// Small cursor files of large frames, for the tests of the cursor pixel budgets: a PNG frame of
// 256 x 256 takes a few hundred bytes.
#include <QBuffer>
#include <QImage>
#include <string>

#include "platform/ByteOrder.h"

namespace cursor_files {

// A cursor file (type 2) of one PNG image of that size and colour.
inline std::string PngCursor(int size, QRgb colour = qRgba(0, 0, 255, 255))
{
    using platform::byte_order::AppendLE16;
    using platform::byte_order::AppendLE32;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    std::string file;
    AppendLE16(file, 0);
    AppendLE16(file, 2);
    AppendLE16(file, 1);
    file += std::string(4, '\0');  // 256 is stored as 0; no palette
    AppendLE16(file, 0);
    AppendLE16(file, 0);
    AppendLE32(file, uint32_t(png.size()));
    AppendLE32(file, 22);
    return file + png.toStdString();
}

inline std::string RiffChunk(const std::string& id, const std::string& data)
{
    std::string c = id;
    platform::byte_order::AppendLE32(c, uint32_t(data.size()));
    return c + data + (data.size() & 1 ? std::string(1, '\0') : std::string());
}

// An animated cursor of `frames` copies of the frame.
inline std::string AnimatedCursor(const std::string& frame, int frames)
{
    std::string header;
    for (uint32_t value : {36u, uint32_t(frames), uint32_t(frames), 0u, 0u, 0u, 0u, 6u, 1u})
        platform::byte_order::AppendLE32(header, value);
    std::string list = "fram";
    for (int i = 0; i < frames; ++i)
        list += RiffChunk("icon", frame);
    return RiffChunk("RIFF", "ACON" + RiffChunk("anih", header) + RiffChunk("LIST", list));
}

}  // namespace cursor_files
