/*
 * Parses a RIFF AVI byte string into a list of frame chunks and decodes frames on request. The
 * constructor runs ParseTopLevel, which walks the top-level chunks with ChunkWalk. It hands the
 * "hdrl" list to ParseHeaderList, which reads the frame time, stream lists and format, and the
 * "movi" list to ParseMovie, which collects frame offsets, then checks what they found. Frame
 * calls DecodeInto, which keeps one canvas together with the number of the frame it holds:
 * uncompressed frames are copied straight from the bytes, while run-length frames are replayed in
 * order onto the canvas. FromFile lets readers of an unchanged file share one byte string through
 * a mutex-guarded map of weak references.
 */
#include "packs/AviReader.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

#include "platform/ByteOrder.h"
#include "platform/Files.h"

using platform::byte_order::LE16;
using platform::byte_order::LE32;

namespace {

// How deep "LIST rec " groups may nest inside the movie list.
constexpr int kMaxListDepth = 4;
// The size of a BITMAPINFOHEADER, the least a video format chunk must hold.
constexpr size_t kBitmapInfoHeaderSize = 40;
constexpr size_t kStreamHeaderMinSize = 28;  // up to dwRate

[[noreturn]] void Fail(const AnsiString& reason) { throw EAviError(reason); }
[[noreturn]] void Damaged(const AnsiString& what) { Fail("The AVI file is damaged: " + what + "."); }

// Replaces bytes outside printable ASCII with '?', so a tag from the file can go into an error
// message.
AnsiString TagText(const std::string& bytes, size_t at)
{
    AnsiString tag = bytes.substr(at, 4);
    for (char& c : tag)
        if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) > '~')
            c = '?';
    return tag;
}

}  // namespace

// A walk over the chunks between two offsets, each checked against the end.
class ChunkWalk {
public:
    // Holds a reference to the bytes, so the walk must not outlive them; callers pass an end that
    // lies within the bytes.
    ChunkWalk(const std::string& bytes, size_t begin, size_t end) : bytes_(bytes), pos_(begin), end_(end) {}

    // The next chunk's tag, data offset and size; false at the end of the list.
    bool Next(AnsiString& tag, size_t& data, size_t& size)
    {
        if (pos_ >= end_)
            return false;
        if (end_ - pos_ < 8)
            Damaged("a chunk header is cut off");
        tag = bytes_.substr(pos_, 4);
        const uint32_t length = LE32(bytes_, pos_ + 4);
        data = pos_ + 8;
        // Comparing against end_ - data, rather than adding length to data, cannot overflow on a
        // huge length field.
        if (length > end_ - data)
            Damaged("chunk '" + TagText(bytes_, pos_) + "' runs past its end");
        size = length;
        // Chunks are padded to an even length; a last chunk may lack its pad byte.
        pos_ = std::min(end_, data + size + (size & 1));
        return true;
    }

private:
    const std::string& bytes_;
    size_t pos_;
    size_t end_;
};

TAviReader::TAviReader(std::string bytes) : TAviReader(std::make_shared<const std::string>(std::move(bytes))) {}

TAviReader::TAviReader(std::shared_ptr<const std::string> clip) : clip_(std::move(clip)) { ParseTopLevel(); }

namespace {

// A clip a reader holds now, with the stamp its file had when it was read.
struct TSharedClip {
    platform::FileStamp Stamp;
    std::weak_ptr<const std::string> Bytes;
};

}  // namespace

// The file's stamp is taken before reading, so an oversized file is refused before any of it is
// loaded.
TAviReader TAviReader::FromFile(const std::string& fileName)
{
    static std::mutex guard;
    static std::map<std::string, TSharedClip> clips;  // by host path
    const std::optional<platform::FileStamp> stamp = platform::StampOfFile(fileName);
    if (stamp && stamp->Size > kMaxFileSize)
        Fail("The AVI file is too large.");
    const std::string host = platform::HostPath(fileName);
    std::shared_ptr<const std::string> bytes;
    {
        const std::lock_guard<std::mutex> lock(guard);
        std::erase_if(clips, [](const auto& entry) { return entry.second.Bytes.expired(); });
        // A shared copy is used only if the file's stamp still matches and some reader still holds
        // the bytes; a file with no stamp is always read afresh.
        if (auto it = clips.find(host); stamp && it != clips.end() && it->second.Stamp == *stamp)
            bytes = it->second.Bytes.lock();
    }
    if (!bytes) {
        // The file is read outside the lock. Two readers opening the same file at once may each
        // read it, and the later one replaces the map entry.
        bytes = std::make_shared<const std::string>(platform::ReadFileBytes(fileName));
        // The file is stamped again after reading and shared only if nothing changed, so bytes
        // from a file that was rewritten during reading are not offered to others.
        if (stamp && platform::StampOfFile(fileName) == stamp) {  // not changed while it was read
            const std::lock_guard<std::mutex> lock(guard);
            clips[host] = {*stamp, bytes};
        }
    }
    return TAviReader(std::move(bytes));
}

