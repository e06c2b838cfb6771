#pragma once
// Small AVI clips built in the tests from the documented layout: a RIFF "AVI " file with a header
// list (main header, one video stream with its header and BITMAPINFOHEADER format), a movie list
// of frame chunks and an index.
#include <QRgb>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace avi_fixtures {

inline void PutU16(std::string& s, uint16_t v)
{
    s += char(v & 0xFF);
    s += char(v >> 8);
}

inline void PutU32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += char((v >> (8 * i)) & 0xFF);
}

inline std::string ChunkOf(const std::string& tag, const std::string& data)
{
    std::string c = tag;
    PutU32(c, uint32_t(data.size()));
    c += data;
    if (data.size() & 1)
        c += '\0';
    return c;
}

inline std::string ListOf(const std::string& type, const std::string& body) { return ChunkOf("LIST", type + body); }

struct Clip {
    int Width = 4;
    int Height = 2;
    int BitCount = 8;
    uint32_t Compression = 0;  // 0 BI_RGB, 1 BI_RLE8, 2 BI_RLE4
    std::vector<QRgb> Palette;
    std::vector<std::string> Frames;
    uint32_t MicroSecPerFrame = 200000;
    std::string FrameTag = "00dc";
};

inline std::string BitmapInfo(const Clip& c)
{
    std::string f;
    PutU32(f, 40);
    PutU32(f, uint32_t(c.Width));
    PutU32(f, uint32_t(c.Height));
    PutU16(f, 1);
    PutU16(f, uint16_t(c.BitCount));
    PutU32(f, c.Compression);
    PutU32(f, 0);  // image size
    PutU32(f, 0);
    PutU32(f, 0);
    PutU32(f, uint32_t(c.Palette.size()));
    PutU32(f, 0);
    for (QRgb rgb : c.Palette) {
        f += char(qBlue(rgb));
        f += char(qGreen(rgb));
        f += char(qRed(rgb));
        f += '\0';
    }
    return f;
}

inline std::string Build(const Clip& c)
{
    std::string avih;
    PutU32(avih, c.MicroSecPerFrame);
    for (int i = 0; i < 3; ++i)
        PutU32(avih, 0);
    PutU32(avih, uint32_t(c.Frames.size()));
    PutU32(avih, 0);
    PutU32(avih, 1);  // streams
    PutU32(avih, 0);
    PutU32(avih, uint32_t(c.Width));
    PutU32(avih, uint32_t(c.Height));
    for (int i = 0; i < 4; ++i)
        PutU32(avih, 0);

    std::string strh = "vids";
    strh += c.Compression == 0 ? "DIB " : "mrle";
    PutU32(strh, 0);
    PutU32(strh, 0);
    PutU32(strh, 0);
    PutU32(strh, 1);                                                    // scale
    PutU32(strh, 1000000 / std::max<uint32_t>(1, c.MicroSecPerFrame));  // rate
    PutU32(strh, 0);
    PutU32(strh, uint32_t(c.Frames.size()));
    for (int i = 0; i < 3; ++i)
        PutU32(strh, 0);
    for (int i = 0; i < 4; ++i)
        PutU16(strh, 0);

    const std::string header =
        ListOf("hdrl", ChunkOf("avih", avih) + ListOf("strl", ChunkOf("strh", strh) + ChunkOf("strf", BitmapInfo(c))));
    std::string movie;
    std::string index;
    uint32_t offset = 4;
    for (const std::string& frame : c.Frames) {
        index += c.FrameTag;
        PutU32(index, 0x10);
        PutU32(index, offset);
        PutU32(index, uint32_t(frame.size()));
        const std::string chunk = ChunkOf(c.FrameTag, frame);
        movie += chunk;
        offset += uint32_t(chunk.size());
    }
    const std::string body = "AVI " + header + ListOf("movi", movie) + ChunkOf("idx1", index);
    std::string file = "RIFF";
    PutU32(file, uint32_t(body.size()));
    return file + body;
}

// A 4 x 2 RLE8 clip of two frames on a four-colour palette. Frame 1: bottom row 0 0 1 1, top row
// 2 2 2 3 (runs and a literal stretch). Frame 2 only changes the top row's second pixel to 1 by a
// move (delta) and a one-pixel run; everything else stays from frame 1.
inline Clip Rle8Clip()
{
    Clip c;
    c.Width = 4;
    c.Height = 2;
    c.BitCount = 8;
    c.Compression = 1;
    c.Palette = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    const char first[] = {2, 0, 2, 1, 0, 0,  // bottom row: two 0s, two 1s, end of line
                          0, 3, 2, 2, 2, 0,  // top row: literal stretch of three, padded to 16 bits
                          1, 3, 0, 1};       // one 3, end of frame
    const char second[] = {0, 2, 1, 1,       // move right 1, up 1
                           1, 1, 0, 1};      // one 1, end of frame
    c.Frames = {std::string(first, sizeof first), std::string(second, sizeof second)};
    return c;
}

// A 4 x 1 RLE4 clip of one frame: a run of two pixels alternating colours 1 and 2, then a literal
// stretch of three pixels 3, 0, 0 whose last one falls beyond the row: 1 2 3 0.
inline Clip Rle4Clip()
{
    Clip c;
    c.Width = 4;
    c.Height = 1;
    c.BitCount = 4;
    c.Compression = 2;
    c.Palette = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    const char frame[] = {2, 0x12, 0, 3, 0x30, 0x00, 0, 1};
    c.Frames = {std::string(frame, sizeof frame)};
    return c;
}

}  // namespace avi_fixtures
