#pragma once
// Byte streams in the class library's model: a position, a size, Read and Write that move the position.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Exceptions.h"

class TStream {
public:
    enum Origin { soBeginning, soCurrent, soEnd };
    virtual ~TStream() = default;
    virtual int64_t Read(void* buffer, int64_t count) = 0;    // returns the bytes read
    virtual int64_t Write(const void* buffer, int64_t count) = 0;
    virtual int64_t Seek(int64_t offset, Origin origin) = 0;  // returns the new position
    int64_t Position() { return Seek(0, soCurrent); }
    void SetPosition(int64_t p) { Seek(p, soBeginning); }
    virtual int64_t Size();
    void ReadBuffer(void* buffer, int64_t count);             // raises "Stream read error" when short
    void WriteBuffer(const void* buffer, int64_t count);      // raises "Stream write error" when short
    int64_t CopyFrom(TStream& source, int64_t count);         // count 0 copies the whole source from its start
};

class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::string bytes) : data_(std::move(bytes)) {}
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, Origin origin) override;
    int64_t Size() override { return static_cast<int64_t>(data_.size()); }
    void SetSize(int64_t size);
    void Clear() { data_.clear(); pos_ = 0; }
    const char* Memory() const { return data_.data(); }
    const std::string& Bytes() const { return data_; }
    std::string& Bytes() { return data_; }
    void LoadFromFile(const std::string& fileName);   // path in the system's backslash form
    void SaveToFile(const std::string& fileName) const;
    void LoadFromStream(TStream& source);

private:
    std::string data_;
    int64_t pos_ = 0;
};

// A file opened through the platform layer (backslash paths, case-insensitive lookup).
class TFileStream : public TStream {
public:
    enum Mode { fmOpenRead, fmCreate, fmOpenReadWrite };
    TFileStream(const std::string& fileName, Mode mode);  // raises EFOpenError naming the file
    ~TFileStream() override;
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, Origin origin) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
