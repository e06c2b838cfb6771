#include "platform/HostFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/Files.h"

namespace platform {
namespace {

int64_t ModifiedMs(const struct stat& st)
{
    return int64_t(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

// The file that a write through `path` reaches: a link is followed, link after link, to the first
// name that is no link, as open() follows it (a relative target is taken from the link's folder).
// So a link to a file not made yet has that file made, and the link stays a link. Empty, with
// errno set, for a chain that loops or is longer than the system follows, or that ends in a
// folder's name.
std::string WriteTarget(const std::string& path)
{
    constexpr int kMostLinks = 40;  // what the kernel follows before ELOOP
    std::string target = path;
    for (int links = 0;; ++links) {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            break;
        if (links == kMostLinks) {
            errno = ELOOP;
            return {};
        }
        std::string next(PATH_MAX, '\0');
        const ssize_t length = ::readlink(target.c_str(), next.data(), next.size());
        if (length < 0)
            return {};
        next.resize(size_t(length));
        if (next.empty() || next.front() != '/') {
            const size_t slash = target.rfind('/');
            next.insert(0, slash == std::string::npos ? std::string() : target.substr(0, slash + 1));
        }
        target = std::move(next);
    }
    if (target.empty() || target.back() == '/') {
        errno = EISDIR;
        return {};
    }
    return target;
}

// Fills kind, size and time from lstat and, for links, from the target.
HostEntry Describe(int dirFd, const char* name, std::string entryName)
{
    HostEntry e;
    e.Name = std::move(entryName);
    e.Hidden = !e.Name.empty() && e.Name[0] == '.';
    struct stat st;
    if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return e;
    const bool link = S_ISLNK(st.st_mode);
    if (link && ::fstatat(dirFd, name, &st, 0) != 0) {
        e.Kind = HostKind::Special;
        return e;
    }
    if (S_ISREG(st.st_mode)) {
        e.Kind = HostKind::File;
        e.Size = int64_t(st.st_size);
    } else if (S_ISDIR(st.st_mode)) {
        e.Kind = link ? HostKind::FolderLink : HostKind::Folder;
    } else {
        e.Kind = HostKind::Special;
    }
    e.ModifiedMs = ModifiedMs(st);
    e.ReadOnly = !(st.st_mode & S_IWUSR);
    return e;
}

HostFileState StateOf(const struct stat& st)
{
    HostFileState s;
    s.Device = uint64_t(st.st_dev);
    s.Inode = uint64_t(st.st_ino);
    s.Size = int64_t(st.st_size);
    s.ModifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.ChangedNs = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

// The finest step the file system keeps of a stamp, read off the stamp itself: the stamps come
// from a clock with nanoseconds, so trailing decimal zeros are the file system's rounding; a
// stamp of whole seconds is taken as FAT's two.
int64_t StampStepNs(int64_t stampNs)
{
    int64_t fraction = stampNs % 1000000000;
    if (fraction < 0)
        fraction += 1000000000;
    if (fraction == 0)
        return 2000000000;
    int64_t step = 1;
    while (fraction % 10 == 0) {
        fraction /= 10;
        step *= 10;
    }
    return step;
}

std::string UpperAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

}  // namespace

HostEntry HostStat(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return Describe(AT_FDCWD, path.c_str(), slash == std::string::npos ? path : path.substr(slash + 1));
}

std::vector<HostEntry> ListHostFolder(const std::string& folder)
{
    std::vector<std::pair<std::string, HostEntry>> keyed;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return {};
    const int fd = ::dirfd(dir);
    while (const dirent* d = ::readdir(dir)) {
        if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0)
            continue;
        HostEntry e = Describe(fd, d->d_name, d->d_name);
        keyed.emplace_back(UpperAscii(e.Name), std::move(e));
    }
    ::closedir(dir);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.Name < b.second.Name;
    });
    std::vector<HostEntry> result;
    result.reserve(keyed.size());
    for (auto& k : keyed)
        result.push_back(std::move(k.second));
    return result;
}

bool HostPathState(const std::string& path, HostFileState& state)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return false;
    state = StateOf(st);
    return true;
}

