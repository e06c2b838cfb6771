#include "platform/UserFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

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

}  // namespace

std::string UserConfigFolder() { return baseFolder("XDG_CONFIG_HOME", "/.config"); }

std::string UserDataFolder() { return baseFolder("XDG_DATA_HOME", "/.local/share"); }

std::string UserStateFolder() { return baseFolder("XDG_STATE_HOME", "/.local/state"); }

std::string UserRuntimeFolder() { return fullPathIn("XDG_RUNTIME_DIR"); }

std::string OwnFolderIn(const std::string& parent, const std::string& name)
{
    std::string folder = HostPath(parent);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    folder += "/" + name;
    ::mkdir(folder.c_str(), 0700);
    struct stat st;
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0)
        return {};
    return folder;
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
