/*
 * Implements the stream base class's helpers on top of the three virtual methods Read, Write and
 * Seek. It also provides an in-memory stream over a std::string and a file stream over C stdio.
 * ReadBuffer and WriteBuffer turn a short transfer into an exception, and CopyFrom moves data
 * through them in fixed chunks. The memory stream keeps its own position and grows on write; the
 * file stream leaves position and size to the C library.
 */
#include "classlib/Streams.h"

#include <cstdio>
#include <cstring>

#include "platform/Files.h"
#include "platform/ShownPath.h"

int64_t TStream::Size()
{
    // Seeks to the end and back, so the caller's position is unchanged.
    int64_t pos = Seek(0, soCurrent);
    int64_t end = Seek(0, soEnd);
    Seek(pos, soBeginning);
    return end;
}

void TStream::ReadBuffer(void* buffer, int64_t count)
{
    // A count of 0 never calls Read.
    if (count != 0 && Read(buffer, count) != count)
        throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int64_t count)
{
    if (count != 0 && Write(buffer, count) != count)
        throw EStreamError("Stream write error");
}

int64_t TStream::CopyFrom(TStream& source, int64_t count)
{
    if (count == 0) {
        // A count of 0 rewinds the source and copies its whole size. A nonzero count copies from
        // wherever the source stands, and a source that runs short raises EReadError midway, after
        // part of the data has been written.
        source.SetPosition(0);
        count = source.Size();
    }
    char buffer[61440];
    int64_t left = count;
    while (left > 0) {
        int64_t n = left < int64_t(sizeof buffer) ? left : int64_t(sizeof buffer);
        source.ReadBuffer(buffer, n);
        WriteBuffer(buffer, n);
        left -= n;
    }
    return count;
}

int64_t TMemoryStream::Read(void* buffer, int64_t count)
{
    // A read at or past the end returns nothing.
    if (count <= 0 || pos_ >= Size())
        return 0;
    int64_t n = std::min(count, Size() - pos_);
    std::memcpy(buffer, data_.data() + pos_, static_cast<size_t>(n));
    pos_ += n;
    return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    // Writing past the end grows the buffer and fills any gap with NUL bytes. For example, seeking
    // to 10 in an empty stream and writing 2 bytes leaves a size of 12.
    if (pos_ + count > Size())
        data_.resize(static_cast<size_t>(pos_ + count));
    std::memcpy(data_.data() + pos_, buffer, static_cast<size_t>(count));
    pos_ += count;
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, Origin origin)
{
    int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? pos_ : Size();
    // A position before 0 is clamped to 0, but a position past the end is kept.
    pos_ = std::max<int64_t>(0, base + offset);
    return pos_;
}

void TMemoryStream::SetSize(int64_t size)
{
    data_.resize(static_cast<size_t>(std::max<int64_t>(0, size)));
    if (pos_ > size)
        pos_ = size;
}

void TMemoryStream::LoadFromFile(const std::string& fileName)
{
    data_ = platform::ReadFileBytes(fileName);
    pos_ = 0;
}

void TMemoryStream::SaveToFile(const std::string& fileName) const
{
    platform::WriteFileBytes(fileName, data_);
}

void TMemoryStream::LoadFromStream(TStream& source)
{
    source.SetPosition(0);
    // Always copies the whole source from its start, whatever its current position, and then
    // rewinds this stream.
    data_.assign(static_cast<size_t>(source.Size()), '\0');
    source.ReadBuffer(data_.data(), Size());
    pos_ = 0;
}

struct TFileStream::Impl {
    std::FILE* file = nullptr;
};

TFileStream::TFileStream(const std::string& fileName, Mode mode) : impl_(std::make_unique<Impl>())
{
    // fmCreate makes a new file or empties an existing one. fmOpenReadWrite, like fmOpenRead,
    // needs the file to exist already.
    const char* how = mode == fmOpenRead ? "rb" : mode == fmCreate ? "w+b" : "r+b";
    impl_->file = std::fopen(platform::HostPath(fileName).c_str(), how);
    if (!impl_->file)
        throw EFOpenError(mode == fmCreate ? Format("Cannot create file \"%s\". %s",
                                                    {platform::ShownPath(fileName), std::strerror(errno)})
                                           : Format("Cannot open file \"%s\". %s",
                                                    {platform::ShownPath(fileName), std::strerror(errno)}));
}

TFileStream::~TFileStream()
{
    if (impl_->file)
        std::fclose(impl_->file);
}

int64_t TFileStream::Read(void* buffer, int64_t count)
{
    return count <= 0 ? 0 : static_cast<int64_t>(std::fread(buffer, 1, static_cast<size_t>(count), impl_->file));
}

int64_t TFileStream::Write(const void* buffer, int64_t count)
{
    return count <= 0 ? 0 : static_cast<int64_t>(std::fwrite(buffer, 1, static_cast<size_t>(count), impl_->file));
}

int64_t TFileStream::Seek(int64_t offset, Origin origin)
{
    int whence = origin == soBeginning ? SEEK_SET : origin == soCurrent ? SEEK_CUR : SEEK_END;
    std::fseek(impl_->file, static_cast<long>(offset), whence);
    // The new position is whatever ftell reports after the move.
    return std::ftell(impl_->file);
}