int64_t MsUntilChangesShow(const HostFileState& state)
{
    // The tick the kernel stamps changes with is the coarse clock's.
    timespec now;
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    const int64_t nowNs = int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
    const int64_t latest = std::max(state.ModifiedNs, state.ChangedNs);
    const int64_t step = std::max(StampStepNs(state.ModifiedNs), StampStepNs(state.ChangedNs));
    // A change now is stamped with the present tick rounded down to the step: it differs from the
    // latest stamp once the clock has reached the next step. Stamps further ahead than a tick come
    // from a clock that ran ahead: a change now stamps an earlier time.
    constexpr int64_t kTickNs = 50000000;
    if (latest > nowNs + kTickNs)
        return 0;
    const int64_t wait = latest + step - nowNs;
    if (wait <= 0)
        return 0;
    return (wait + 999999) / 1000000;
}

bool CanOpenForReading(const std::string& path)
{
    std::string error;
    return HostFile::Open(path, HostFile::ReadOnly, error) != nullptr;
}

bool RemoveHostFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::string HostErrorText(int error) { return std::strerror(error); }

std::unique_ptr<HostFile> HostFile::Open(const std::string& path, Mode mode, std::string& error)
{
    int fd;
    if (mode == ReadOnly) {
        // O_NONBLOCK so that opening a pipe never waits for a writer; it is refused just below.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        struct stat st;
        if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(fd);
            error = "not a regular file";
            return nullptr;
        }
        if (fd < 0) {
            error = std::strerror(errno);
            return nullptr;
        }
        // Of the flags F_SETFL changes, the open set only O_NONBLOCK: clearing them all clears it.
        ::fcntl(fd, F_SETFL, 0);
        std::unique_ptr<HostFile> file(new HostFile(fd, {}, {}));
        file->opened_ = StateOf(st);
        return file;
    }
    // The new file goes beside the file a link names, and takes the permission bits of the file
    // it replaces.
    const std::string target = WriteTarget(path);
    if (target.empty()) {
        error = std::strerror(errno);
        return nullptr;
    }
    struct stat st;
    const unsigned permissions = ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? unsigned(st.st_mode & 0777)
                                                                                        : NewFileMode();
    std::string temporary;
    fd = CreateReplacementBeside(target, permissions, temporary);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<HostFile>(new HostFile(fd, std::move(target), std::move(temporary)));
}

HostFile::~HostFile() { Close(); }

bool HostFile::Current(HostFileState& state) const
{
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0)
        return false;
    state = StateOf(st);
    return true;
}

bool HostFile::Commit()
{
    if (fd_ < 0 || temporary_.empty())
        return false;
    lastError_ = 0;
    if (::fdatasync(fd_) != 0)
        lastError_ = errno;
    const int result = ::close(fd_);
    fd_ = -1;
    if (result != 0 && lastError_ == 0)
        lastError_ = errno;
    if (lastError_ == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0)
        lastError_ = errno;
    if (lastError_ != 0) {
        ::unlink(temporary_.c_str());
        return false;
    }
    temporary_.clear();
    return true;
}

int64_t HostFile::Read(void* buffer, int64_t count)
{
    int64_t done = 0;
    auto* p = static_cast<char*>(buffer);
    while (fd_ >= 0 && done < count) {
        const ssize_t n = ::read(fd_, p + done, size_t(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            lastError_ = n < 0 ? errno : 0;
            break;
        }
        done += n;
    }
    return done;
}

int64_t HostFile::Write(const void* buffer, int64_t count)
{
    int64_t done = 0;
    auto* p = static_cast<const char*>(buffer);
    while (fd_ >= 0 && done < count) {
        const ssize_t n = ::write(fd_, p + done, size_t(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            lastError_ = n < 0 ? errno : ENOSPC;
            break;
        }
        done += n;
    }
    return done;
}

int64_t HostFile::Seek(int64_t offset, int whence)
{
    const off_t at = fd_ >= 0 ? ::lseek(fd_, off_t(offset), whence) : off_t(-1);
    if (at < 0)
        lastError_ = errno;
    return int64_t(at);
}

bool HostFile::Truncate(int64_t size)
{
    if (fd_ >= 0 && ::ftruncate(fd_, off_t(size)) == 0)
        return true;
    lastError_ = errno;
    return false;
}

bool HostFile::Close()
{
    if (fd_ < 0)
        return true;
    const int result = ::close(fd_);
    fd_ = -1;
    if (result != 0)
        lastError_ = errno;
    if (!temporary_.empty()) {  // never committed: the name keeps what it held
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
    return result == 0;
}

void BlockFileSizeSignalInThisThread()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

}  // namespace platform
