#include "platform/PrivateFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/Files.h"
#include "platform/ShownPath.h"
#include "platform/SysException.h"

namespace platform {
namespace {

// The lock file of a private folder. It gets this name only once it is locked, so a folder whose
// lock file is there and can be locked has lost its program; a folder without one is still being
// made.
constexpr char kLockName[] = ".lock";
constexpr char kNewLockName[] = ".lock-new";

std::string withoutTrailingSeparators(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? withoutTrailingSeparators(value) : std::string();
}

// Takes the lock of the new folder `path` for the life of this process; the open file, not the
// name, holds it, so it ends with the process however it ends. -1 when it cannot be taken.
int takeLock(const std::string& path)
{
    const std::string fresh = path + "/" + kNewLockName;
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX) != 0 || ::rename(fresh.c_str(), (path + "/" + kLockName).c_str()) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

}  // namespace

std::string TempFolder()
{
    const std::string tmp = variable("TMPDIR");
    return tmp.empty() ? std::string("/tmp") : tmp;
}

std::vector<std::string> PrivateFolderPlaces()
{
    std::vector<std::string> places{TempFolder()};
    if (std::string runtime = variable("XDG_RUNTIME_DIR"); !runtime.empty())
        places.push_back(std::move(runtime));
    if (std::string cache = variable("XDG_CACHE_HOME"); !cache.empty())
        places.push_back(std::move(cache));
    else if (std::string home = variable("HOME"); !home.empty())
        places.push_back(home + "/.cache");
    return places;
}

bool AllowsPrograms(const std::string& folder)
{
    struct statvfs fs;
    return ::statvfs(folder.c_str(), &fs) == 0 && (fs.f_flag & ST_NOEXEC) == 0;
}

TPrivateFolder::TPrivateFolder(const std::string& parent, const std::string& prefix)
{
    const std::string pattern = withoutTrailingSeparators(parent) + "/" + prefix + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder with mode 0700 under a name nobody could have taken before.
    if (!::mkdtemp(name.data()))
        throw EFCreateError("Cannot create folder \"" + ShownPath(pattern) + "\": " + std::strerror(errno));
    path_ = name.data();
    lock_ = takeLock(path_);
    if (lock_ < 0) {
        const int error = errno;
        RemoveTree(path_);
        throw EFCreateError("Cannot create folder \"" + ShownPath(pattern) + "\": " + std::strerror(error));
    }
}

TPrivateFolder::TPrivateFolder(const std::string& prefix) : TPrivateFolder(TempFolder(), prefix) {}

TPrivateFolder::~TPrivateFolder()
{
    RemoveTree(path_);
    ::close(lock_);
}

int RemoveAbandonedFolders(const std::string& parent, const std::string& prefix)
{
    const std::string folder = withoutTrailingSeparators(parent);
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return 0;
    std::vector<std::string> candidates;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
            candidates.push_back(folder + "/" + name);
    }
    ::closedir(listing);
    int removed = 0;
    for (const std::string& path : candidates) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        const int fd = ::open((path + "/" + kLockName).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A lock that can be taken is held by no running program: the folder's program is gone.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && RemoveTree(path))
            ++removed;
        ::close(fd);
    }
    return removed;
}

}  // namespace platform
