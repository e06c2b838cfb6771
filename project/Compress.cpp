#include "project/Compress.h"

#include <zlib.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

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
void RequireProgress(int code, uInt inBefore, uInt outBefore, const z_stream& zs, int (*check)(int))
{
    if (code != Z_STREAM_END && zs.avail_in == inBefore && zs.avail_out == outBefore)
        check(Z_BUF_ERROR);
}

constexpr int64_t kMaxCall = std::numeric_limits<uInt>::max();  // what one zlib call can take

// A plain memory stream lends zlib its bytes; a kind of its own may read or write differently.
TMemoryStream* Direct(TStream& stream, bool allowed)
{
    return allowed && typeid(stream) == typeid(TMemoryStream) ? static_cast<TMemoryStream*>(&stream) : nullptr;
}

// Where zlib reads from: a memory stream's own bytes where it lends them, else a buffer filled by
// Read.
class Source {
public:
    Source(TStream& in, bool direct) : in_(&in), memory_(Direct(in, direct))
    {
        if (memory_) {
            bytes_ = memory_->Memory();
            at_ = memory_->Position();
            end_ = memory_->Size();
        } else {
            buffer_ = std::make_unique<unsigned char[]>(kBufferSize);
        }
    }
    // The bytes left when they are known ahead, else -1.
    int64_t Remaining() const { return bytes_ ? end_ - at_ : -1; }
    // Hands zlib its next bytes once it has used the last ones; false at the end of the input.
    bool Fill(z_stream& zs)
    {
        int64_t count;
        if (bytes_) {
            count = std::min(end_ - at_, kMaxCall);
            zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes_)) + at_;
            at_ += count;
        } else {
            count = in_->Read(buffer_.get(), kBufferSize);
            zs.next_in = buffer_.get();
        }
        zs.avail_in = static_cast<uInt>(std::max<int64_t>(count, 0));
        return count > 0;
    }
    // Leaves the input on the first byte zlib did not use.
    void Finish(const z_stream& zs)
    {
        if (memory_)
            memory_->SetPosition(at_ - zs.avail_in);
        else if (in_ && zs.avail_in > 0)
            in_->Seek(-static_cast<int64_t>(zs.avail_in), TStream::soCurrent);
    }

private:
    TStream* in_ = nullptr;
    TMemoryStream* memory_ = nullptr;
    const char* bytes_ = nullptr;
    std::unique_ptr<unsigned char[]> buffer_;
    int64_t at_ = 0, end_ = 0;
};

// Where zlib writes to: straight into a memory stream's bytes when it is one, else a buffer
// written out after every call.
class Sink {
public:
    Sink(TStream& out, bool direct) : out_(out), memory_(Direct(out, direct))
    {
        if (memory_) {
            start_ = at_ = memory_->Position();
            oldSize_ = memory_->Size();
        } else {
            buffer_ = std::make_unique<unsigned char[]>(kBufferSize);
        }
    }
    // Gives zlib room to write, at least `want` bytes when the stream must grow for it.
    void Open(z_stream& zs, int64_t want)
    {
        if (!memory_) {
            zs.next_out = buffer_.get();
            zs.avail_out = kBufferSize;
            return;
        }
        std::string& bytes = memory_->Bytes();
        if (static_cast<int64_t>(bytes.size()) <= at_)
            bytes.resize(static_cast<size_t>(at_ + std::max({want, at_ - start_, int64_t(kBufferSize)})));
        zs.next_out = reinterpret_cast<Bytef*>(bytes.data()) + at_;
        zs.avail_out = static_cast<uInt>(std::min(static_cast<int64_t>(bytes.size()) - at_, kMaxCall));
    }
    void Commit(const z_stream& zs, uInt outBefore)
    {
        const uInt written = outBefore - zs.avail_out;
        if (memory_)
            at_ += written;
        else
            out_.WriteBuffer(buffer_.get(), written);
    }
    // An error mid-way leaves what was written, as a buffered write would, without the spare room.
    ~Sink() { Finish(); }
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;
    // Trims the room zlib did not use and leaves the output behind the last byte written.
    void Finish()
    {
        if (!memory_)
            return;
        memory_->SetSize(std::max(oldSize_, at_));
        memory_->SetPosition(at_);
        memory_ = nullptr;
    }

private:
    TStream& out_;
    TMemoryStream* memory_;
    std::unique_ptr<unsigned char[]> buffer_;
    int64_t start_ = 0, at_ = 0, oldSize_ = 0;
};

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

namespace {

int Deflate(Source& source, Sink& sink, int levelIndex)
{
    // An index outside the table names no level; zlib answers an unknown level the same way.
    if (levelIndex < 0 || levelIndex >= int(std::size(CompressionLevels)))
        CheckCompressResult(Z_STREAM_ERROR);

    z_stream zs{};
    CheckCompressResult(deflateInit2(&zs, CompressionLevels[levelIndex], Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY));
    ZStreamGuard<deflateEnd> guard{&zs};

    // With the input's length known ahead the output gets room for all of it at once. It is
    // taken before the first fill, which hands zlib the whole of a memory stream.
    const int64_t remaining = source.Remaining();
    if (source.Fill(zs)) {
        const int64_t want = remaining < 0 ? kBufferSize
                                           : static_cast<int64_t>(deflateBound(&zs, static_cast<uLong>(remaining)));
        int flush = Z_NO_FLUSH;
        int code = Z_OK;
        while (code != Z_STREAM_END) {
            if (zs.avail_in == 0 && flush == Z_NO_FLUSH && !source.Fill(zs))
                flush = Z_FINISH;
            sink.Open(zs, want);
            const uInt inBefore = zs.avail_in, outBefore = zs.avail_out;
            code = CheckCompressResult(deflate(&zs, flush));
            RequireProgress(code, inBefore, outBefore, zs, CheckCompressResult);
            sink.Commit(zs, outBefore);
        }
    }
    source.Finish(zs);
    sink.Finish();
    return CheckCompressResult(guard.Finish());
}

}  // namespace

