#pragma once
// Inflating stored project data, which is outside input: a small stream may claim to grow without
// end, so what it inflates to is bounded or only counted.
#include <cstdint>
#include <string_view>

#include "classlib/Exceptions.h"
#include "classlib/Streams.h"

// Reads bytes held elsewhere in place, so that inflating them needs no copy; it writes nothing.
class TBytesReader : public TStream {
public:
    explicit TBytesReader(std::string_view bytes);
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void*, int64_t) override { return 0; }
    int64_t Seek(int64_t offset, Origin origin) override;

private:
    std::string_view bytes_;
    int64_t pos_ = 0;
};

// The largest project text a reader accepts; projects hold a few pages of short key lines.
constexpr int64_t kMaxProjectTextSize = int64_t(64) << 20;

// Inflates the zlib stream at the start of `bytes`, read in place. Raises EZDecompressionError for damaged data
// and EStreamError when the result would grow beyond `limit` bytes.
AnsiString InflateBounded(std::string_view bytes, int64_t limit);
// The same from the stream's position, straight from a file without reading it first.
AnsiString InflateBounded(TStream& in, int64_t limit);

// The largest text a stored page object file may inflate to when it is only checked.
constexpr int64_t kMaxCheckedTextSize = int64_t(1) << 30;

// Checks that `bytes` begin with one whole zlib stream (an empty text is an empty stream); the
// inflated bytes are counted up to kMaxCheckedTextSize, never kept. Raises EZDecompressionError
// for damaged data and EStreamError beyond the bound.
void CheckZlibStream(std::string_view bytes);
