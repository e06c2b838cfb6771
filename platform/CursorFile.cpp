/*
 * Turns the bytes of an icon, cursor or animated cursor file into cursor steps. ReadCursorFile
 * routes on a leading "RIFF". Animated files go through ReadAnimatedCursor, which splits chunks
 * with ReadChunks and decodes each referenced frame once with ReadIconFile. Still files are
 * weighed with IconFilePixels, then decoded with ReadIconFile. ReadIconFile measures every
 * directory entry with ReadEntry, keeps one, and decodes it as PNG or, for a bitmap, through
 * DecodeDib. Pixels are weighed from directory headers before decoding, and LoadCursorFile turns
 * the over-budget flag into ECursorTooLarge.
 */
#include "platform/CursorFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ByteOrder.h"
#include "platform/Files.h"
#include "platform/ImageDecode.h"
#include "platform/SysException.h"

namespace platform {
namespace {

// These are the directory header size (three 16-bit words: zero, type, count), the bytes per
// directory entry, and the smallest bitmap header ReadEntry accepts.
constexpr size_t kDirSize = 6, kEntrySize = 16, kDibHeaderSize = 40;
constexpr int kSystemCursorSize = 32;
constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

using byte_order::BE32;
using byte_order::LE16;
using byte_order::LE32;
using byte_order::SLE32;
constexpr auto Put16 = byte_order::AppendLE16;
constexpr auto Put32 = byte_order::AppendLE32;

// One directory entry as ReadEntry measures it. Image views the caller's bytes, so an Entry must
// not outlive them.
struct Entry {
    int Width = 0;
    int Height = 0;
    int BitCount = 0;
    QPoint HotSpot;
    std::string_view Image;
    bool Png = false;
};

// The size and depth of one directory entry's image, read from the image itself.
std::optional<Entry> ReadEntry(std::string_view file, size_t at, bool cursor)
{
    Entry e;
    // Size and offset sit at +8 and +12 of the entry. Offset is checked first so that `file.size()
    // - offset` cannot wrap: in a 1000-byte file, offset 900 allows at most 100 bytes.
    const uint32_t size = LE32(file, at + 8), offset = LE32(file, at + 12);
    if (offset > file.size() || size > file.size() - offset)
        return std::nullopt;
    e.Image = file.substr(offset, size);
    if (e.Image.substr(0, 8) == kPngSignature) {
        // 33 bytes cover the PNG signature and a whole IHDR chunk (length, type, 13 data bytes,
        // CRC). Width and height are its first two big-endian words, at 16 and 20.
        if (e.Image.size() < 33)
            return std::nullopt;
        e.Png = true;
        const uint32_t w = BE32(e.Image, 16);
        const uint32_t h = BE32(e.Image, 20);
        if (w == 0 || h == 0 || w > kMaxCursorSize || h > kMaxCursorSize)
            return std::nullopt;
        e.Width = int(w);
        e.Height = int(h);
        e.BitCount = 32;
    } else {
        if (e.Image.size() < kDibHeaderSize || LE32(e.Image, 0) < kDibHeaderSize)
            return std::nullopt;
        const int32_t w = SLE32(e.Image, 4), h2 = SLE32(e.Image, 8);
        // The bitmap height counts colour rows and mask rows together, so a height field of 64
        // means a 32-pixel image. A field of 1 halves to 0 and is rejected.
        if (w <= 0 || h2 <= 0 || w > kMaxCursorSize || h2 / 2 > kMaxCursorSize || h2 / 2 == 0)
            return std::nullopt;
        e.Width = w;
        e.Height = h2 / 2;  // colour rows and mask rows
        e.BitCount = int(LE16(e.Image, 14));
    }
    // Only cursor files (type 2) store a hot spot, at +4 and +6; icons take the centre. Both are
    // clamped to the last pixel: a 32 x 32 cursor declaring (40, 5) gets (31, 5).
    if (cursor)
        e.HotSpot = QPoint(int(LE16(file, at + 4)), int(LE16(file, at + 6)));
    else
        e.HotSpot = QPoint(e.Width / 2, e.Height / 2);
    e.HotSpot.setX(std::min(e.HotSpot.x(), e.Width - 1));
    e.HotSpot.setY(std::min(e.HotSpot.y(), e.Height - 1));
    return e;
}

// A device-independent bitmap with its mask, decoded by Qt's icon reader from a one-entry icon
// file made around it.
QImage DecodeDib(const Entry& e)
{
    // The wrapper is a six-byte directory (zero, type 1, one entry) and one 16-byte entry whose
    // offset of 22 points just past itself, so the bitmap follows at once. A size of 256 or more
    // is written as the byte 0.
    std::string ico;
    Put16(ico, 0);
    Put16(ico, 1);
    Put16(ico, 1);
    ico += char(e.Width >= 256 ? 0 : e.Width);
    ico += char(e.Height >= 256 ? 0 : e.Height);
    ico += char(0);
    ico += char(0);
    Put16(ico, 1);
    Put16(ico, uint32_t(e.BitCount));
    Put32(ico, uint32_t(e.Image.size()));
    Put32(ico, uint32_t(kDirSize + kEntrySize));
    ico.append(e.Image);
    return DecodeImage(ico, "ICO");
}

// An icon or cursor file: the image nearest the system cursor size, the deepest among equals.
std::optional<CursorStep> ReadIconFile(std::string_view file)
{
    // Type 1 is an icon file and type 2 a cursor file. Every declared entry must fit in the file
    // before any entry is read.
    if (file.size() < kDirSize || LE16(file, 0) != 0)
        return std::nullopt;
    const uint32_t type = LE16(file, 2), count = LE16(file, 4);
    if ((type != 1 && type != 2) || count == 0 || kDirSize + kEntrySize * count > file.size())
        return std::nullopt;
    std::optional<Entry> best;
    // Distance from 32 x 32, summed over both sides. 48 x 48 and 16 x 16 both score 32, so depth
    // decides; at equal depth the earlier entry stays, since a tie needs a strictly greater bit
    // count.
    auto distance = [](const Entry& e) { return std::abs(e.Width - kSystemCursorSize) + std::abs(e.Height - kSystemCursorSize); };
    for (uint32_t i = 0; i < count; ++i) {
        std::optional<Entry> e = ReadEntry(file, kDirSize + kEntrySize * i, type == 2);
        // One unreadable entry rejects the whole file. This also guarantees `best` is set below,
        // because count is at least 1.
        if (!e)
            return std::nullopt;
        if (!best || distance(*e) < distance(*best) || (distance(*e) == distance(*best) && e->BitCount > best->BitCount))
            best = e;
    }
    QImage image = best->Png ? DecodeImage(best->Image, "PNG")
                             : DecodeDib(*best);
    // The decoded image is checked again because it need not match the header sizes, and the hot
    // spot is clamped to it as well.
    if (image.isNull() || image.width() > kMaxCursorSize || image.height() > kMaxCursorSize)
        return std::nullopt;
    CursorStep step;
    step.Image = image.convertToFormat(QImage::Format_ARGB32);
    step.HotSpot = QPoint(std::min(best->HotSpot.x(), image.width() - 1), std::min(best->HotSpot.y(), image.height() - 1));
    return step;
}

struct Chunk {
    std::string_view Id;
    std::string_view Data;
};

// The chunks of a RIFF body, each padded to an even length; nullopt when one overruns the body.
std::optional<std::vector<Chunk>> ReadChunks(std::string_view body)
{
    std::vector<Chunk> chunks;
    size_t at = 0;
    // Each chunk is an id, a little-endian size and the data, padded to an even length: a 5-byte
    // chunk at 0 puts the next one at 14. Missing padding after the last chunk simply ends the
    // loop.
    while (at < body.size()) {
        if (body.size() - at < 8)
            return std::nullopt;
        const uint32_t size = LE32(body, at + 4);
        if (size > body.size() - at - 8)
            return std::nullopt;
        chunks.push_back({body.substr(at, 4), body.substr(at + 8, size)});
        at += 8 + size + (size & 1);
        // Caps the list at 4096 chunks, so a body of tiny chunks cannot grow it without limit.
        if (chunks.size() > size_t(4) * kMaxCursorSteps)
            return std::nullopt;
    }
    return chunks;
}

// The pixels of the image an icon or cursor file's reader would decode, read from its directory
// without decoding; 0 when the file is damaged (the reader then refuses it anyway).
int64_t IconFilePixels(std::string_view file)
{
    // Unlike ReadIconFile, this skips unreadable entries. The largest area is at least that of
    // whichever entry ReadIconFile would pick.
    if (file.size() < kDirSize || LE16(file, 0) != 0)
        return 0;
    const uint32_t type = LE16(file, 2), count = LE16(file, 4);
    if ((type != 1 && type != 2) || count == 0 || kDirSize + kEntrySize * count > file.size())
        return 0;
    int64_t largest = 0;
    for (uint32_t i = 0; i < count; ++i)
        if (const std::optional<Entry> e = ReadEntry(file, kDirSize + kEntrySize * i, type == 2))
            largest = std::max(largest, int64_t(e->Width) * e->Height);
    return largest;
}

// The RIFF size at offset 4 counts from byte 8 and includes the four-byte "ACON" form type. That
// gives a body of riffSize - 4 bytes starting at 12; bytes beyond it are ignored.
std::optional<CursorFileData> ReadAnimatedCursor(std::string_view file, bool& tooLarge, int64_t maxPixels)
{
    if (file.size() < 12 || file.substr(8, 4) != "ACON")
        return std::nullopt;
    const uint32_t riffSize = LE32(file, 4);
    if (riffSize < 4 || riffSize > file.size() - 8)
        return std::nullopt;
    const std::optional<std::vector<Chunk>> chunks = ReadChunks(file.substr(12, riffSize - 4));
    if (!chunks)
        return std::nullopt;

    std::string_view header, rates, sequence;
    std::vector<std::string_view> frames;
    // A later chunk with the same id replaces an earlier one, while the frames of every "fram"
    // list are appended in order.
    for (const Chunk& c : *chunks) {
        if (c.Id == "anih")
            header = c.Data;
        else if (c.Id == "rate")
            rates = c.Data;
        else if (c.Id == "seq ")
            sequence = c.Data;
        else if (c.Id == "LIST" && c.Data.size() >= 4 && c.Data.substr(0, 4) == "fram") {
            const std::optional<std::vector<Chunk>> inner = ReadChunks(c.Data.substr(4));
            if (!inner)
                return std::nullopt;
            for (const Chunk& f : *inner)
                if (f.Id == "icon")
                    frames.push_back(f.Data);
        }
    }
    constexpr uint32_t kIconFrames = 1;  // AF_ICON: the frames are icon or cursor files
    if (header.size() < 36 || !(LE32(header, 32) & kIconFrames) || frames.empty() || frames.size() > kMaxCursorSteps)
        return std::nullopt;
    // The header holds the step count at 8, the default rate at 28 and the flags at 32. Without a
    // "seq " chunk, the header's count is ignored and each frame is one step. With one, the chunk
    // needs four bytes per step.
    const uint32_t defaultRate = LE32(header, 28);
    uint32_t steps = LE32(header, 8);
    if (sequence.empty())
        steps = uint32_t(frames.size());
    if (steps == 0 || steps > kMaxCursorSteps || (!sequence.empty() && sequence.size() < 4ull * steps))
        return std::nullopt;

    // `decoded` caches frames by index, so a frame shown by many steps is weighed and decoded
    // once. Under the default budget of 4194304, sixty-four distinct 256 x 256 frames fit exactly;
    // a sixty-fifth makes 4259840 and sets tooLarge.
    std::vector<std::optional<CursorStep>> decoded(frames.size());
    CursorFileData data;
    int64_t pixels = 0;  // of the frames decoded so far
    for (uint32_t s = 0; s < steps; ++s) {
        const uint32_t index = sequence.empty() ? s : LE32(sequence, 4 * s);
        if (index >= frames.size())
            return std::nullopt;
        if (!decoded[index]) {
            // Each frame is weighed by its directory before it is decoded.
            pixels += IconFilePixels(frames[index]);
            if (pixels > maxPixels) {
                tooLarge = true;
                return std::nullopt;
            }
            decoded[index] = ReadIconFile(frames[index]);
            if (!decoded[index])
                return std::nullopt;
        }
        CursorStep step = *decoded[index];
        // A "rate" entry for this step wins; otherwise the header's default applies. For example,
        // 10 jiffies become 166 ms, and the clamp keeps the product at most 3600000.
        uint32_t jiffies = rates.size() >= 4ull * (s + 1) ? LE32(rates, 4 * s) : defaultRate;
        jiffies = std::clamp<uint32_t>(jiffies, 1, 60 * 60);  // a rate of 0 would spin; an hour at most
        step.DisplayMs = int(jiffies * 1000 / 60);  // jiffies are 1/60 s
        data.Steps.push_back(std::move(step));
    }
    if (data.Steps.size() == 1)
        data.Steps[0].DisplayMs = 0;
    // For an animated file, Pixels is the sum of the directory areas of the frames used.
    data.Pixels = pixels;
    return data;
}

}  // namespace

// tooLarge, when given, is always written, and is false unless the budget was exceeded. A "RIFF"
// file that is not "ACON" gives nullopt without an icon attempt.
std::optional<CursorFileData> ReadCursorFile(const std::string& bytes, bool* tooLarge, int64_t maxPixels)
{
    const std::string_view file(bytes);
    bool overBudget = false;
    std::optional<CursorFileData> data;
    if (file.substr(0, 4) == "RIFF") {
        data = ReadAnimatedCursor(file, overBudget, maxPixels);
    } else if (IconFilePixels(file) > maxPixels) {
        overBudget = true;
    } else if (std::optional<CursorStep> step = ReadIconFile(file)) {
        data.emplace();
        data->Pixels = int64_t(step->Image.width()) * step->Image.height();
        data->Steps.push_back(std::move(*step));
    }
    if (tooLarge)
        *tooLarge = overBudget;
    return data;
}

std::optional<CursorFileData> LoadCursorFile(const std::string& path, int64_t maxPixels)
{
    if (!FileExists(path))
        return std::nullopt;
    // A cursor file is small; anything much larger is not one.
    constexpr int64_t kMaxFileSize = int64_t(16) << 20;
    if (FileSize(path) > kMaxFileSize)
        return std::nullopt;
    std::string bytes;
    // A read failure raised as Exception gives nullopt. ECursorTooLarge is thrown only after
    // parsing, and names the path and the limit.
    try {
        bytes = ReadFileBytes(path);
    } catch (const Exception&) {
        return std::nullopt;
    }
    bool tooLarge = false;
    std::optional<CursorFileData> data = ReadCursorFile(bytes, &tooLarge, maxPixels);
    if (tooLarge)
        throw ECursorTooLarge(Format("The cursor \"%s\" holds more frame pixels than a cursor may (%d)",
                                     {path, std::to_string(maxPixels)}));
    return data;
}

}  // namespace platform
