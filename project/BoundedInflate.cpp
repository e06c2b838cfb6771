#include "project/BoundedInflate.h"

#include "project/Compress.h"

namespace {

// Collects what the inflater writes up to a limit, or only counts it.
class TBoundedSink : public TMemoryStream {
public:
    TBoundedSink(int64_t limit, bool keep) : limit_(limit), keep_(keep) {}
    int64_t Write(const void* buffer, int64_t count) override
    {
        written_ += count;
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

AnsiString InflateBounded(const AnsiString& bytes, int64_t limit)
{
    TMemoryStream in(bytes);
    TBoundedSink out(limit, true);
    DecompressStream(in, out);
    return std::move(out.Bytes());
}

void CheckZlibStream(const AnsiString& bytes)
{
    TMemoryStream in(bytes);
    TBoundedSink out(kMaxCheckedTextSize, false);
    DecompressStream(in, out);
}
