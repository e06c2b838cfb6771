/*
 * Handles PNG files. A file is recognised by its eight-byte signature. The header parse walks the
 * chunks up to the end chunk and takes the dimensions from the first one, which must be the header
 * chunk. Decoding is handed to the platform decoder.
 */
#include "platform/ByteOrder.h"
#include "platform/ImageDecode.h"
#include "classlib/Graphics.h"

using platform::byte_order::BE32;

namespace {
constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
}  // namespace

const TPropTable& TPNGObject::StaticProps()
{
    static const TPropTable table(&TGraphic::StaticProps());
    return table;
}

std::unique_ptr<TGraphic> TPNGObject::Clone() const
{
    auto copy = std::make_unique<TPNGObject>();
    copy->CopyBytesFrom(*this);
    return copy;
}

// Input shorter than eight bytes gives a shorter view, which never compares equal.
bool TPNGObject::IsSignature(std::string_view bytes) const { return bytes.substr(0, 8) == kSignature; }

void TPNGObject::ParseHeader(std::string_view file)
{
    // The chunks must follow each other to the end chunk, the first being a sane header.
    size_t at = kSignature.size();
    bool first = true, ended = false;
    int64_t width = 0, height = 0;
    while (!ended) {
        // Each chunk needs 12 bytes besides its data: a 4-byte length, a 4-byte type and a 4-byte
        // CRC.
        if (file.size() - at < 12)
            Invalid();
        const uint64_t length = BE32(file, at);
        const std::string_view type = file.substr(at + 4, 4);
        // Compared against the bytes remaining, so a huge length cannot wrap around. Each chunk
        // therefore ends inside the file, and at never passes its end.
        if (length > file.size() - at - 12)
            Invalid();
        if (first) {
            if (type != "IHDR" || length != 13)
                Invalid();
            // The width and the height are the first two 4-byte big-endian fields of the header
            // chunk's data.
            width = BE32(file, at + 8);
            height = BE32(file, at + 12);
            first = false;
        }
        ended = type == "IEND";
        at += 12 + static_cast<size_t>(length);
    }
    // The dimensions are checked before they are narrowed to int.
    CheckDimensions(width, height, InvalidMessage());
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
}

QImage TPNGObject::Decode(std::string_view file) const
{
    return platform::DecodeImage(file, "PNG");
}
