#include "platform/UserFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/Files.h"

namespace platform {
namespace {

// A variable that names a full path, without trailing separators; empty otherwise (the rules say a
// relative one is to be ignored).
std::string fullPathIn(const char* name)
{
    const char* value = std::getenv(name);
    std::string path = value ? value : "";
    if (path.empty() || path.front() != '/')
        return {};
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string baseFolder(const char* variable, const char* underHome)
{
    if (std::string folder = fullPathIn(variable); !folder.empty())
        return folder;
    const std::string home = fullPathIn("HOME");
    return home.empty() ? std::string() : (home == "/" ? "" : home) + underHome;
}

// The names of a relative path's folders, in order ("Pelldrin/x-1" gives "Pelldrin", "x-1").
std::vector<std::string> namesOnTheWay(const std::string& path)
{
    std::vector<std::string> names;
    size_t from = 0;
    while (from <= path.size()) {
        const size_t slash = std::min(path.find('/', from), path.size());
        if (slash > from)
            names.push_back(path.substr(from, slash - from));
        from = slash + 1;
    }
    return names;
}

// The names in the open folder `folder`, but "." and "..".
std::vector<std::string> namesIn(int folder)
{
    std::vector<std::string> names;
    const int listed = ::dup(folder);
    DIR* listing = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!listing) {
        if (listed >= 0)
            ::close(listed);
        return names;
    }
    while (const dirent* entry = ::readdir(listing))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    ::closedir(listing);
    return names;
}

// True when the refusal `error` came from the rights of another account's file or folder `st`.
bool refusedBy(int error, const struct stat& st)
{
    return (error == EACCES || error == EPERM) && st.st_uid != ::geteuid();
}

std::string clearWay(int folder, const std::string& path, const std::vector<std::string>& way, size_t next);

// Leaves nothing under `name` of the open folder `at` (host path `path`) that is a link or another
// account's: such an entry is removed (another account's folder only when it is empty: what it
// holds is not the user's to delete); a folder of the user's own is cleared as clearWay says.
// Nothing is followed. Why it cannot be done, naming the entry; empty when it is done.
std::string clearEntry(int at, const std::string& path, const std::string& name, const std::vector<std::string>& way,
                       size_t next)
{
    const std::string entry = path + "/" + name;
    const auto failed = [&](const char* what) { return what + entry + "\": " + std::strerror(errno); };
    struct stat st;
    if (::fstatat(at, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? std::string() : failed("cannot look at \"");
    const bool link = S_ISLNK(st.st_mode);
    if (link || st.st_uid != ::geteuid()) {
        if (::unlinkat(at, name.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) == 0)
            return {};
        return failed(link ? "cannot remove the link \"" : "cannot remove another account's \"");
    }
    if (!S_ISDIR(st.st_mode))
        return {};
    const int opened = ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat now;
    if (opened < 0 || ::fstat(opened, &now) != 0) {
        const std::string why = failed("cannot open \"");
        if (opened >= 0)
            ::close(opened);
        return why;
    }
    std::string why = now.st_dev == st.st_dev && now.st_ino == st.st_ino
                          ? clearWay(opened, entry, way, next)
                          : "another folder took the place of \"" + entry + "\"";
    ::close(opened);
    return why;
}

// Clears what will be used in the open folder `folder` (host path `path`): the entry of `way`'s
// next name while the way goes on, everything in the folder at its end (clearEntry).
std::string clearWay(int folder, const std::string& path, const std::vector<std::string>& way, size_t next)
{
    if (next < way.size())
        return clearEntry(folder, path, way[next], way, next + 1);
    for (const std::string& name : namesIn(folder))
        if (std::string why = clearEntry(folder, path, name, way, next); !why.empty())
            return why;
    return {};
}

}  // namespace

std::string UserConfigFolder() { return baseFolder("XDG_CONFIG_HOME", "/.config"); }

std::string UserDataFolder() { return baseFolder("XDG_DATA_HOME", "/.local/share"); }

std::string UserStateFolder() { return baseFolder("XDG_STATE_HOME", "/.local/state"); }

std::string UserRuntimeFolder() { return fullPathIn("XDG_RUNTIME_DIR"); }

OwnFolder OwnFolderIn(const std::string& parent, const std::string& name, const std::string& inUse)
{
    OwnFolder own{HostPath(parent), {}};
    while (own.Path.size() > 1 && own.Path.back() == '/')
        own.Path.pop_back();
    own.Path += "/" + name;
    if (::mkdir(own.Path.c_str(), 0700) != 0 && errno != EEXIST) {
        own.Why = std::string("cannot be made: ") + std::strerror(errno);
        return own;
    }
    struct stat st;
    if (::lstat(own.Path.c_str(), &st) != 0) {
        own.Why = std::string("cannot be made: ") + std::strerror(errno);
        return own;
    }
    if (S_ISLNK(st.st_mode))
        own.Why = "a link";
    else if (!S_ISDIR(st.st_mode))
        own.Why = "not a folder";
    else if (st.st_uid != ::geteuid())
        own.Why = "made by another account";
    if (!own.Why.empty())
        return own;
    // The mode is mended, and what is in use cleared, in the folder looked at, opened without
    // following a link: nothing put in its place since is touched.
    const bool mend = (st.st_mode & 07777) != 0700;
    const int fd = ::open(own.Path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat opened;
    const char* error = nullptr;
    if (fd < 0 || ::fstat(fd, &opened) != 0)
        error = std::strerror(errno);
    else if (opened.st_dev != st.st_dev || opened.st_ino != st.st_ino)
        error = "another folder took its place";
    else if (mend && ::fchmod(fd, 0700) != 0)
        error = std::strerror(errno);
    if (error && mend) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", unsigned(st.st_mode & 07777));
        own.Why = std::string("mode ") + mode + ", which cannot be set to 0700: " + error;
    } else if (error) {
        own.Why = std::string("cannot be opened: ") + error;
    } else {
        // Closed to others from now on, but not emptied of what they put in it while it was open.
        own.Why = clearWay(fd, own.Path, namesOnTheWay(inUse), 0);
    }
    if (fd >= 0)
        ::close(fd);
    return own;
}

std::string WhyNoFolder(const std::string& path, int error)
{
    // The nearest name on the way that can be looked at: where the making stopped.
    std::string above = HostPath(path);
    struct stat st;
    while (::stat(above.c_str(), &st) != 0) {
        const size_t slash = above.find_last_of('/');
        if (slash == std::string::npos || above == "/")
            return std::string("cannot be made: ") + std::strerror(error);
        above.resize(slash == 0 ? 1 : slash);
    }
    if (!S_ISDIR(st.st_mode))
        return "\"" + above + "\" is not a folder";
    return "cannot be made in \"" + above + "\"" + (refusedBy(error, st) ? ", another account's folder" : "") + ": " +
           std::strerror(error);
}

std::string WhyNoFileIn(const std::string& folder, const std::string& name, int error)
{
    const std::string host = HostPath(folder);
    struct stat st;
    if (::lstat((host + "/" + name).c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode))
            return "\"" + name + "\" there is a link";
        if (refusedBy(error, st))
            return "\"" + name + "\" there is another account's: " + std::strerror(error);
    } else if (::stat(host.c_str(), &st) == 0 && refusedBy(error, st)) {
        return std::string("another account's folder: ") + std::strerror(error);
    }
    return std::strerror(error);
}

std::string FolderTag(const std::string& folder)
{
    std::string path = HostPath(folder);
    char real[PATH_MAX];
    if (::realpath(path.c_str(), real))
        path = real;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    // FNV-1a: the same number for the same path in every build and run.
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : path) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        name = "root";
    // Kept well within a name's limit, cut before a letter that goes on in the next bytes.
    constexpr size_t kLongest = 96;
    if (name.size() > kLongest) {
        size_t end = kLongest;
        while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
            --end;
        name.resize(end);
    }
    char number[17];
    std::snprintf(number, sizeof number, "%016llx", static_cast<unsigned long long>(hash));
    return name + "-" + number;
}

}  // namespace platform
