#pragma once
// PNGs of one colour, or a checkerboard, of any size, written row by row through zlib: a picture of
// 8192 x 8192 is a file of about 200 KB, made without its pixels ever lying in memory.
#include <zlib.h>

#include <cstdint>
#include <functional>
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

// A PNG of `width` x `height` pixels of `depth` bits of the colour type `colourType`, whose row y
// (filter byte first) `row` gives.
inline std::string RowsPng(int width, int height, uint8_t depth, uint8_t colourType,
                           const std::function<const std::vector<unsigned char>&(int y)>& row)
{
    std::string header;
    PutBE32(header, uint32_t(width));
    PutBE32(header, uint32_t(height));
    header += char(depth);
    header += char(colourType);
    header += std::string(3, '\0');
    z_stream z{};
    deflateInit(&z, 9);
    std::string data;
    std::vector<unsigned char> out(1 << 16);
    for (int y = 0; y <= height; ++y) {
        const bool last = y == height;
        const std::vector<unsigned char>* bytes = last ? nullptr : &row(y);
        z.next_in = last ? nullptr : const_cast<unsigned char*>(bytes->data());
        z.avail_in = last ? 0 : uInt(bytes->size());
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

// 8-bit RGB, every pixel (r, g, b).
inline std::string SolidPng(int width, int height, uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<unsigned char> row(1 + size_t(width) * 3);
    row[0] = 0;  // no filter
    for (int x = 0; x < width; ++x) {
        row[1 + 3 * x] = r;
        row[2 + 3 * x] = g;
        row[3 + 3 * x] = b;
    }
    return RowsPng(width, height, 8, 2, [&](int) -> const std::vector<unsigned char>& { return row; });
}

// 1-bit grey, black and white pixels by turns, white in the top-left corner.
inline std::string CheckerboardPng(int width, int height)
{
    const size_t rowBytes = 1 + (size_t(width) + 7) / 8;
    std::vector<unsigned char> even(rowBytes, 0xAA), odd(rowBytes, 0x55);
    even[0] = odd[0] = 0;  // no filter
    return RowsPng(width, height, 1, 0, [&](int y) -> const std::vector<unsigned char>& { return y % 2 ? odd : even; });
}

// 1-bit grey, each pixel black or white at random (the same for the same `seed`).
inline std::string NoisePng(int width, int height, uint32_t seed)
{
    std::vector<unsigned char> row(1 + (size_t(width) + 7) / 8);
    return RowsPng(width, height, 1, 0, [&](int) -> const std::vector<unsigned char>& {
        row[0] = 0;  // no filter
        for (size_t i = 1; i < row.size(); ++i) {
            seed = seed * 1103515245u + 12345u;
            row[i] = static_cast<unsigned char>(seed >> 16);
        }
        return row;
    });
}

}  // namespace solid_png
