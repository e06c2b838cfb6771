#include "project/Compress.h"

#include <zlib.h>

#include <iterator>
#include <memory>

namespace {

constexpr int kBufferSize = 32768;

AnsiString ZLibMessage(int code)
{
    switch (code) {
    case Z_NEED_DICT: return "need dictionary";
    case Z_STREAM_END: return "stream end";
    case Z_OK: return "ok";
    case Z_ERRNO: return "file error";
    case Z_STREAM_ERROR: return "stream error";
    case Z_DATA_ERROR: return "data error";
    case Z_MEM_ERROR: return "insufficient memory";
    case Z_BUF_ERROR: return "buffer error";
    case Z_VERSION_ERROR: return "incompatible version";
    default: return "";
    }
}

// Ends the zlib stream when an exception leaves mid-way, so its state is not leaked; the normal
// path ends it itself and checks the result.
template <int (*End)(z_streamp)>
struct ZStreamGuard {
    z_stream* stream = nullptr;
    ~ZStreamGuard()
    {
        if (stream)
            End(stream);
    }
    int Finish()
    {
        z_stream* s = stream;
        stream = nullptr;
        return End(s);
    }
};

// zlib reports a call that can move nothing as an error, but a call that returns success without
// reading or writing a byte would spin the loops for ever; treat it as the buffer error it is.
void RequireProgress(int code, uInt inBefore, const z_stream& zs, int (*check)(int))
{
    if (code != Z_STREAM_END && zs.avail_in == inBefore && zs.avail_out == kBufferSize)
        check(Z_BUF_ERROR);
}

}  // namespace

EZLibError::EZLibError(int code) : Exception(ZLibMessage(code)), ErrorCode(code) {}

int CheckCompressResult(int code)
{
    if (code < 0)
        throw EZCompressionError(code);
    return code;
}

int CheckDecompressResult(int code)
{
    if (code < 0)
        throw EZDecompressionError(code);
    return code;
}

int CompressStream(TStream& in, TStream& out, int levelIndex)
{
    // An index outside the table names no level; zlib answers an unknown level the same way.
    if (levelIndex < 0 || levelIndex >= int(std::size(CompressionLevels)))
        CheckCompressResult(Z_STREAM_ERROR);

    auto inBuffer = std::make_unique<unsigned char[]>(kBufferSize);
    auto outBuffer = std::make_unique<unsigned char[]>(kBufferSize);
    z_stream zs{};
    CheckCompressResult(deflateInit2(&zs, CompressionLevels[levelIndex], Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY));
    ZStreamGuard<deflateEnd> guard{&zs};

    auto step = [&](int flush) {
        zs.next_out = outBuffer.get();
        zs.avail_out = kBufferSize;
        uInt inBefore = zs.avail_in;
        int code = CheckCompressResult(deflate(&zs, flush));
        RequireProgress(code, inBefore, zs, CheckCompressResult);
        out.WriteBuffer(outBuffer.get(), kBufferSize - zs.avail_out);
        return code;
    };

    int64_t count = in.Read(inBuffer.get(), kBufferSize);
    const bool anyInput = count > 0;
    int code = Z_OK;
    while (count > 0) {
        zs.next_in = inBuffer.get();
        zs.avail_in = static_cast<uInt>(count);
        do
            code = step(Z_NO_FLUSH);
        while (code != Z_STREAM_END && zs.avail_in > 0);
        count = in.Read(inBuffer.get(), kBufferSize);
    }
    if (anyInput)
        while (code != Z_STREAM_END)
            code = step(Z_FINISH);
    return CheckCompressResult(guard.Finish());
}

int DecompressStream(TStream& in, TMemoryStream& out)
{
    auto inBuffer = std::make_unique<unsigned char[]>(kBufferSize);
    auto outBuffer = std::make_unique<unsigned char[]>(kBufferSize);
    z_stream zs{};
    CheckDecompressResult(inflateInit2(&zs, 15));
    ZStreamGuard<inflateEnd> guard{&zs};

    auto step = [&](int flush) {
        zs.next_out = outBuffer.get();
        zs.avail_out = kBufferSize;
        uInt inBefore = zs.avail_in;
        int code = CheckDecompressResult(inflate(&zs, flush));
        // A preset dictionary is never written by this system; inflate would wait for it for ever.
        if (code == Z_NEED_DICT)
            throw EZDecompressionError(code);
        RequireProgress(code, inBefore, zs, CheckDecompressResult);
        out.WriteBuffer(outBuffer.get(), kBufferSize - zs.avail_out);
        return code;
    };

    int64_t count = in.Read(inBuffer.get(), kBufferSize);
    const bool anyInput = count > 0;
    int code = Z_OK;
    while (count > 0) {
        zs.next_in = inBuffer.get();
        zs.avail_in = static_cast<uInt>(count);
        do
            code = step(Z_NO_FLUSH);
        while (code != Z_STREAM_END && zs.avail_in > 0);
        if (code != Z_STREAM_END) {
            count = in.Read(inBuffer.get(), kBufferSize);
        } else {
            // Leave the bytes behind the stream to the caller.
            if (zs.avail_in > 0)
                in.Seek(-static_cast<int64_t>(zs.avail_in), TStream::soCurrent);
            break;
        }
    }
    if (anyInput)
        while (code != Z_STREAM_END)
            code = step(Z_FINISH);
    return CheckDecompressResult(guard.Finish());
}
