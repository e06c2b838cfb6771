#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform {

TFileLock::~TFileLock() { Release(); }

TFileLock& TFileLock::operator=(TFileLock&& other) noexcept
{
    if (this != &other) {
        Release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

namespace {

// The open descriptor locked without waiting, or -1 (closed), with errno telling why (EWOULDBLOCK:
// another holder has the lock).
int lockedOrClosed(int fd)
{
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

}  // namespace

bool TFileLock::Acquire(const std::string& path)
{
    if (fd_ >= 0)
        return true;
    fd_ = lockedOrClosed(::open(HostPath(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644));
    error_ = fd_ >= 0 ? 0 : errno;
    return fd_ >= 0;
}

bool TFileLock::AcquireFolder(const std::string& folder)
{
    Release();
    fd_ = lockedOrClosed(::open(HostPath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd_ >= 0;
}

std::optional<FileIdentity> TFileLock::Identity() const
{
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0)
        return std::nullopt;
    return FileIdentity{uint64_t(st.st_dev), uint64_t(st.st_ino)};
}

void TFileLock::Release()
{
    if (fd_ < 0)
        return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

std::optional<LockHolder> LockHolderOf(const std::string& path)
{
    struct stat st;
    if (::stat(HostPath(path).c_str(), &st) != 0)
        return std::nullopt;
    // The system's table of locks names each locked file by its device (major and minor number in
    // hexadecimal) and its number there: "1: FLOCK  ADVISORY  WRITE 4242 fe:00:1234567 0 EOF".
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, pid, file;
        if (!(fields >> number >> kind) || kind == "->" || !(fields >> mode >> access >> pid >> file))
            continue;
        // The device's numbers may be written with leading zeros ("fe:00").
        unsigned long fileMajor = 0, fileMinor = 0;
        unsigned long long inode = 0;
        if (std::sscanf(file.c_str(), "%lx:%lx:%llu", &fileMajor, &fileMinor, &inode) != 3 ||
            fileMajor != major(st.st_dev) || fileMinor != minor(st.st_dev) || inode != st.st_ino)
            continue;
        LockHolder holder;
        holder.Pid = std::atoi(pid.c_str());
        if (holder.Pid <= 0)
            continue;
        holder.Facts = FactsOfProcess(holder.Pid);
        return holder;
    }
    return std::nullopt;
}

}  // namespace platform
