#pragma once
// zlib helpers that turn one stream into another. Every stored file that holds project text is a
// bare zlib stream (window bits 15, memory level 8, default strategy) with nothing of our own
// around it. Failures leave as exceptions; the helpers catch nothing.
#include <cstdint>
#include <memory>
#include <string_view>

#include "classlib/Exceptions.h"
#include "classlib/Streams.h"

// Level index -> zlib level. Every caller passes index 1 (zlib level 1).
inline constexpr int8_t CompressionLevels[13] = {0, 1, -1, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// A zlib result code as an exception; the message comes from the fixed table of codes.
class EZLibError : public Exception {
public:
    explicit EZLibError(int code);
    int32_t ErrorCode;
};

class EZCompressionError : public EZLibError { using EZLibError::EZLibError; };
class EZDecompressionError : public EZLibError { using EZLibError::EZLibError; };

// Return `code` unchanged when it is zero or positive; raise the matching error when negative.
int CheckCompressResult(int code);
int CheckDecompressResult(int code);

// Compresses `in` from its position to its end into one zlib stream written at `out`'s position.
// An empty input writes nothing at all. Returns zlib's final result (0).
int CompressStream(TStream& in, TStream& out, int levelIndex);

// The stream CompressStream writes for these bytes, made from them where they are: no stream
// holds a copy of them.
AnsiString CompressBytes(std::string_view bytes, int levelIndex);

// The stream CompressBytes makes of bytes handed in here piece by piece: a long text that is made
// in parts never has to be held whole, and the output grows with what zlib writes, never with
// room for the whole input made ready beforehand (a few megabytes of text compress to a few
// hundred kilobytes).
class TCompressor {
public:
    explicit TCompressor(int levelIndex);
    ~TCompressor();
    TCompressor(const TCompressor&) = delete;
    TCompressor& operator=(const TCompressor&) = delete;

    void Add(std::string_view bytes);
    // The whole stream; empty when no byte was added, as CompressBytes gives for no bytes. Nothing
    // is added after it.
    AnsiString Finish();

private:
    struct TState;
    void Pump(int flush);
    int End();
    std::unique_ptr<TState> state_;
};

// Inflates one zlib stream from `in`'s position, writing the bytes at `out`'s position. On return
// `in` stands on the first byte behind the stream. An empty input yields no output and no error.
// Returns zlib's final result (0).
int DecompressStream(TStream& in, TMemoryStream& out);
