#pragma once
// A PNG of one colour and any size, written row by row through zlib: a picture of 8192 x 8192 is
// a file of about 200 KB, made without its pixels ever lying in memory.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace solid_png {

inline void PutBE32(std::string& s, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        s += char(v >> shift & 0xFF);
}

inline std::string Chunk(const char* type, const std::string& data)
{
    std::string chunk;
    PutBE32(chunk, uint32_t(data.size()));
    const std::string typed = std::string(type, 4) + data;
    chunk += typed;
    PutBE32(chunk, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
    return chunk;
}

// 8-bit RGB, every pixel (r, g, b).
inline std::string SolidPng(int width, int height, uint8_t r, uint8_t g, uint8_t b)
{
    std::string header;
    PutBE32(header, uint32_t(width));
    PutBE32(header, uint32_t(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);
    std::vector<unsigned char> row(1 + size_t(width) * 3);
    row[0] = 0;  // no filter
    for (int x = 0; x < width; ++x) {
        row[1 + 3 * x] = r;
        row[2 + 3 * x] = g;
        row[3 + 3 * x] = b;
    }
    z_stream z{};
    deflateInit(&z, 9);
    std::string data;
    std::vector<unsigned char> out(1 << 16);
    for (int y = 0; y <= height; ++y) {
        const bool last = y == height;
        z.next_in = last ? nullptr : row.data();
        z.avail_in = last ? 0 : uInt(row.size());
        int result;
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            result = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            data.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0 || (last && result != Z_STREAM_END));
    }
    deflateEnd(&z);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", data) + Chunk("IEND", "");
}

}  // namespace solid_png
