#pragma once
// An exclusive lock on a file, held for the life of the object and by no other process meanwhile;
// the system drops it when the process ends, however it ends.
#include <string>

namespace platform {

class TFileLock {
public:
    TFileLock() = default;
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

    // Creates the file when missing and takes the lock without waiting; false when another holder
    // has it or the file cannot be opened. Taking a lock already held by this object succeeds.
    bool Acquire(const std::string& path);
    bool Held() const { return fd_ >= 0; }
    void Release();

private:
    int fd_ = -1;
};

}  // namespace platform
