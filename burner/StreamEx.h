#pragma once
// Streams with 64-bit positions for image files and source files. Read and Write report failure
// only through a short count; opening or creating a file that cannot be had raises an error that
// names the file.
#include <cstdint>
#include <memory>

#include "platform/HostFiles.h"
#include "platform/SysException.h"

class TStreamEx {
public:
    enum Origin : uint16_t { soFromBeginning = 0, soFromCurrent = 1, soFromEnd = 2 };
    virtual ~TStreamEx() = default;
    virtual void SetSize(int64_t) {}
    virtual int64_t Read(void* buffer, int64_t count) = 0;
    virtual int64_t Write(const void* buffer, int64_t count) = 0;
    virtual int64_t Seek(int64_t offset, uint16_t origin) = 0;
    int64_t GetSize();  // leaves the position where it was
};

class THandleStreamEx : public TStreamEx {
public:
    explicit THandleStreamEx(std::unique_ptr<platform::HostFile> handle) : handle_(std::move(handle)) {}
    void SetSize(int64_t size) override;  // raises EStreamError when the file cannot be cut or grown
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, uint16_t origin) override;
    // Closes the handle; false when the system reported an error (data may not have reached disc).
    bool Close();
    int LastError() const;
    // The file's state when it was opened for reading (its size among it, so that none is sought),
    // and now; false when the state cannot be had.
    bool OpenedState(platform::HostFileState& state) const;
    bool CurrentState(platform::HostFileState& state) const;

protected:
    THandleStreamEx() = default;
    std::unique_ptr<platform::HostFile> handle_;
};

class TFileStreamEx : public THandleStreamEx {
public:
    static constexpr uint16_t fmCreate = 0xFFFF;
    static constexpr uint16_t fmOpenReadShared = 64;  // read-only, others may read and write
    // fmCreate creates or empties the file for writing; any other mode opens an existing regular
    // file for reading. Raises EFCreateError or EFOpenError naming the file.
    TFileStreamEx(const std::string& fileName, uint16_t mode);
};
