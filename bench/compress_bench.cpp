// Time of CompressStream and DecompressStream beside zlib's one-shot compress2 and uncompress and
// beside bare zlib calls driven by 32 KB buffers, all at level 1 on the same 64 MB of text-like
// data. The helpers should stay within 1.1x of the one-shot calls. Runs are taken in turns; each
// line prints min, median and max in ms and the ratio of the medians to the one-shot call.
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchStats.h"
#include "project/Compress.h"

namespace {

// Size of each zlib input slice and of the output buffer in the chunked paths; a 64 MB input is
// fed in 2,048 slices of 32 KB.
constexpr size_t kBuffer = 32768;

std::string TextLike(size_t size)
{
    // Random words, numbers and separators make data that repeats about as much as text does,
    // instead of one repeated run.
    static const char* words[] = {"object", "Label1: TLabel", "Left = ", "Top = ", "Caption = 'Start page'",
                                  "Font.Name = 'Arial'", "Width", "end", "ClickAction = ", "None", "True",
                                  "False", "Color = clBtnFace", "Height = "};
    // A fixed seed builds the same 64 MB on every run, so timings and compressed sizes can be
    // compared between runs.
    std::mt19937 rng(42);
    std::string s;
    s.reserve(size + 64);
    while (s.size() < size) {
        s += words[rng() % std::size(words)];
        s += std::to_string(rng() % 5000);
        s += rng() % 5 == 0 ? "\r\n" : " ";
    }
    // The last piece may run past the target. The longest word, number and separator come to under
    // 64 bytes, which the reserve covers, and resize trims the string back to exactly size bytes.
    s.resize(size);
    return s;
}

std::string RawDeflate(const std::string& data)
{
    std::string out;
    unsigned char buffer[kBuffer];
    z_stream zs{};
    // Window bits 15, memory level 8 and the default strategy are what deflateInit uses, and so
    // what compress2 uses at level 1. That is why main can require all three compressed streams to
    // be byte-identical.
    deflateInit2(&zs, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    for (size_t at = 0; at < data.size(); at += kBuffer) {
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + at));
        zs.avail_in = uInt(std::min(kBuffer, data.size() - at));
        // A slice is deflated until all of it is consumed; one slice may fill the buffer several
        // times or give no output yet.
        do {
            zs.next_out = buffer;
            zs.avail_out = kBuffer;
            deflate(&zs, Z_NO_FLUSH);
            out.append(reinterpret_cast<char*>(buffer), kBuffer - zs.avail_out);
        } while (zs.avail_in > 0);
    }
    int code;
    // deflate returns Z_OK while finished output is still pending, so Z_FINISH is repeated until
    // it returns anything else, normally Z_STREAM_END.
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
    // Window bits 15 read the zlib-wrapped stream that deflateInit2 and compress2 write.
    inflateInit2(&zs, 15);
    int code = Z_OK;
    // Feeding stops once inflate reports the end of the stream, so bytes after it are never read.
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

std::string OneShotCompress(const std::string& data)
{
    // compressBound is the largest output compress2 can give for this input size, so one call
    // fits; the string is then cut to the size compress2 reports.
    std::string out(compressBound(uLong(data.size())), '\0');
    uLongf size = uLongf(out.size());
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
              uLong(data.size()), 1);
    out.resize(size);
    return out;
}

std::string OneShotUncompress(const std::string& z, size_t plainSize)
{
    // uncompress needs the plain size in advance; the buffer is made exactly that large.
    std::string out(plainSize, '\0');
    uLongf size = uLongf(out.size());
    uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(z.data()), uLong(z.size()));
    out.resize(size);
    return out;
}

void Compare(const char* what, const std::vector<std::pair<const char*, std::function<void()>>>& contenders)
{
    constexpr int kTurns = 7;
    std::vector<bench::Contender> runs;
    for (const auto& c : contenders)
        runs.push_back({c.second});
    const std::vector<bench::Spread> spreads = bench::MillisecondsInTurns(kTurns, runs);
    // Each ratio divides a median by the second contender's median, so callers list the one-shot
    // call second.
    const double base = spreads[1].Median;  // the one-shot call
    for (size_t i = 0; i < contenders.size(); ++i) {
        const bench::Spread& s = spreads[i];
        std::printf("%-10s %-10s min %8.1f  median %8.1f  max %8.1f ms   %.2fx one-shot\n", what, contenders[i].first,
                    s.Min, s.Median, s.Max, bench::Ratio(s.Median, base));
    }
}

}  // namespace

int main()
{
    // 64u << 20 is 67,108,864 bytes.
    const std::string data = TextLike(64u << 20);
    std::string ours, oneShot, raw;

    // The input streams are filled once, outside the timed runs, as callers hold their data.
    TMemoryStream plain(data);
    Compare("compress", {{"helpers",
                          [&] {
                              TMemoryStream out;
                              plain.SetPosition(0);
                              CompressStream(plain, out, 1);
                              // The result is kept outside the timed lambda so it can be checked
                              // after timing.
                              ours = std::move(out.Bytes());
                          }},
                         {"compress2", [&] { oneShot = OneShotCompress(data); }},
                         {"chunked", [&] { raw = RawDeflate(data); }}});
    // All three compress paths must write the same bytes, which also lets decompression run on
    // either copy.
    if (ours != raw || ours != oneShot) {
        std::printf("the helpers and zlib wrote different streams\n");
        return 1;
    }

    std::string oursBack, oneShotBack, rawBack;
    TMemoryStream packed(ours);
    Compare("decompress", {{"helpers",
                            [&] {
                                TMemoryStream out;
                                packed.SetPosition(0);
                                DecompressStream(packed, out);
                                oursBack = std::move(out.Bytes());
                            }},
                           {"uncompress", [&] { oneShotBack = OneShotUncompress(raw, data.size()); }},
                           {"chunked", [&] { rawBack = RawInflate(raw); }}});
    if (oursBack != data || rawBack != data || oneShotBack != data) {
        std::printf("round trip lost data\n");
        return 1;
    }
    // The percentage is compressed size over plain size; for example, 16 MB out of 64 MB prints
    // 25.0%.
    std::printf("%zu bytes of text-like data, level 1, compressed to %zu bytes (%.1f%%)\n", data.size(), ours.size(),
                100.0 * ours.size() / data.size());
    return 0;
}