int CompressStream(TStream& in, TStream& out, int levelIndex)
{
    // One stream as both input and output moves its bytes under zlib: that case goes by buffers.
    const bool direct = &in != &out;
    Source source(in, direct);
    Sink sink(out, direct);
    return Deflate(source, sink, levelIndex);
}

AnsiString CompressBytes(std::string_view bytes, int levelIndex)
{
    TCompressor compressor(levelIndex);
    compressor.Add(bytes);
    return compressor.Finish();
}

struct TCompressor::TState {
    z_stream zs{};
    bool open = false;  // zlib holds state for it, which deflateEnd gives back
    std::string out;
    size_t used = 0;    // bytes of `out` zlib has written
    bool any = false;   // a byte was added
    bool done = false;  // finished
};

TCompressor::TCompressor(int levelIndex) : state_(std::make_unique<TState>())
{
    // An index outside the table names no level; zlib answers an unknown level the same way.
    if (levelIndex < 0 || levelIndex >= int(std::size(CompressionLevels)))
        CheckCompressResult(Z_STREAM_ERROR);
    CheckCompressResult(
        deflateInit2(&state_->zs, CompressionLevels[levelIndex], Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY));
    state_->open = true;
}

TCompressor::~TCompressor()
{
    if (state_->open)
        deflateEnd(&state_->zs);
}

int TCompressor::End()
{
    state_->open = false;
    return deflateEnd(&state_->zs);
}

void TCompressor::Add(std::string_view bytes)
{
    TState& s = *state_;
    if (s.done)
        CheckCompressResult(Z_STREAM_ERROR);
    while (!bytes.empty()) {
        const size_t piece = std::min(bytes.size(), static_cast<size_t>(kMaxCall));
        s.zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        s.zs.avail_in = static_cast<uInt>(piece);
        s.any = true;
        Pump(Z_NO_FLUSH);
        bytes.remove_prefix(piece);
    }
}

AnsiString TCompressor::Finish()
{
    TState& s = *state_;
    if (s.done)
        CheckCompressResult(Z_STREAM_ERROR);
    s.done = true;
    if (!s.any) {
        End();
        return {};
    }
    s.zs.next_in = nullptr;
    s.zs.avail_in = 0;
    Pump(Z_FINISH);
    CheckCompressResult(End());
    s.out.resize(s.used);
    return std::move(s.out);
}

// Runs zlib until it has taken all the input it was given (zlib keeps what it could not write
// yet), or with Z_FINISH until the stream's end is written; the output grows by doubling.
void TCompressor::Pump(int flush)
{
    TState& s = *state_;
    for (;;) {
        if (s.out.size() - s.used < static_cast<size_t>(kBufferSize))
            s.out.resize(s.used + std::max(static_cast<size_t>(kBufferSize), s.used));
        s.zs.next_out = reinterpret_cast<Bytef*>(s.out.data()) + s.used;
        s.zs.avail_out = static_cast<uInt>(std::min(static_cast<int64_t>(s.out.size() - s.used), kMaxCall));
        const uInt inBefore = s.zs.avail_in, outBefore = s.zs.avail_out;
        const int code = CheckCompressResult(deflate(&s.zs, flush));
        RequireProgress(code, inBefore, outBefore, s.zs, CheckCompressResult);
        s.used += outBefore - s.zs.avail_out;
        if (flush == Z_FINISH ? code == Z_STREAM_END : s.zs.avail_in == 0)
            return;
    }
}

int DecompressStream(TStream& in, TMemoryStream& out)
{
    z_stream zs{};
    CheckDecompressResult(inflateInit2(&zs, 15));
    ZStreamGuard<inflateEnd> guard{&zs};
    const bool direct = &in != &out;
    Source source(in, direct);
    Sink sink(out, direct);

    // Text inflates to a few times its packed size; the output doubles when that is short.
    const int64_t remaining = source.Remaining();
    if (source.Fill(zs)) {
        const int64_t want = remaining < 0 ? kBufferSize : std::min<int64_t>(remaining, 1 << 28) * 4;
        int flush = Z_NO_FLUSH;
        int code = Z_OK;
        while (code != Z_STREAM_END) {
            if (zs.avail_in == 0 && flush == Z_NO_FLUSH && !source.Fill(zs))
                flush = Z_FINISH;  // a truncated stream: inflate reports it
            sink.Open(zs, want);
            const uInt inBefore = zs.avail_in, outBefore = zs.avail_out;
            code = CheckDecompressResult(inflate(&zs, flush));
            // A preset dictionary is never written by this system; inflate would wait for it for ever.
            if (code == Z_NEED_DICT)
                throw EZDecompressionError(code);
            RequireProgress(code, inBefore, outBefore, zs, CheckDecompressResult);
            sink.Commit(zs, outBefore);
        }
    }
    // Leave the bytes behind the stream to the caller.
    source.Finish(zs);
    sink.Finish();
    return CheckDecompressResult(guard.Finish());
}