void TAviReader::ParseTopLevel()
{
    // The first 12 bytes must be "RIFF", a size, and then "AVI ".
    if (Bytes().size() < 12 || Bytes().compare(0, 4, "RIFF") != 0 || Bytes().compare(8, 4, "AVI ") != 0)
        Fail("Not an AVI file.");
    const uint32_t riffSize = LE32(Bytes(), 4);
    // The RIFF size counts from offset 8 and includes the 4-byte form type. Bytes past the RIFF
    // end are ignored by the walk below.
    if (riffSize < 4 || riffSize > Bytes().size() - 8)
        Damaged("the file is shorter than its header says");
    ChunkWalk walk(Bytes(), 12, 8 + size_t(riffSize));
    AnsiString tag;
    size_t data = 0, size = 0;
    while (walk.Next(tag, data, size)) {
        // Other chunk kinds, and lists too short to carry a type, are skipped.
        if (tag != "LIST" || size < 4)
            continue;
        const AnsiString type = Bytes().substr(data, 4);
        if (type == "hdrl")
            ParseHeaderList(data + 4, data + size);
        else if (type == "movi")
            ParseMovie(data + 4, data + size, 0);
    }
    if (!haveFormat_)
        Fail("The AVI file holds no video that can be played.");
    if (frames_.empty())
        Fail("The AVI clip has no frames.");
    // The main header's frame time is used first, and the stream's rate only when the main header
    // gives none.
    if (microSecPerFrame_ <= 0)
        microSecPerFrame_ = streamMicroSecPerFrame_;
    if (microSecPerFrame_ <= 0)
        Damaged("the clip has no frame rate");
    // Uncompressed rows are padded to 32 bits. For example, width 10 at 24 bits gives (240 + 31) /
    // 32 * 4 = 32 bytes per row. A frame of size 0 is allowed, because it repeats the frame before
    // it.
    if (compression_ == Rgb) {
        const size_t stride = ((size_t(width_) * bitCount_ + 31) / 32) * 4;
        for (size_t i = 0; i < frames_.size(); ++i)
            if (frames_[i].Size != 0 && frames_[i].Size < stride * size_t(height_))
                Damaged("frame " + std::to_string(i + 1) + " is cut off");
    }
}

void TAviReader::ParseHeaderList(size_t begin, size_t end)
{
    ChunkWalk walk(Bytes(), begin, end);
    AnsiString tag;
    size_t data = 0, size = 0;
    // Counts the stream lists in order; this number is matched against the two digits that begin
    // movie chunk tags.
    int streamIndex = 0;
    while (walk.Next(tag, data, size)) {
        if (tag == "avih" && size >= 4)
            microSecPerFrame_ = LE32(Bytes(), data);
        else if (tag == "LIST" && size >= 4 && Bytes().compare(data, 4, "strl") == 0)
            ParseStreamList(data + 4, data + size, streamIndex++);
    }
}

void TAviReader::ParseStreamList(size_t begin, size_t end, int streamIndex)
{
    ChunkWalk walk(Bytes(), begin, end);
    AnsiString tag;
    size_t data = 0, size = 0;
    bool video = false;
    while (walk.Next(tag, data, size)) {
        // Only the first video stream is taken, and its header must reach dwRate at offset 24.
        if (tag == "strh" && size >= kStreamHeaderMinSize && videoStream_ < 0 && Bytes().compare(data, 4, "vids") == 0) {
            video = true;
            videoStream_ = streamIndex;
            const uint32_t scale = LE32(Bytes(), data + 20);
            const uint32_t rate = LE32(Bytes(), data + 24);
            // Frame time is scale / rate seconds. For example, scale 1 and rate 15 give 1000000 /
            // 15 = 66666 µs.
            if (scale > 0 && rate > 0)
                streamMicroSecPerFrame_ = int64_t(1000000) * scale / rate;
        } else if (tag == "strf" && video && !haveFormat_) {
            ParseFormat({data, size});
        }
    }
    if (video && !haveFormat_)
        Damaged("the video stream has no format");
}

