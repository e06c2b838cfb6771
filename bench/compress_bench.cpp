// Throughput of CompressStream and DecompressStream beside bare zlib calls driven the same way
// (level 1, 32 KB buffers) on the same 64 MB of text-like data. The helpers should stay within
// 10% of bare zlib. Figures are MB of uncompressed data per second, best of three runs.
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "project/Compress.h"

namespace {

constexpr size_t kBuffer = 32768;

std::string TextLike(size_t size)
{
    static const char* words[] = {"object", "Label1: TLabel", "Left = ", "Top = ", "Caption = 'Start page'",
                                  "Font.Name = 'Arial'", "Width", "end", "ClickAction = ", "None", "True",
                                  "False", "Color = clBtnFace", "Height = "};
    std::mt19937 rng(42);
    std::string s;
    s.reserve(size + 64);
    while (s.size() < size) {
        s += words[rng() % std::size(words)];
        s += std::to_string(rng() % 5000);
        s += rng() % 5 == 0 ? "\r\n" : " ";
    }
    s.resize(size);
    return s;
}

std::string RawDeflate(const std::string& data)
{
    std::string out;
    unsigned char buffer[kBuffer];
    z_stream zs{};
    deflateInit2(&zs, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    for (size_t at = 0; at < data.size(); at += kBuffer) {
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + at));
        zs.avail_in = uInt(std::min(kBuffer, data.size() - at));
        do {
            zs.next_out = buffer;
            zs.avail_out = kBuffer;
            deflate(&zs, Z_NO_FLUSH);
            out.append(reinterpret_cast<char*>(buffer), kBuffer - zs.avail_out);
        } while (zs.avail_in > 0);
    }
    int code;
    do {
        zs.next_out = buffer;
        zs.avail_out = kBuffer;
        code = deflate(&zs, Z_FINISH);
        out.append(reinterpret_cast<char*>(buffer), kBuffer - zs.avail_out);
    } while (code == Z_OK);
    deflateEnd(&zs);
    return out;
}

std::string RawInflate(const std::string& data)
{
    std::string out;
    unsigned char buffer[kBuffer];
    z_stream zs{};
    inflateInit2(&zs, 15);
    int code = Z_OK;
    for (size_t at = 0; at < data.size() && code != Z_STREAM_END; at += kBuffer) {
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + at));
        zs.avail_in = uInt(std::min(kBuffer, data.size() - at));
        do {
            zs.next_out = buffer;
            zs.avail_out = kBuffer;
            code = inflate(&zs, Z_NO_FLUSH);
            out.append(reinterpret_cast<char*>(buffer), kBuffer - zs.avail_out);
        } while (code == Z_OK && zs.avail_in > 0);
    }
    inflateEnd(&zs);
    return out;
}

// Best of three runs, in MB (10^6 bytes) of uncompressed data per second.
double Throughput(size_t bytes, const std::function<void()>& run)
{
    double best = 1e30;
    for (int i = 0; i < 3; ++i) {
        auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return bytes / best / 1e6;
}

void Report(const char* what, double ours, double raw)
{
    std::printf("%-10s helpers %8.1f MB/s   bare zlib %8.1f MB/s   helpers/zlib %5.1f%%\n", what, ours, raw,
                100.0 * ours / raw);
}

}  // namespace

int main()
{
    const std::string data = TextLike(64u << 20);
    std::string ours, raw;

    // The input streams are filled once, outside the timed runs, as callers hold their data.
    TMemoryStream plain(data);
    double compressOurs = Throughput(data.size(), [&] {
        TMemoryStream out;
        plain.SetPosition(0);
        CompressStream(plain, out, 1);
        ours = std::move(out.Bytes());
    });
    double compressRaw = Throughput(data.size(), [&] { raw = RawDeflate(data); });
    if (ours != raw) {
        std::printf("the helpers and bare zlib wrote different streams\n");
        return 1;
    }

    std::string oursBack, rawBack;
    TMemoryStream packed(ours);
    double inflateOurs = Throughput(data.size(), [&] {
        TMemoryStream out;
        packed.SetPosition(0);
        DecompressStream(packed, out);
        oursBack = std::move(out.Bytes());
    });
    double inflateRaw = Throughput(data.size(), [&] { rawBack = RawInflate(raw); });
    if (oursBack != data || rawBack != data) {
        std::printf("round trip lost data\n");
        return 1;
    }

    std::printf("%zu bytes of text-like data, level 1, compressed to %zu bytes (%.1f%%)\n", data.size(), ours.size(),
                100.0 * ours.size() / data.size());
    Report("compress", compressOurs, compressRaw);
    Report("decompress", inflateOurs, inflateRaw);
    return 0;
}
