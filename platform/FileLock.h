#pragma once
// An exclusive lock on a file or a folder, held for the life of the object and by no other process
// meanwhile; the system drops it when the process ends, however it ends.
#include <optional>
#include <string>

#include "platform/Files.h"
#include "platform/ProcessList.h"

namespace platform {

class TFileLock {
public:
    TFileLock() = default;
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;
    TFileLock(TFileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    TFileLock& operator=(TFileLock&& other) noexcept;

    // Creates the file when missing and takes the lock without waiting; false when another holder
    // has it or the file cannot be opened (Error says which). Taking a lock already held by this
    // object succeeds.
    bool Acquire(const std::string& path);
    // Takes the lock of an existing folder itself without waiting, so that nothing is added to the
    // folder; false when another holder has it or no folder is there. A lock already held by this
    // object is let go first.
    bool AcquireFolder(const std::string& folder);
    bool Held() const { return fd_ >= 0; }
    // Why the last Acquire failed: EWOULDBLOCK while another holder has the lock, the reason the
    // file could not be opened otherwise; 0 after one that succeeded.
    int Error() const { return error_; }
    // Which file or folder the held lock is on; nothing while none is held.
    std::optional<FileIdentity> Identity() const;
    void Release();

private:
    int fd_ = -1;
    int error_ = 0;
};

// The running program that holds a lock on a file or folder.
struct LockHolder {
    int Pid = 0;
    // The account it runs as and its program, as far as this account may learn them (another
    // account's program file is not told: then the name it was started by); nothing when the
    // process cannot be looked at.
    std::optional<ProcessFacts> Facts;
};
// Who holds the lock on the file or folder at `path`; nothing when no process is seen holding one.
std::optional<LockHolder> LockHolderOf(const std::string& path);

}  // namespace platform