void TAviReader::ParseFormat(const Chunk& chunk)
{
    if (chunk.Size < kBitmapInfoHeaderSize)
        Damaged("the video format is cut off");
    const size_t at = chunk.Offset;
    const uint32_t headerSize = LE32(Bytes(), at);
    if (headerSize < kBitmapInfoHeaderSize || headerSize > chunk.Size)
        Damaged("the video format has a wrong size");
    // Read as signed 32-bit and widened to 64 bits, so that negating the height and multiplying
    // width by height cannot overflow. A negative height means rows are stored top-down; for
    // example, 640 x -480 is top-down with 307200 pixels.
    const int64_t w = int32_t(LE32(Bytes(), at + 4));
    const int64_t h = int32_t(LE32(Bytes(), at + 8));
    bitCount_ = LE16(Bytes(), at + 14);
    compression_ = LE32(Bytes(), at + 16);
    const uint32_t colorsUsed = LE32(Bytes(), at + 32);
    const int64_t absHeight = h < 0 ? -h : h;
    if (w < 1 || absHeight < 1 || w > kMaxSide || absHeight > kMaxSide || w * absHeight > kMaxPixels)
        Fail("AVI frames of " + std::to_string(w) + " x " + std::to_string(h) + " pixels cannot be played.");
    width_ = int(w);
    height_ = int(absHeight);
    topDown_ = h < 0;
    const bool supported = (compression_ == Rgb && (bitCount_ == 8 || bitCount_ == 24 || bitCount_ == 32)) ||
                           (compression_ == Rle8 && bitCount_ == 8) || (compression_ == Rle4 && bitCount_ == 4);
    if (!supported)
        Fail("The AVI clip is compressed in a way that cannot be played (only uncompressed and RLE frames can).");
    if (topDown_ && compression_ != Rgb)
        Damaged("compressed frames cannot be stored top-down");
    if (bitCount_ <= 8) {
        const uint32_t full = 1u << bitCount_;
        const uint32_t count = colorsUsed == 0 ? full : colorsUsed;
        if (count > full)
            Damaged("the palette has more colours than the frames can use");
        // The palette always has 2^bitCount entries, and any entries the file does not supply stay
        // black. For example, 8 bits with 16 colours used gives 256 entries, of which the first 16
        // are read. The entries follow the header, whose size may be more than 40, as blue, green,
        // red and a spare byte.
        palette_.assign(full, qRgb(0, 0, 0));
        const size_t available = (chunk.Size - headerSize) / 4;
        for (size_t i = 0; i < std::min<size_t>(count, available); ++i) {
            const size_t p = at + headerSize + 4 * i;
            palette_[i] = qRgb(uint8_t(Bytes()[p + 2]), uint8_t(Bytes()[p + 1]), uint8_t(Bytes()[p]));
        }
    }
    haveFormat_ = true;
}

void TAviReader::ParseMovie(size_t begin, size_t end, int depth)
{
    ChunkWalk walk(Bytes(), begin, end);
    AnsiString tag;
    size_t data = 0, size = 0;
    while (walk.Next(tag, data, size)) {
        if (tag == "LIST") {
            if (size >= 4 && Bytes().compare(data, 4, "rec ") == 0) {
                // Nested "rec " groups are followed by recursion, and the depth cap bounds how
                // deep that recursion can go.
                if (depth >= kMaxListDepth)
                    Damaged("its frame groups nest too deep");
                ParseMovie(data + 4, data + size, depth + 1);
            }
            continue;
        }
        // Frame tags are a two-digit stream number followed by "db" (uncompressed) or "dc"
        // (compressed).
        const bool digits = tag[0] >= '0' && tag[0] <= '9' && tag[1] >= '0' && tag[1] <= '9';
        const bool frame = tag.compare(2, 2, "db") == 0 || tag.compare(2, 2, "dc") == 0;
        if (!digits || !frame)
            continue;
        // The stream headers come before the movie in every AVI file; frames of other streams are left out.
        if ((tag[0] - '0') * 10 + (tag[1] - '0') != videoStream_)
            continue;
        if (frames_.size() >= size_t(kMaxFrames))
            Fail("The AVI clip has too many frames.");
        frames_.push_back({data, size});
    }
}

QImage TAviReader::Frame(int index)
{
    if (index < 0 || index >= FrameCount())
        Fail("AVI frame " + std::to_string(index) + " does not exist.");
    DecodeInto(index);
    // A copy is returned so that later decoding onto the canvas does not change it; a palette
    // canvas is converted to RGB through its colour table.
    return canvas_.format() == QImage::Format_RGB32 ? canvas_.copy() : canvas_.convertToFormat(QImage::Format_RGB32);
}

