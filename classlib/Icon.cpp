/*
 * Reads icon files for TIcon. ParseHeader checks the directory and each image it lists, records
 * every frame's offset, size, dimensions and bit count, and picks the current frame. frames_,
 * current_ and the reported size are replaced only after the loop over all entries has finished.
 * Decode and FrameImage both go through DecodeFrame, which decodes a PNG frame as PNG and a bitmap
 * frame with Qt's "ico" reader or the platform decoder, as the frame's layout says.
 */
#include <QBuffer>
#include <QImageReader>
#include <cstdlib>
#include <optional>

#include "platform/ByteOrder.h"
#include "platform/IconFile.h"
#include "platform/ImageDecode.h"
#include "classlib/Graphics.h"

using platform::byte_order::BE32;
using platform::byte_order::LE16;
using platform::byte_order::LE32;
using platform::byte_order::SLE32;

namespace {

// Byte sizes of the icon directory header, of each directory entry, and of the smallest bitmap
// info header.
constexpr size_t kDirectorySize = 6, kEntrySize = 16, kInfoHeaderSize = 40;
constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
// The frame nearest 32 x 32 becomes the current one.
constexpr int kStandardSize = 32;

bool IsPng(std::string_view image) { return image.substr(0, 8) == kPngSignature; }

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
    // Reserved word 0, type 1 for icons, and at least one image.
    return bytes.size() >= kDirectorySize && LE16(bytes, 0) == 0 && LE16(bytes, 2) == 1 && LE16(bytes, 4) > 0;
}

void TIcon::ParseHeader(std::string_view file)
{
    if (!IsSignature(file))
        Invalid();
    const size_t count = LE16(file, 4);
    // For example, 3 entries put the images at 6 + 3 * 16 = 54 or later, since earlier offsets
    // would point into the directory.
    const size_t imagesStart = kDirectorySize + kEntrySize * count;
    if (imagesStart > file.size())
        Invalid();
    std::vector<Frame> frames;
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = kDirectorySize + kEntrySize * i;
        Frame f;
        f.Size = LE32(file, entry + 8);
        f.Offset = LE32(file, entry + 12);
        // Offset is checked against the file size first, so the subtraction cannot wrap. The size
        // test is written as a subtraction so that Offset + Size cannot overflow.
        if (f.Offset < imagesStart || f.Offset > file.size() || f.Size > file.size() - f.Offset)
            Invalid();
        // The image's own header tells its size; the directory's bytes stop at 256.
        const std::string_view image = file.substr(f.Offset, f.Size);
        if (IsPng(image)) {
            // 8 bytes of signature plus the 25-byte IHDR chunk, whose width and height sit at 16
            // and 20.
            if (image.size() < 33)
                Invalid();
            // Clamped so that a huge value cannot turn negative, leaving CheckDimensions to reject
            // it.
            f.Width = static_cast<int>(std::min<uint32_t>(BE32(image, 16), INT32_MAX));
            f.Height = static_cast<int>(std::min<uint32_t>(BE32(image, 20), INT32_MAX));
            f.BitCount = 32;
            CheckDimensions(f.Width, f.Height, InvalidMessage());
        } else {
            if (image.size() < kInfoHeaderSize || LE32(image, 0) < kInfoHeaderSize || LE32(image, 0) > image.size())
                Invalid();
            f.Width = SLE32(image, 4);
            // A stored height of 64 covers 32 colour rows and 32 mask rows, giving 32.
            f.Height = SLE32(image, 8) / 2;  // the colour rows and the mask rows
            f.BitCount = static_cast<int>(LE16(image, 14));
            CheckDimensions(f.Width, f.Height, InvalidMessage());
            if (!platform::IconDibLayoutOf(image, f.Width, f.Height, f.BitCount))
                Invalid();
        }
        frames.push_back(f);
    }
    int best = 0;
    auto distance = [](const Frame& f) { return std::abs(f.Width - kStandardSize) + std::abs(f.Height - kStandardSize); };
    for (int i = 1; i < static_cast<int>(frames.size()); ++i) {
        const Frame &a = frames[size_t(i)], &b = frames[size_t(best)];
        // A 16x16 and a 48x48 frame are both 32 away. The deeper one wins, and on equal depth the
        // earlier entry stays, since the test is strict.
        if (distance(a) < distance(b) || (distance(a) == distance(b) && a.BitCount > b.BitCount))
            best = i;
    }
    frames_ = std::move(frames);
    current_ = best;
    // Width and height report the chosen frame.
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
    // FrameImage range-checks the index, and Decode passes current_, which ParseHeader set.
    const Frame& f = frames_[size_t(index)];
    const std::string_view image = file.substr(f.Offset, f.Size);
    if (IsPng(image))
        return platform::DecodeImage(image, "PNG");

    const std::optional<platform::IconDibLayout> layout = platform::IconDibLayoutOf(image, f.Width, f.Height, f.BitCount);
    if (!layout)
        Invalid();
    // Qt's reader gets the whole file and picks the frame by directory index. When it cannot jump
    // there, the null image makes FrameImage call Invalid.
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
    return platform::DecodeIconDib(image, *layout, f.Width, f.Height, f.BitCount);
}
