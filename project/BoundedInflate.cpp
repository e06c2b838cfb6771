/*
 * Bounds inflation by giving DecompressStream a sink that counts every byte written and throws
 * once the count passes a limit. The sink either keeps the bytes or discards them. TBytesReader
 * feeds the inflater from a string_view without copying it, and clamps its reads and seeks to the
 * view's ends.
 */
#include "project/BoundedInflate.h"

#include <algorithm>
#include <cstring>

#include "project/Compress.h"

namespace {

// Collects what the inflater writes up to a limit, or only counts it.
class TBoundedSink : public TMemoryStream {
public:
    TBoundedSink(int64_t limit, bool keep) : limit_(limit), keep_(keep) {}
    int64_t Write(const void* buffer, int64_t count) override
    {
        written_ += count;
        // The count grows before the check, so the write that crosses the limit throws and keeps
        // none of its bytes: a limit of 100 allows exactly 100 bytes.
        if (written_ > limit_)
            throw EStreamError(Format("The inflated data is larger than %d bytes", {std::to_string(limit_)}));
        return keep_ ? TMemoryStream::Write(buffer, count) : count;
    }

private:
    int64_t limit_;
    bool keep_;
    int64_t written_ = 0;
};

}  // namespace

AnsiString InflateBounded(TStream& in, int64_t limit)
{
    TBoundedSink out(limit, true);
    DecompressStream(in, out);
    return std::move(out.Bytes());
}

AnsiString InflateBounded(std::string_view bytes, int64_t limit)
{
    TBytesReader in(bytes);
    return InflateBounded(in, limit);
}

void CheckZlibStream(std::string_view bytes)
{
    TBytesReader in(bytes);
    TBoundedSink out(kMaxCheckedTextSize, false);
    DecompressStream(in, out);
}

TBytesReader::TBytesReader(std::string_view bytes) : bytes_(bytes) {}

int64_t TBytesReader::Read(void* buffer, int64_t count)
{
    // A read at the end or with a negative count returns 0 bytes; with 10 bytes and pos_ 8, a
    // request for 5 returns 2.
    const int64_t n = std::clamp<int64_t>(int64_t(bytes_.size()) - pos_, 0, std::max<int64_t>(count, 0));
    std::memcpy(buffer, bytes_.data() + pos_, size_t(n));
    pos_ += n;
    return n;
}

int64_t TBytesReader::Seek(int64_t offset, Origin origin)
{
    const int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? pos_ : int64_t(bytes_.size());
    pos_ = std::clamp<int64_t>(base + offset, 0, int64_t(bytes_.size()));
    return pos_;
}