void TAviReader::DecodeInto(int index)
{
    if (index == canvasFrame_)
        return;
    if (canvas_.isNull()) {
        // The canvas is made once, on the first decode, with the palette as the colour table for
        // clips of 8 bits or fewer.
        canvas_ = QImage(width_, height_, bitCount_ <= 8 ? QImage::Format_Indexed8 : QImage::Format_RGB32);
        if (canvas_.isNull())
            Fail("There is not enough memory for the AVI frames.");
        if (bitCount_ <= 8)
            canvas_.setColorTable(QList<QRgb>(palette_.begin(), palette_.end()));
    }
    if (compression_ == Rgb) {
        // A frame without data shows the frame before it again.
        int source = index;
        while (source >= 0 && frames_[size_t(source)].Size == 0)
            --source;
        if (source < 0)
            canvas_.fill(0);
        else
            DecodeRgb(frames_[size_t(source)]);
        canvasFrame_ = index;
        return;
    }
    // Run-length frames only change what they touch. If the canvas holds frame 5, asking for 8
    // decodes 6, 7 and 8; asking for 3 clears the canvas and decodes 0 to 3.
    int first = canvasFrame_ + 1;
    if (canvasFrame_ < 0 || index < canvasFrame_) {
        canvas_.fill(0);
        first = 0;
    }
    for (int i = first; i <= index; ++i)
        DecodeRle(frames_[size_t(i)], compression_ == Rle4);
    canvasFrame_ = index;
}

void TAviReader::DecodeRgb(const Chunk& chunk)
{
    const size_t stride = ((size_t(width_) * bitCount_ + 31) / 32) * 4;
    const auto* base = reinterpret_cast<const uint8_t*>(Bytes().data()) + chunk.Offset;
    for (int line = 0; line < height_; ++line) {
        // Rows are stored bottom-up unless the height was negative. ParseTopLevel has already
        // checked that every frame with data holds height full rows.
        const uint8_t* src = base + stride * size_t(topDown_ ? line : height_ - 1 - line);
        uchar* dst = canvas_.scanLine(line);
        if (bitCount_ == 8) {
            std::memcpy(dst, src, size_t(width_));
            continue;
        }
        auto* out = reinterpret_cast<QRgb*>(dst);
        // 24- and 32-bit pixels are stored as blue, green, red, using 3 or 4 bytes per pixel.
        const int step = bitCount_ / 8;
        for (int x = 0; x < width_; ++x, src += step)
            out[x] = qRgb(src[2], src[1], src[0]);
    }
}

// Run-length frames: pairs of (count, value) draw runs; a zero count escapes to end of line (0),
// end of frame (1), a move right and up (2, dx, dy) or a literal stretch of `n` pixels (n >= 3)
// padded to a 16-bit boundary. Rows count from the bottom. Pixels outside the frame are dropped,
// and data that ends early ends the frame.
void TAviReader::DecodeRle(const Chunk& chunk, bool fourBit)
{
    const auto* p = reinterpret_cast<const uint8_t*>(Bytes().data()) + chunk.Offset;
    const uint8_t* const end = p + chunk.Size;
    // Kept as 64-bit because delta moves can push the position far past the frame; put drops any
    // pixel that falls outside it.
    int64_t x = 0, y = 0;
    auto put = [&](uint8_t index) {
        if (x < width_ && y < height_)
            canvas_.scanLine(height_ - 1 - int(y))[x] = index;
        ++x;
    };
    while (end - p >= 2 && y < height_) {
        const uint8_t count = *p++;
        const uint8_t value = *p++;
        if (count > 0) {
            for (int i = 0; i < count && x < width_; ++i)
                put(fourBit ? ((i & 1) ? (value & 0x0F) : (value >> 4)) : value);
            continue;
        }
        if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            if (end - p < 2)
                return;
            x += *p++;
            y += *p++;
        } else {
            // A literal of n pixels takes n bytes at 8 bits or (n + 1) / 2 bytes at 4 bits, and
            // the total is padded to an even count. For example, five 4-bit pixels use 3 bytes and
            // advance 4.
            const size_t bytes = fourBit ? (size_t(value) + 1) / 2 : value;
            const size_t have = std::min(bytes, size_t(end - p));
            for (int i = 0; i < value && x < width_; ++i) {
                const size_t at = fourBit ? size_t(i) / 2 : size_t(i);
                if (at >= have)
                    break;
                put(fourBit ? ((i & 1) ? (p[at] & 0x0F) : (p[at] >> 4)) : p[at]);
            }
            const size_t advance = bytes + (bytes & 1);
            if (have < bytes || advance > size_t(end - p))
                return;
            p += advance;
        }
    }
}
